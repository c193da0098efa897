/*
 * Puts the frame's part of a game into its running state and handles the Back action. Starting and
 * setting the player count return early when there is no Game.
 */
#include "frame/game_start.h"

#include "frame/standin.h"

#include <cmath>

#include "customers/level_control.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"

void GameSetupPlayerCount(int count) {
  Game* g = GetGame();
  if (!g) return;
  g->playerCount = count;
  g->isCoop = count > 1;
}

// The least of a game start: the parts that belong to the frame, without the level controller.
void GameStartRunning() {
  StandIn("GameStartRunning");
  Game* g = GetGame();
  if (!g) return;
  g->xpLevels.clear();
  // Entry i is 50 * i^1.6 rounded up: 0, 50 and 152 for i = 0, 1 and 2.
  for (int i = 0; i < g->xpLevelMax; ++i) g->xpLevels.push_back(std::ceil(50 * std::pow(i, 1.6)));
  GameSetupPlayerCount(g->playerCount);
  g->isPlaying = false;
  g->timeSinceBoost = 0;
  if (Config* c = GetConfig()) c->alarm[1] = 1;
  InstanceCreate<LevelControl>(0, 0);
  GameSetState("gameRunning");
  GameSetContext(2);
  Log("START RUNNING " + engine::JsonDump(g->upgrades));
}

void GameEscPressed() {
  Log("GameEscPressed");
  // Comes before the checks below, so it runs even when a showing ad or another room stops the
  // pause toggle.
  AdsHideBanner();
  Config* c = GetConfig();
  if (c && c->showingAd) return;
  if (engine::GetWorld().RoomName() != "RoomGame") return;
  if (GamePaused()) GameUnpause();
  else GamePause();
}
