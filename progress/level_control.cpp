/*
 * Brings up a run and keeps the level records. LevelControl arms alarm 0 when created, and the
 * alarm does the set-up in order: chefs, then a saved game or a fresh map with its waiting
 * customers, then upgrades over what now stands. From then on OnBeginStep handles a delayed start
 * and the game-over countdown. Level records are stored as JSON in Config.levels, so LevelsInit
 * has to run before LevelById can find one.
 */
#include "progress/level_control.h"

#include <utility>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "characters/spawn.h"
#include "customers/guest.h"
#include "customers/guest_spawn.h"
#include "progress/upgrades.h"
#include "engine/core/log.h"
#include "frame/camera.h"
#include "frame/tiles.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/game_save.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/ui_hooks.h"
#include "kitchen/map.h"
#include "kitchen/zones.h"

namespace {

// Where the two customers waiting for the first table stand, from its zone.
constexpr double kTeaseOffsets[][2] = {{350, -100}, {-200, 250}};

// The restaurant's tiers reach every placed object once the map is up.
void ApplyGameUpgrades() {
  if (Game* g = GetGame()) ObjectUpgradesUpdate(*g);
}

// Two customers beside each teased table zone wait for the table to be bought.
int SpawnTeaseGuests() {
  // The spots are gathered first so that no guest is added to the world while its zones are being
  // walked.
  std::vector<std::pair<double, double>> spots;
  engine::GetWorld().Each<Zone>([&](Zone& z) {
    if (z.isTease && z.targetId == "guestTable") spots.emplace_back(z.x, z.y);
  });
  int n = 0;
  for (const auto& [zx, zy] : spots) {
    for (const auto& off : kTeaseOffsets) {
      // A zone at (500, 400) gets customers at (850, 300) and (300, 650). A spawn that fails is
      // left out of the count.
      if (Guest* g = SpawnGuest(zx + off[0], zy + off[1])) {
        g->goalIndex = kGoalTease;
        ++n;
      }
    }
  }
  return n;
}

}  // namespace

Level::Level(std::string id) : ID(std::move(id)) {
  bgSprite = ID == "desert" ? "sprite_bg_desert" : "sprite_fg_test";
}

engine::Json Level::ToJson() const {
  return {{"ID", ID},
          {"bgSprite", bgSprite},
          {"iconSprite", iconSprite},
          {"basicEnemies", basicEnemies},
          {"teaseEnemies", teaseEnemies}};
}

Level Level::FromJson(const engine::Json& rec) {
  Level l;
  // A missing key or one that is not a string leaves the field at the value it already has.
  auto text = [&](const char* key, std::string& out) {
    if (const engine::Json* v = engine::JsonFind(rec, key); v && v->is_string())
      out = v->get<std::string>();
  };
  text("ID", l.ID);
  // The background that goes with the ID is set first, so a record without "bgSprite" keeps it and
  // one with it overrides it.
  l.bgSprite = Level(l.ID).bgSprite;
  text("bgSprite", l.bgSprite);
  text("iconSprite", l.iconSprite);
  return l;
}

std::optional<Level> LevelById(const std::string& id) {
  const Config* c = GetConfig();
  if (!c || !c->levels.is_array()) return std::nullopt;
  for (const engine::Json& rec : c->levels) {
    const engine::Json* v = engine::JsonFind(rec, "ID");
    if (v && v->is_string() && v->get<std::string>() == id) return Level::FromJson(rec);
  }
  return std::nullopt;
}

void LevelControl::OnCreate() {
  if (const Game* g = GetGame()) level = LevelById(g->levelId);
  // The set-up is left to the alarm, so chefs and map cannot be relied on until started is true.
  alarm[0] = 1;
}

void LevelControl::OnAlarm(int n) {
  if (n != 0) return;
  Log("--------------");
  Log("SPAWN THE GAME");
  Log("--------------");
  Game* g = GetGame();
  SpawnPlayers(g ? g->playerCount : 1);
  const Config* c = GetConfig();
  // Without a config co-op is offered; only a first play ever, or the stock bonus below, takes the
  // offer away.
  coopOffered = !(c && c->firstPlayEver);
  loaded = GameLoad();
  if (!loaded) {
    SpawnMap("forest");
    if (g && g->stockBonus != 0) {
      coopOffered = false;
      GameStockBonusApply();
    }
    // Reads the table zones, so it has to come after SpawnMap.
    teaseGuests = SpawnTeaseGuests();
  }
  KnockbackChar(Player::StaticKind(), 0, 0, 10, 1);
  // Runs after both branches, so loaded and freshly spawned objects alike get the tiers.
  ApplyGameUpgrades();
  if (coopOffered) UiShowCoopButton();
  started = true;
}

void LevelControl::OnBeginStep() {
  if (startInNextStep) {
    QeloGameplayStart();
    startInNextStep = false;
  }
  // A value of 3 ends the game on the third step from now. Zero means no countdown, so GameEnd is
  // called once per countdown.
  if (endGameIn > 0 && --endGameIn == 0) GameEnd("gameOver");
}

void LevelControl::DumpFields(engine::Json& out) const {
  out["level"] = level ? engine::Json(level->ID) : engine::Json(nullptr);
  out["firstLevelHold"] = firstLevelHold;
  out["started"] = started;
  out["loaded"] = loaded;
  out["coopOffered"] = coopOffered;
  out["teaseGuests"] = teaseGuests;
  out["learnedTheControls"] = learnedTheControls;
  out["startInNextStep"] = startInNextStep;
  out["endGameIn"] = endGameIn;
  out["popIndex"] = popIndex;
}

LevelControl* GetLevelControl() { return engine::GetWorld().First<LevelControl>(); }

void LevelsInit() {
  Config* c = GetConfig();
  if (!c) return;
  // Starts from an empty array, so a repeated call does not double the levels.
  c->levels = Json::array();
  for (const char* id : {"desert", "dungeon"}) c->levels.push_back(Level(id).ToJson());
}
void GameSetLevel(const std::string& levelId) {
  const std::optional<Level> level = LevelById(levelId);
  // Checked before anything is changed, so an unknown ID cannot leave game, camera and level
  // control on different levels.
  if (!level) {
    engine::LogOnce("GameSetLevel:" + levelId,
                    "GameSetLevel: no level \"" + levelId + "\"; the level stays as it was");
    return;
  }
  // A LevelControl created later takes its level from this ID in OnCreate; one that already exists
  // is updated below.
  if (Game* g = GetGame()) g->levelId = levelId;
  if (Camera* cam = GetCamera()) {
    // Set before the retile, which is given this same camera.
    cam->bgTile = engine::gfx::SpriteFind(level->bgSprite);
    TilesRetile(*cam);
  }
  if (LevelControl* lc = GetLevelControl()) lc->level = level;
}
bool LevelControlOnHold() {
  LevelControl* lc = GetLevelControl();
  return lc && lc->firstLevelHold;
}
