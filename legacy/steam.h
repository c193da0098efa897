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
