#pragma once
// The chef: Player holds its fields, PlayerFighter is the kind actually created and carries the
// per-frame behaviour. Every loop over the chefs runs over Player.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/input_state.h"
#include "characters/swipe.h"
#include "characters/follower_info.h"
#include "frame/control_schemes.h"

class Guest;
class Joystick;

class Player : public Character, public PlayerInput, public SwipeState {
  FD_KIND(Player, Character)

 public:
  int localIndex = 0;
  engine::gfx::SpriteId mainItemIcon = engine::gfx::kNoSprite;
  double mSpeedTarget = 0;
  double movementDir = 0;  // heading, degrees
  double mDirTarget = 0;
  bool clickReached = true;
  double xMouseTarget = 0, yMouseTarget = 0;
  int keepSpeed = 0;
  std::string speedUpgrade = "playerSpeed";
  double pickupRangeBase = 200, pickupRange = 200;
  int pistolShots = 0;  // the old game's missed-shot help
  int controls = kSchemeArrows, controlsDefault = kSchemeArrows;
  int device = 0;
  bool joyControls = false;
  engine::Ref<Joystick> joystick;
  bool joyOptional = false;
  int inputDelay = 0;
  bool drawWeapon = false;  // the developer's Ctrl+W flips it; this game has no weapon to show
  bool isPlaying = false;
  bool isCoop = false, viewLock = false;
  bool showControlsIcon = false;
  int hideControlsIn = 0;
  engine::gfx::SpriteId controlsIcon = engine::gfx::kNoSprite;
  double controlsIconBump = 0;
  engine::gfx::SpriteId indicatorSprite = engine::gfx::kNoSprite;
  bool showBigArrow = false;
  int bigArrowTime = 0;
  bool drawBigArrow = true;
  bool movementTrail = true;
  bool isLevelingUp = false;
  int levelUp = 0;
  double bgScaleTarget = 0, pwscale = 0;
  // Frame counter of the level-up lift, kept from the fighting code (pin, god and hang are the
  // character's).
  int showPopup = 0;
  bool drawDeadBg = true;
  int sleepBubbleCount = 0;
  engine::Ref<engine::Instance> tracker;
  std::vector<ItemBuff> itemBuffList{ItemBuff("health"), ItemBuff("speed"), ItemBuff("crit"),
                                     ItemBuff("dodge")};
  engine::gfx::SpriteId profileIcon = engine::gfx::kNoSprite;
  bool profileReady = false;
  double xpCount = 0;
  int xpLevel = 0;
  double xpNextLevel = 0;
  bool xpMaxedOut = false;
  // Pets of the earlier game; none follow a chef here.
  std::vector<FollowerInfo> followers;
  int followerCount = 0, maxFollowers = 3;
  bool upToNpc = false;
  double hpBase = 100;  // hpMax is the character's
  // Read only by the inherited online and fighting code.
  bool isHost = false, isLocal = true;
  Json clientId = 0;  // the network id of the peer that controls it
  int kills = 0;
  double deccel = 2.5;
  double xStart = 0;
  bool equipped = false;

  void OnCreate() override;
  // A fighter of the earlier game: its rig, and the weapon it carries when it shows one.
  void OnDraw() override;
  void DumpFields(Json& out) const override;
};

class PlayerFighter : public Player {
  FD_KIND(PlayerFighter, Player)

 public:
  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnBeginStep() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnOverlap(engine::Instance& other) override;
  void OnDraw() override;
};

// The chef, or any chef when given the kind, has had its first input.
bool PlayerIsPlaying(const Player& chef);
bool PlayerIsPlaying(const engine::KindInfo& kind);
void PlayerBuffsReload(Player& chef);
// The inherited death: a hop with a bounce, the view lock off.
void PlayerDie(Player& chef);
bool PlayerCanBeRevived(const Player* chef);
bool ReviveBoostIsAvailable();
bool RestartBoostIsAvailable();
// Dresses the chef in an outfit record (slot to item id) and makes a new portrait; the online
// code of the earlier game sends these.
void PlayerDressUp(Player& chef, const Json& outfit);
// The same from the outfit the chef last got.
void PlayerReloadCosmetics(Player& chef);
// The earlier game's reach for the loot lying near a live chef, run in its step; set from above
// at start. Without it the chef reaches for nothing.
using ChefLootScan = void (*)(Player& chef);
void ChefSetLootScan(ChefLootScan scan);
// The chef's weapon is mid-swing.
bool PlayerIsStriking(const Player& chef);
// With no chef left standing the game ends lost after 150 frames. Defined in game/game_over.cpp.
void GameCheckOverConditions();
// The chef bumps a customer it touches (unless seated, already knocked or mid-air).
void PlayerBumpGuest(Player& chef, Guest& guest);
// Hp moves by the amount, kept within 0 .. hpMax.
void StatHpChange(Player& character, double amount);
