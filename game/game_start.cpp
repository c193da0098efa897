#include "frame/game_start.h"

#include <cmath>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "characters/services.h"
#include "progress/boosts.h"
#include "ui/screens/dialogs.h"
#include "customers/guest_control.h"
#include "progress/level_control.h"
#include "customers/select_mode.h"
#include "ui/screens/upgrade_dialog.h"
#include "progress/upgrades.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/portal.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "kitchen/map_save.h"
#include "legacy/mission_panel.h"
#include "ui/hud.h"
#include "ui/services.h"
#include "wardrobe/services.h"
#include "wardrobe/widgets.h"

namespace {
constexpr int kUpgradeOfferDelay = 45;
}  // namespace

void GameSetupPlayerCount(int count) {
  Game* g = GetGame();
  if (!g) return;
  g->playerCount = count;
  g->isCoop = count > 1;
}

// The upgrade and boost tables and the customer controller come with the customers' side.
void GameStartRunning() {
  Game* g = GetGame();
  if (!g) return;
  UpgradesInit();
  BoostsInit();
  GuestControlCreate();
  g->xpLevels.clear();
  for (int i = 0; i < g->xpLevelMax; ++i) g->xpLevels.push_back(std::ceil(50 * std::pow(i, 1.6)));
  GameSetupPlayerCount(g->playerCount);
  // Holds for the first input; one frame later it restores the save or lays out the map.
  InstanceCreate<LevelControl>(g->x, g->y);
  g->isPlaying = false;
  g->timeSinceBoost = 0;
  if (Config* c = GetConfig()) c->alarm[1] = 1;
  if (Camera* cam = GetCamera()) {
    GuiUpdateAfterScale(*cam);
    GuiUpdateXpBar(*cam);
  }
  GameSetState("gameRunning");
  GameSetContext(kContextGame);
  Log("START RUNNING " + engine::JsonDump(g->upgrades));
}

void GameRestartConfirmed() {
  if (Config* c = GetConfig()) c->firstPlayEver = false;
  if (Game* g = GetGame()) {
    g->justRestarted = true;
    g->stockBonus = static_cast<int>(std::floor(GameStat("stocks"))) + RestartStocksCalculate();
  }
  GameReset();
}

void GameReset() {
  if (Game* g = GetGame()) g->playerCount = 1;
  GameSaveDelete();
  GameDestroy();
  CacheClear();
  engine::GetWorld().RestartRoom();
}

void GameStockBonusApply() {
  Game* g = GetGame();
  if (!g || g->stockBonus == 0) return;
  const int bonus = g->stockBonus;
  StockChange(bonus);
  g->stockBonus = 0;
  g->justRestarted = false;
  g->alarm[1] = kUpgradeOfferDelay;
  Log("restart bonus: " + std::to_string(bonus) + " stocks");
  // The restart deleted the old save and the tick writes only after the first input: without
  // this write a quit now would lose the bonus. A failed write stays requested.
  GameSave();
}

void GameEscPressed() {
  Log("GameEscPressed");
  AdsHideBanner();
  Config* c = GetConfig();
  if (c && c->showingAd) return;
  // Select mode, the wardrobe, widgets, pop-ups and menus take the Back action first.
  if (InSelectMode()) {
    ExitSelectMode();
    return;
  }
  if (WidgetHideItems() || WidgetEscUnselect() || PopupHideOpen() || GameMenuBack() ||
      MenuHideWithBack())
    return;
  if (engine::GetWorld().RoomName() != "RoomGame") return;
  if (GamePaused())
    GameUnpause();
  else
    GamePause();
}

void GameClearRunStats() { RunStatsLoad(); }

void GameEnd(const std::string& state, bool skipUnlocks) {
  Log(std::string("GAME END: ") + bool_word(skipUnlocks, "true", "false"));
  UpgradeButtonsRemove();
  GameSetState(state);
  if (Config* c = GetConfig()) c->showingAd = false;
  QeloGameplayStop();
  MissionControlsHide();
  // The unlock list comes first; closing it ends the game again, skipping it.
  if (!skipUnlocks && DialogShowUnlocks()) return;
  PlayerControlsResetAll();
  engine::GetWorld().Each<Player>([](Player& chef) {
    chef.mSpeed = chef.mSpeedTarget = 0;
    chef.state = kCharStateIdle;
    if (!chef.dead) KnockbackChar(chef, 0, 0, 10, 1);
  });
  MenuShowGameOver();
  const Game* g = GetGame();
  if (!(g && g->isCoop)) BestStatsCheck();
  // A failed write stays pending for Config's next frame.
  if (!DataSave())
    if (Config* c = GetConfig()) c->saveNeeded = true;
  ItemsCheckUnlocks();
}

const char* bool_word(bool value, const char* yes, const char* no) { return value ? yes : no; }
