#pragma once
// The game save: one game in progress (players, game-wide upgrades and counters, play time, and
// per map played its stations, zones, workers, coins and run stats) in its own file in the data
// folder. Changes only raise Game.needsSaving; the one-second tick of a running game writes the
// whole file. The level controller reads it once at every game start.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

class GameObject;

inline constexpr const char* kGameSaveFile = "fennodrip-save1.json";
inline constexpr int kGameSaveVersion = 7;
// What the player is told (string-table keys) when the save cannot be read, or written.
inline constexpr const char* kNoticeSaveUnreadable = "notice_save_unreadable";
inline constexpr const char* kNoticeSaveFailed = "notice_save_failed";

// Game.saveSpawns: while a saved map is restored, placed objects keep their saved uids and the
// placement side effects are skipped.
bool IsSpawningSave();
// One game-save write at the next tick of a running game.
void SaveRequest();
bool GameNeedsSaving();

// Builds the record now (in the buffers of an older record) and hands it to the background
// writer, which retries a failed write; Game.saveData is the newest record. False only without
// a game.
bool GameSave();
void GameSaveDelete();
// While the player plays in someone else's online game, their own restaurant's save is left
// alone: not read (the joined game starts fresh), not written, not deleted.
void GameSaveHold(bool held);
bool GameSaveHeld();
// True when a valid save was read and its current map restored. A save that is present but
// cannot be used is copied aside (".bad" after its name, numbered when that is taken) before
// anything can overwrite it; one that cannot be read at all is kept as found (frame/file_guard.h).
// GameLoad, GameLoadSave and GameDataInto reach the chefs, the map and the upgrades: defined
// in game/game_save_world.cpp.
bool GameLoad(const std::string& file = kGameSaveFile);

// "mode" "default", "playerCount" 1, "spawnIndex" 0, "version" 7, "mapId" "forest", "time" 0,
// "players" [], "maps" {}, "stats" {}, "upgrades" {}.
Json GameSaveTemplate();
// An object with every member of the template, each of the template's type, whole-number counts
// and the current version. "timestamp" is not required.
bool GameSaveIsValid(const Json& value);
// A count the game keeps in an int: a whole number from 0 up.
bool IsSaveCount(const Json& value);
// Every member of the template is present in the value with the same type (any number matches
// a number); logs the first that is not.
bool struct_matches(const Json& value, const Json& templ);
// Applies the game-wide part of a valid save: player count and chefs, time, mode, spawn index,
// map id, map records, game-wide upgrades and stats, each chef's upgrades. Taken by value: the
// map records move into the game.
void GameLoadSave(Json record);

// Record builders; the Into forms fill a record in place (see engine::JsonMember).
Json GameData();
Json PlayerData(const GameObject& chef);
void GameDataInto(Json& data);
void PlayerDataInto(Json& out, const GameObject& chef);
