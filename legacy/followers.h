#pragma once
// The earlier fighting game's pets: up to three fly or walk in a fan behind their player and
// shoot at the nearest enemy once a second, recoiling from each shot.
#include <string>

#include "characters/character.h"
#include "characters/follower_info.h"

class Player;
class Target;
class Weapon;

// A fighter's defaults.
class FollowerBase : public Character {
  FD_KIND(FollowerBase, Character)

 public:
  bool scaleDmg = true, scaleHp = true, scaleCoins = true;
  bool canBeAimedAt = false, ignoreStep = false;
  double hpPerLevel = 12;
  double fightx = 0;
  // Kinds, unlike a character's target object: what it fights and what it aims at.
  const engine::KindInfo* enemyObject = nullptr;
  const engine::KindInfo* targetObject = nullptr;
  double levelDuration = 1;
  bool expired = false, debug = true;
  int lvl = 0;
  double range = 192;
  double xpBase = 0, hpBase = 0, dmgBase = 0;
  double xp = 1, coinDrop = 1;
  double windupSpd = 8, attackSpd = 10, windupDist = 128, attackDist = 384, distCheck = 0;
  // Set by the pet kinds.
  double hSpeedMax = 0, chargeToAttack = 0;
  int attackType = 0;
  bool startTheFight = false, strikeOnCharge = true, canRage = true, canBeFlipped = false;
  bool canBeInterrupted = true, canBlock = false;
  double value = 0, windupMoveSpd = 0, lockOnHit = 0, fightxoffset = 0;

  void OnCreate() override;
  void DumpFields(engine::Json& out) const override;
};

class Follower : public FollowerBase {
  FD_KIND(Follower, FollowerBase)

 public:
  bool isFriend = true;
  engine::Ref<Player> followObject;
  int stateTime = 0;  // frames in the state
  FollowerInfo info;
  double targetx = 0, targety = 0;
  int shots = 0;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

Follower* FollowerSpawn(double x, double y, Player& owner, const std::string& pet);
void FollowerSetup(Follower& f);
void FollowerAdd(Player& owner, Follower& follower);
// Lays the fan out again: 30 degrees apart about 0, each with a new extra distance.
void FollowersUpdate(Player& owner);
// The character takes up the weapon of the id; answers it.
Weapon* WeaponEquip(Character& c, const std::string& id);
