#include "legacy/steam.h"

#include "engine/services/store.h"
#include "frame/game.h"
#include "frame/game_restart.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/strings.h"
#include "legacy/network.h"
#include "ui/screens/wardrobe_popups.h"

void SteamLobbyCreate() {
  if (Network* net = GetNetwork()) net->useSteam = true;
  engine::store::LobbyCreate(kLobbyMembers);
}

void SteamConnect() { SteamLobbyCreate(); }

bool IsOnSteam() { return engine::store::IsUp() && ReleaseIs(kReleaseDesktopStore); }

void SteamLobbyCreated() {
  engine::store::LobbySetData("game", _s("game_title"));
  engine::store::LobbySetData("title", "Wembles will die");
  if (Network* net = GetNetwork()) {
    net->isHost = true;
    net->lobbyReady = true;
    net->hostId = engine::store::LobbyOwner();
  }
  GameStart(GameModsForMode(NetGetGameMode()));
  PopQuickInfo(_s("label_steam"), _s("net_lobby_created"));
}

void SteamLobbyJoined() {
  if (Server* steam = ServerById("steam")) SteamServerJoin(*steam);
  if (Network* net = GetNetwork()) {
    net->lobbyReady = true;
    net->hostId = engine::store::LobbyOwner();
    net->isHost = false;
  }
  engine::store::SetPlayedWith(engine::store::LobbyOwner());
  GameStart(GameModsForMode(NetGetGameMode()));
}

void SteamLobbyLeave() { engine::store::LobbyLeave(); }

void SteamLobbyUpdate() {
  Network* net = GetNetwork();
  if (!net || !engine::store::IsUp() || !net->lobbyReady) return;
  net->hostId = engine::store::LobbyOwner();
  net->clientCount = engine::store::LobbyMemberCount();
}

void SteamNetworkEvent(const Json& event) {
  const std::string type = engine::JsonString(event, "event_type", "");
  Log("STEAM EVENT: " + type);
  if (type == "lobby_list") {
    Snack(_s("net_lobby_list_requested"));
  } else if (type == "lobby_join_requested") {
    Snack(_s("net_lobby_join_requested"));
    const double high = engine::JsonNumber(event, "lobby_id_high", -1);
    const double low = engine::JsonNumber(event, "lobby_id_low", -1);
    if (high < 0 || low < 0 || high > 4294967295.0 || low > 4294967295.0) {
      Log("online: a lobby join request without a lobby id; ignored");
      return;
    }
    engine::store::LobbyJoin(engine::store::LobbyIdFromHalves(static_cast<std::uint32_t>(high),
                                                              static_cast<std::uint32_t>(low)));
  } else if (type == "lobby_created") {
    SteamLobbyCreated();
  } else if (type == "lobby_joined") {
    SteamLobbyJoined();
  }
}

Json& SteamStats() {
  static Json stats = Json::object();
  return stats;
}

void SteamStatCreate(const std::string& key, const std::string& name) {
  std::string external = name;
  if (const std::size_t at = external.find("STAT_"); at != std::string::npos)
    external.erase(at, 5);
  SteamStats()[key] = Json{{"itemId", key}, {"external", external}};
}

double SteamStatByKey(const std::string&) { return 0; }
void SteamStatKey() {}
