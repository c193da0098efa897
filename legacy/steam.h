#pragma once
// Online play through the store platform: a friends-only lobby that the host creates and
// friends join, and a small record of platform stats.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

inline constexpr int kLobbyMembers = 10;

void SteamLobbyCreate();
void SteamConnect();
bool IsOnSteam();
void SteamLobbyCreated();
void SteamLobbyJoined();
void SteamLobbyLeave();
void SteamLobbyUpdate();
// A store event record ({"event_type", ...}).
void SteamNetworkEvent(const Json& event);
void SteamStatCreate(const std::string& key, const std::string& name);
double SteamStatByKey(const std::string& key);
void SteamStatKey();
// Stat key to {"itemId", "external"}.
Json& SteamStats();

// Leaderboard rows. The store stand-in's board: {"player": name, "rows": [{"name", "points"},
// ...]}. Rows that are not a name and a finite number of points are logged and left out; a
// board that is not an object (or has no row list) is logged and read as empty. False then.
bool SteamLeaderboardSet(const Json& board);
// The board from a JSON file; a missing or broken file is logged and gives an empty board.
bool SteamLeaderboardLoad(const std::string& path);
// The download, on the desktop store build only: the player's name goes to Config.steamName and
// the board's rows, best points first (ties in the given order), to Config.steamScores.
void SteamLeaderboardDownload();
