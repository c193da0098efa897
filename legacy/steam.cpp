/*
 * Connects the store platform to the game's network state and keeps a small leaderboard. Store
 * events enter through SteamNetworkEvent, which picks a handler by event type; the created and
 * joined handlers fill in the Network object and then start the game. SteamLobbyUpdate refreshes
 * the owner and member count once those handlers have set lobbyReady. The leaderboard half shares
 * one in-memory board: SteamLeaderboardSet or SteamLeaderboardLoad fills it, and
 * SteamLeaderboardDownload copies it into Config, so the board has to be filled before the
 * download.
 */
#include "legacy/steam.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/store.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_restart.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/strings.h"
#include "legacy/leaderboard.h"
#include "legacy/network.h"
#include "ui/screens/wardrobe_popups.h"

void SteamLobbyCreate() {
  // useSteam is raised with the request; lobbyReady follows later, in SteamLobbyCreated.
  if (Network* net = GetNetwork()) net->useSteam = true;
  engine::store::LobbyCreate(kLobbyMembers);
}

void SteamConnect() { SteamLobbyCreate(); }

bool IsOnSteam() { return engine::store::IsUp() && ReleaseIs(kReleaseDesktopStore); }

void SteamLobbyCreated() {
  engine::store::LobbySetData("game", _s("game_title"));
  engine::store::LobbySetData("title", "Wembles will die");
  // The host fields are set before GameStart, so the game that starts already finds this side
  // marked as host.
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
    // A missing half reads as -1 and so fails the range check below.
    const double high = engine::JsonNumber(event, "lobby_id_high", -1);
    const double low = engine::JsonNumber(event, "lobby_id_low", -1);
    // The check must come before the casts: converting a double outside the 32-bit unsigned range
    // is undefined in C++.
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
  // Cuts the first "STAT_" wherever it stands: "STAT_WINS" gives "WINS", and a name without it is
  // kept whole. Creating the same key again replaces its entry.
  if (const std::size_t at = external.find("STAT_"); at != std::string::npos)
    external.erase(at, 5);
  SteamStats()[key] = Json{{"itemId", key}, {"external", external}};
}

double SteamStatByKey(const std::string&) { return 0; }
void SteamStatKey() {}

// ---------------------------------------------------------------- leaderboard

namespace {
struct Board {
  std::string player;
  std::vector<std::pair<std::string, double>> rows;
};
Board& StandInBoard() {
  static Board board;
  return board;
}
}  // namespace

bool SteamLeaderboardSet(const Json& board) {
  Board& b = StandInBoard();
  // Cleared before any check, so a rejected board leaves an empty one and not the rows of the last
  // call.
  b = Board{};
  const Json* rows = board.is_object() ? engine::JsonFind(board, "rows") : nullptr;
  if (!rows || !rows->is_array()) {
    engine::LogLine("leaderboard: the board is not {\"player\", \"rows\": [...]}; it stays empty");
    return false;
  }
  const Json* player = engine::JsonFind(board, "player");
  if (player && player->is_string()) b.player = player->get<std::string>();
  else if (player) engine::LogLine("leaderboard: the player's name is not a text; none is set");
  // Turns false when a row is dropped, but the good rows stay: three rows with one lacking points
  // give two rows and false. A bad player name does not affect it.
  bool clean = true;
  for (const Json& row : *rows) {
    const Json* name = row.is_object() ? engine::JsonFind(row, "name") : nullptr;
    const Json* points = row.is_object() ? engine::JsonFind(row, "points") : nullptr;
    // The finite test also protects the sort in SteamLeaderboardDownload, whose comparison has no
    // valid order with NaN.
    if (!name || !name->is_string() || !points || !points->is_number() ||
        !std::isfinite(points->get<double>())) {
      engine::LogLine("leaderboard: a row without a name and points is left out: " +
                      engine::JsonDump(row));
      clean = false;
      continue;
    }
    b.rows.emplace_back(name->get<std::string>(), points->get<double>());
  }
  return clean;
}

bool SteamLeaderboardLoad(const std::string& path) {
  std::string error;
  const std::optional<Json> board = engine::JsonLoadFile(path, &error);
  if (!board) {
    engine::LogLine("leaderboard: cannot read " + path + " (" + error + "); the board is empty");
    StandInBoard() = Board{};
    return false;
  }
  return SteamLeaderboardSet(*board);
}

void SteamLeaderboardDownload() {
  Config* c = GetConfig();
  if (!c) return;
  if (!ReleaseIs(kReleaseDesktopStore)) {
    Log("leaderboard: no store platform on this build; nothing is downloaded");
    return;
  }
  const Board& b = StandInBoard();
  if (!b.player.empty()) c->steamName = b.player;
  // A copy is sorted, so the shared board keeps its given order.
  std::vector<std::pair<std::string, double>> rows = b.rows;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& z) { return a.second > z.second; });
  Json scores = Json::array();
  int rank = 0;
  // Ranks start at 1 and ties do not share one: 50, 80, 80 become 80 (1), 80 (2), 50 (3).
  for (const auto& [name, points] : rows) scores.push_back(ScoreToJson(MakeScore(++rank, name, points)));
  c->steamScores = std::move(scores);
}
