#pragma once
// The earlier fighting game's loot: supply boxes that fall in and grant a reward by kind, drops
// lying on the floor until a player sweeps them in, coin props that bounce and fade, pick-ups
// floating over their shadow, and the crediting of collected drop records.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"
#include "legacy/level_objects.h"

struct DropRecord;
class Character;
class Player;

class Box : public engine::Instance {
  FD_KIND(Box, engine::Instance)

 public:
  std::string ID = "weapon";  // the kind; its creator sets it in the same frame
  double basex = 0, basey = 0;
  double ySpeed = 25;
  bool active = true, ready = false, hide = false, picked = false, squished = false;
  double squish = 0, scale = 0.1, bounce = 0;
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  double viewPadd = 32;
  bool point = false, inView = true;
  int timeout = 3600;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnStep() override;
  void OnDraw() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

class Drop : public engine::Instance {
  FD_KIND(Drop, engine::Instance)

 public:
  bool active = true, hide = false, picked = false, ready = false;
  double scale = 0.1, scaleTarget = 0.8;
  engine::Ref<engine::Instance> picker;
  double pickDist = 0;
  int timeout = 900;
  int value = 1;
  std::string ID = "coin";
  int step = 0;
  double moveSpd = 2;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

class Coin : public engine::Instance {
  FD_KIND(Coin, engine::Instance)

 public:
  double ground = 0;
  int bounces = 0, maxBounces = 2;
  bool soundPlay = false, followspig = false, coin = true, trackPig = false;
  double speed = 0, direction = 0;  // px a frame, degrees (90 up)
  bool burst = false;               // faded or bounced out: destroyed this step

  void OnCreate() override;
  void OnStep() override;
  void DumpFields(engine::Json& out) const override;
};

class Pickup : public LevelObject {
  FD_KIND(Pickup, LevelObject)

 public:
  void OnCreate() override;
  void OnDraw() override;
};

// Marks a drop record as taken by the player.
void PlayerPickUpDrop(Player& player, DropRecord& drop);
void PlayerPickUpDrop(Player& player, Drop& drop);
// The same with a pop of the record's scale.
void PlayerPickUpDropStruct(Player& player, DropRecord& drop);
// Every drop record, near or far, flies to the player.
void PlayerMagnetDrops(Player& player);
// Credits a collected drop record to its picker.
void DropWasPicked(DropRecord& drop);
// Opens a landed box: its reward by kind, then the "crates" stat.
void PlayerPickupBox(Player& player, Box& box);
// Boxes of the kind that are in view and not hidden.
int BoxesInView(const std::string& kind);
// The loot a defeated character leaves: a box or a coin, and a ring of XP drops.
void DropOnDeath(Character& c);
// The coin pop for a count raised by the player's coin-drop buff, 32 px below the point.
engine::Instance* DropPopCoins(double x, double y, double count);
// The count that pop shows: raised by the percentage, rounded up.
double DropPopCoinsCount(double count, double buffPercent);
