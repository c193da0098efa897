/*
 * Builds enemy records as JSON and finds targets for fighting characters and pets. Each record is
 * stored twice, in the Config array and in the Game object keyed by id, and the two copies must be
 * kept equal by hand. FindNewTarget writes its result into the character, while the Follower
 * functions only return one for the caller to store.
 */
#include "legacy/enemies.h"

#include <cmath>

#include "characters/character.h"
#include "frame/config.h"
#include "frame/game.h"
#include "legacy/level_objects.h"

using engine::Json;

void EnemiesInit() {}

void SawsCreate() {}

// Creating the same id twice adds a second array entry but replaces the one in Game.
Json EnemyCreate(const std::string& id, const std::string& object, const std::string& sprite,
                 const std::string& type, int portrait, const std::string& biome,
                 int difficulty) {
  Json record = Json::object();
  record["enemyID"] = id;
  record["enemyName"] = id;
  record["enemyObject"] = object;
  record["enemySprite"] = sprite;
  record["enemyType"] = type;
  record["enemyKeyPortrait"] = portrait;
  record["enemyKeyBiome"] = biome;
  record["enemyKeyDifficulty"] = difficulty;
  if (Config* cfg = GetConfig()) {
    // Anything stored here that is not an array is dropped for an empty one.
    if (!cfg->enemies.is_array()) cfg->enemies = Json::array();
    cfg->enemies.push_back(record);
  }
  if (Game* g = GetGame()) {
    if (!g->enemies.is_object()) g->enemies = Json::object();
    g->enemies[id] = record;
  }
  return record;
}

// Works on its own copy of the record, so a caller must keep the returned one to see the new
// values.
Json EnemySetHealtAndDmg(Json record, double hp, double dmg) {
  record["enemyKeyHp"] = hp;
  record["enemyKeyDmg"] = dmg;
  // The table holds copies: the stored record takes the values too.
  const std::string id = record.value("enemyID", "");
  if (Game* g = GetGame(); g && g->enemies.is_object() && g->enemies.contains(id))
    g->enemies[id] = record;
  if (Config* cfg = GetConfig(); cfg && cfg->enemies.is_array())
    for (Json& r : cfg->enemies)
      if (r.value("enemyID", "") == id) r = record;
  return record;
}

void FindNewTarget(Character& c, const engine::Instance* leaveOut) {
  // Cleared first: with no candidate the target stays null, while the distance and direction keep
  // their old values.
  c.target = nullptr;
  Target* best = nullptr;
  double bestDist = 999999;
  engine::GetWorld().Each<Target>([&](Target& t) {
    if (t.level != c.level || !t.active || &t == leaveOut) return;
    const double d = std::abs(c.x - t.x);
    if (d < bestDist) {
      bestDist = d;
      best = &t;
    }
  });
  if (!best) return;
  c.target = best;
  c.distToTarget = std::abs(c.x - best->x);
  // A target at the same x counts as being on the left, -1.
  c.dirToTarget = c.x < best->x ? 1 : -1;
  c.turnedAtTarget = c.dirToTarget == c.bdir;
}

Target* FollowerUpdateTarget(Character& follower, Target* current) {
  // A valid current target is kept even when a nearer one has appeared.
  if (Target* t = FollowerValidateTarget(current)) return t;
  return FollowerFindTarget(follower);
}

Target* FollowerValidateTarget(Target* obj) {
  return obj && obj->Exists() && !obj->dead && obj->inView ? obj : nullptr;
}

Target* FollowerFindTarget(Character& follower, const Json&, double maxDistance) {
  Target* best = nullptr;
  double bestDist = maxDistance;
  engine::GetWorld().Each<Target>([&](Target& t) {
    if (t.dead || !t.inView || !t.isEnemy) return;
    const double d = std::hypot(t.x - follower.x, t.y - follower.y);
    // Strictly less, so a target exactly at maxDistance is left out.
    if (d < bestDist) {
      bestDist = d;
      best = &t;
    }
  });
  return best;
}
