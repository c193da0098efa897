/*
 * Takes the player between the menu and a run: starting by mode, by default or with custom mods,
 * going endless, restarting, leaving and ending online. The starts that choose mods meet in the
 * two-argument GameStart, which seeds the random numbers, resets the game and only then asks for
 * the move to RoomGame.
 */
#include "frame/game_restart.h"

#include "progress/level_control.h"
#include "engine/engine.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/transition.h"
#include "legacy/level_select.h"
#include "legacy/network.h"
#include "legacy/online_game_over.h"
#include "legacy/tutorial.h"
#include "ui/services.h"

void GameEndless() {
  GameSetState("gameRunning");
  GameSetContext(kContextGame);
  QeloGameplayStart();
  if (LevelControl* lc = GetLevelControl()) lc->endless = true;
}

void GameRestart() {
  if (Game* g = GetGame()) g->isRestart = true;
  engine::GetWorld().GotoRoom("RoomGame");
}

void GameStart(const engine::Json&, bool) {
  engine::Rng().SeedFromClock();
  GameReset();
  for (int i = 0; i < 3; ++i) Log("DEBUG DEBUG DEBUG");
  RoomTransition("RoomGame");
}

void GameStartMode(const std::string& mode) { GameStart(GameModsForMode(mode)); }

// An item that is no object, or whose value is missing or not a string, gives an empty mode, as
// {"value": 3} does.
void GameModeItemClicked(const engine::Json& item) {
  const engine::Json* value = item.is_object() ? engine::JsonFind(item, "value") : nullptr;
  GameStartMode(value && value->is_string() ? value->get<std::string>() : "");
}

void GameStartCustom() {
  const Game* g = GetGame();
  GameStart(g ? g->custom : engine::Json());
}

void GameStartModById() {}

std::string GetStartBiome() {
  // Halloween is asked first, so it wins should both checks hold.
  if (IsHalloween()) return "dungeon";
  if (IsWinter()) return "snow";
  return "forest";
}

void GameStartDefault() {
  engine::Json mods = GameModsForMode(MODE_ZOMBIE_SURVIVAL);
  // Setting members by key needs an object, so a value of another kind is replaced first.
  if (!mods.is_object()) mods = engine::Json::object();
  mods["mBiome"] = GetStartBiome();
  mods["mStartLevel"] = 0;
  GameStart(mods);
}

void GameQuickStart() { MenuShowLevelSelect(); }

void GameExitPressed() {
  if (engine::GetWorld().RoomName() != "RoomGame") return;
  // Reported before the run's statistics are cleared and the room is left.
  if (GameMode("tutorial")) TutorialsReportLeft();
  GameClearRunStats();
  RoomTransition("RoomMain");
}

void GameEndOnline() {
  NetGameSetState("gameOver");
  MenuHideAll();
  // The menu with the host's restart and the leave button belongs to the pause screens.
  MenuShowOnlineGameOver();
}
