#include "customers/services.h"

#include "customers/guest.h"
#include "customers/guest_control.h"
#include "customers/level_control.h"
#include "customers/orders.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/standin.h"
#include "ui/tiles.h"

void LevelsInit() {
  StandIn("LevelsInit");
  if (Config* c = GetConfig()) {
    c->levels = Json::array();
    c->levels.push_back({{"ID", "desert"}, {"iconSprite", "sprite_bg_desert"}});
    c->levels.push_back({{"ID", "dungeon"}, {"iconSprite", "sprite_fg_test"}});
  }
}
void GameSetLevel(const std::string& levelId) {
  StandIn("GameSetLevel");
  if (Game* g = GetGame()) g->levelId = levelId;
  if (Camera* cam = GetCamera()) {
    cam->bgTile = engine::gfx::SpriteFind(levelId == "desert" ? "sprite_bg_desert" : "sprite_fg_test");
    TilesRetile(*cam);
  }
}
void MissionsReload() {
  if (Config* c = GetConfig()) c->missions = Json::array();
}
void OrderAddWaitTime() { OrderAddWaitTime(Guest::StaticKind()); }
void BoostsUpdate(const std::string&) { StandIn("BoostsUpdate"); }
bool BoostIsActive(const std::string& boostId) {
  Game* g = GetGame();
  return g && g->boosts.contains(boostId);
}
bool LevelControlOnHold() {
  LevelControl* lc = GetLevelControl();
  return lc && lc->firstLevelHold;
}
void DialogShowUpgrades(const std::string&) { StandIn("DialogShowUpgrades"); }
void GuestControlClearBoosts() {
  if (GuestControl* gc = GetGuestControl()) gc->boosts = Json::array();
}
bool IsFirstPlay() { return GetConfig() && GetConfig()->firstPlayEver; }
