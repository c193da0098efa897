#pragma once
// The earlier fighting game's enemy table, the target search of enemies and pets, and the
// saw-blade record.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class Character;
class Target;

struct SawStruct {
  double y = 0, x = 0, scale = 1, angle = 0;
  int cooldown = 0;
};

void EnemiesInit();
void SawsCreate();
// A record appended to Config.enemies and kept in Game.enemies under its id.
engine::Json EnemyCreate(const std::string& id, const std::string& object,
                         const std::string& sprite, const std::string& type, int portrait = 0,
                         const std::string& biome = "levelAll", int difficulty = 0);
// Sets the record's hit points and damage, in Game.enemies as well; answers it.
engine::Json EnemySetHealtAndDmg(engine::Json record, double hp, double dmg = 0);
// The nearest active Target on the character's level by horizontal distance, leaving one out.
void FindNewTarget(Character& c, const engine::Instance* leaveOut = nullptr);
// The current target while it is still good, else the nearest enemy target; none without.
Target* FollowerUpdateTarget(Character& follower, Target* current);
Target* FollowerValidateTarget(Target* obj);
Target* FollowerFindTarget(Character& follower, const engine::Json& ignored = nullptr,
                           double maxDistance = 1000);
