#include "customers/services.h"

#include <optional>

#include "customers/guest.h"
#include "customers/guest_control.h"
#include "customers/level_control.h"
#include "customers/orders.h"
#include "customers/tasks.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/standin.h"
#include "ui/tiles.h"

void LevelsInit() {
  Config* c = GetConfig();
  if (!c) return;
  c->levels = Json::array();
  for (const char* id : {"desert", "dungeon"}) c->levels.push_back(Level(id).ToJson());
}
void GameSetLevel(const std::string& levelId) {
  const std::optional<Level> level = LevelById(levelId);
  if (!level) {
    engine::LogOnce("GameSetLevel:" + levelId,
                    "GameSetLevel: no level \"" + levelId + "\"; the level stays as it was");
    return;
  }
  if (Game* g = GetGame()) g->levelId = levelId;
  if (Camera* cam = GetCamera()) {
    cam->bgTile = engine::gfx::SpriteFind(level->bgSprite);
    TilesRetile(*cam);
  }
  if (LevelControl* lc = GetLevelControl()) lc->level = level;
}
void MissionsReload() {
  TasksHookInstall();
  if (Config* c = GetConfig()) c->missions = Json::array();
}
void OrderAddWaitTime() { OrderAddWaitTime(Guest::StaticKind()); }
bool LevelControlOnHold() {
  LevelControl* lc = GetLevelControl();
  return lc && lc->firstLevelHold;
}
void DialogShowUpgrades(const std::string&) { StandIn("DialogShowUpgrades"); }
void GuestControlClearBoosts() {
  if (GuestControl* gc = GetGuestControl()) gc->boosts = Json::array();
}
bool IsFirstPlay() { return GetConfig() && GetConfig()->firstPlayEver; }
