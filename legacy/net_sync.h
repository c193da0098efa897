#pragma once
// Online game sync: the host's record of every synchronised object, its application on the
// other peers, the per-client stats and outfits, and one fighter spawned per peer.
#include <string>

#include "engine/io/json.h"
#include "engine/world/ref.h"

using Json = engine::Json;

class Player;
class PlayerFighter;
class GameObject;

// Player slots an online game may fill.
inline constexpr int kNetMaxPlayers = 10;

// Sync.
void SendSyncData();
Json NetworkGameData();
Json Obj(const GameObject& obj);
Json Char(const GameObject& obj);
Json Proj(const GameObject& obj);
// Applies a sync record on a non-host; false when it was dropped whole.
bool SyncGame(const Json& record, bool isHost);
void SyncPlayer(Player& player, const Json& entry);

// Players.
PlayerFighter* PlayerSpawn(const Json& clientId, int spot);
int LevelGetCurrent();
Player* PlayerWithClientId(const Json& clientId);
// The spot of the current level nearest an x position, and the position of a spot.
int SpotFromDist(double x);
void SpotPosition(int spot, double& x, double& y);

// Stats.
void NetStatsReset();
void NetStatsCreate(const Json& clientId);
Json& NetStatsForClient(const Json& clientId);
Json NetStatGet(const Json& clientId, const std::string& key, const Json& fallback = 0);
void NetStatSet(const Json& clientId, const std::string& key, const Json& value,
                bool send = true);
void NetStatChange(const Json& clientId, const std::string& key, double amount, bool send = true);
void SendStatsForClient(const Json& clientId);
void NetSendStats(const Player* skip = nullptr);
void StatsSync(const Json& clientId, const Json& stats);
void NetStatsUpdate();
inline constexpr const char* KEY_AMMO = "ammo";
// A player's own online stat, kept by the host and sent to the peers; elsewhere nothing
// changes. False when the player is gone or this peer does not host an online game.
bool PlayerStatChange(const engine::Ref<Player>& player, const std::string& key,
                      double delta = 1);
bool PlayerStatSet(const engine::Ref<Player>& player, const std::string& key, const Json& value);

// Outfits.
void NetSetOutfit(const Json& clientId, const Json& outfit);
Json NetGetOutfit(const Json& clientId);
const Json& NetGetOutfits();
void NetSendOutfits();

// A network id: a non-empty text (TCP) or a non-zero store id.
bool NetIsId(const Json& id);
// The text form of a network id, for logs and map keys.
std::string NetIdText(const Json& id);
