#pragma once
// A small side-view room of the earlier fighting game, reached by no path of the restaurant: a
// fighter with a weapon, a pet following it, an enemy and a hive to bat away. A scripted run
// strikes the hive, lets the enemy bump into the fighter, fells the enemy, drops its coin and
// lets the fighter pick it up; the run's object dumps what happened.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class FollowerBase;
class Follower;
class LevelObject;
class Player;
class Target;
class Weapon;

constexpr const char* kFightTestRoom = "RoomFightTest";

class FightTestRun : public engine::Instance {
  FD_KIND(FightTestRun, engine::Instance)

 public:
  engine::Ref<Player> fighter;
  engine::Ref<Weapon> weapon;
  engine::Ref<FollowerBase> enemy;
  engine::Ref<Target> enemyMark;
  engine::Ref<Follower> pet;
  engine::Ref<LevelObject> hive;
  int frame = 0;
  // What the run saw.
  bool hiveBatted = false, enemyFelled = false, coinPicked = false;
  int projectiles = 0, petShots = 0;
  double fighterHpAfterHit = -1, enemyHpAfterStrike = -1;
  int coinsDropped = 0;
  // The fighter's moves under touch (the phone release), counted for this room only.
  int shotsFired = 0, strikes = 0, anyJumps = 0, rolls = 0;
  int swingLeft = 0;      // frames left of a tapped strike
  double hopSpeed = 0;    // of a jump in the air; 0 on the ground
  double hopFrom = 0;     // where the jump left the ground
  bool rollingOn = false;  // a roll is under way
  double rollFrom = 0;     // the ground the roll began on
  bool touchTaken = false;  // the current touch began on something else on screen

  void OnCreate() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDraw() override;  // the sky and the ground
  void DumpFields(engine::Json& out) const override;

 private:
  void TouchMoves(Player& f, Weapon& sword);
  void MovesStep(Player& f, Weapon& sword);
};

// Script frames.
constexpr int kFightStrikeFrame = 10;
constexpr int kFightHitFrame = 30;
constexpr int kFightFellFrame = 70;

// The view moves to put the fighter on its left and the dressing overlay opens around it (the
// developer key; nothing else opens it).
void FightTestOpenDressing();

// A move of the fighter counted in the room ("shotsFired", "strikes", "anyJumps", "rolls"); 0
// for any other key or outside the room.
int FightTestMoveCount(const std::string& key);

// The room, for a world of its own (tests).
engine::RoomDef FightTestRoomDef();
