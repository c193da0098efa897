#pragma once
// The start routines of the earlier game's modes, kept for its menus: no live path of this game
// reaches them (a game always starts through GameStartRunning), but they still work. Defined in
// game/game_restart.cpp.
#include <string>

#include "engine/io/json.h"

// The game goes on past its end.
void GameEndless();
// The game starts again from the beginning.
void GameRestart();
// Starts a game: both arguments are ignored, the seed is shuffled, the game reset and the game
// room entered.
void GameStart(const engine::Json& mods = nullptr, bool flag = false);
void GameStartMode(const std::string& mode);
// A mode card of the earlier menus: its value is the mode.
void GameModeItemClicked(const engine::Json& item);
void GameStartCustom();
void GameStartModById();
void GameStartDefault();
// "dungeon" in the Halloween event, "snow" in the winter event, else "forest".
std::string GetStartBiome();
// Opens the earlier game's level select.
void GameQuickStart();
// Leaves the game room for the main menu.
void GameExitPressed();
// Ends an online game of the earlier co-op code.
void GameEndOnline();
