#pragma once
// The earlier fighting game's placed things: the base of traps, pick-ups, targets and the exit;
// scenery that reacts to a rolling player or a striking weapon; obstacles that tremble; the
// targets enemies and pets aim at; the level's exit. The code acting on them lives with the
// damage rules, the weapon, the target search and the pick-ups.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class Player;
class Projectile;

enum TRIGGERS { TRIGGER_NONE = 0, TRIGGER_INPUT = 1 };
enum DECORATIONS { POS_ROAD_TOP = 0 };

// A level object's `type`, set by its kind and never read.
inline constexpr int kLevelObjectPlain = 0;
inline constexpr int kLevelObjectPickup = 2;

class LevelObject : public engine::Instance {
  FD_KIND(LevelObject, engine::Instance)

 public:
  // Kind and look.
  int type = kLevelObjectPlain;
  int ID = -1;  // a trap's effect (TRAPS) or a pick-up's kind
  double scale = 1, size = 1;
  int bdir = 1, dir = 1;
  double offset = 0;  // body above the ground line
  double ground = 0;
  bool showIcon = false;
  double iconScale = 1;
  int iconIndex = 0;
  double iconOffset = 0;
  double chatBubbleDist = 64;
  bool locked = false;
  // Activity.
  bool active = true;
  int activateIn = 0;
  bool isStatic = true, engaged = false;
  // Targeting.
  const engine::KindInfo* target = nullptr;  // the kind it watches
  std::string targetType = "targetObject";
  double distToTarget = 999;
  // Player trigger.
  int trigger = TRIGGER_NONE;
  int triggerInput = 0;
  double triggerRange = 246;
  bool canBeTriggered = false;
  // What setting it off does; a placed object without one only goes inactive.
  std::function<void(LevelObject&, Player&)> onTrigger;
  // Contact.
  bool hitable = true, knockable = false, touchable = false, destroyOnTouch = false;
  bool trap = false;
  bool triggerPlayer = true, triggerEnemy = true;  // a trap goes off for both
  // Read by the target search of enemies and pets.
  int level = 0;
  bool dead = false, inView = true, isEnemy = false;

  void OnCreate() override;
  void DumpFields(engine::Json& out) const override;
};

class Decoration : public engine::Instance {
  FD_KIND(Decoration, engine::Instance)

 public:
  std::string biome = "forest";
  int position = POS_ROAD_TOP;
  bool colBody = false, colWeapon = false, colProjectile = false, colEnemy = false;
  double scale = 1;
  int dir = 1;
  double angleShake = 0;  // a wobble that flips and dies down
  engine::Json placement = nullptr;
  int step = 0;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

class Obstacle : public engine::Instance {
  FD_KIND(Obstacle, engine::Instance)

 public:
  double hp = 100;
  int shake = 0;
  std::string ID = "X";
  bool jumpable = false;
  double heightFix = 32;
  double basex = 0, basey = 0;

  void OnCreate() override;
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};

class Target : public LevelObject {
  FD_KIND(Target, LevelObject)

 public:
  int slot = 0;
  double range = 32;

  void OnCreate() override;
};

class Exit : public LevelObject {
  FD_KIND(Exit, LevelObject)

 public:
  void OnCreate() override;
  void OnAlarm(int n) override;
};

// One wobble step of a decoration's shake: on every third step a non-zero angle flips its sign
// and loses a degree.
double DecorationShakeStep(double angleShake, int step);
// A projectile of the kind, owned by the instance, at (x, y), flying `distance` px along
// `direction` degrees at 12 px a step as a small bolt, launched with a puff of small stars and a
// whoosh; its creator may change speed, bounces and sprite, and clear or change the launch
// effects.
Projectile* SpawnProjectile(const std::string& kind, engine::Instance* owner, double x, double y,
                            double distance, double direction);
// The first active input-triggered level object a player's input sets off, or none.
LevelObject* LevelObjectForInput(const Player& player, int input);
// Sets the object off for the player: its own trigger runs once, then the object is inactive, so
// the same input finds the next one. An inactive object does nothing.
void LevelObjectTrigger(LevelObject& obj, Player& player);
