/*
 * Plays the store platform from one in-memory State. Creating or joining a lobby changes that
 * state at once but only queues its event; Pump() later moves the queue into the engine's async
 * queue. Lobby queries go through Current(), which looks up the id of the lobby the user is in,
 * with 0 for none. Outgoing packets are recorded in one list, while ReadPacket() takes from a
 * separate inbox that InjectPacket() fills.
 */
#include "engine/services/store.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/paths.h"

namespace engine::store {
namespace {

struct Lobby {
  std::uint64_t owner = 0;
  std::vector<std::uint64_t> members;
  std::map<std::string, std::string> data;
};

struct Incoming {
  std::uint64_t from = 0;
  std::vector<std::uint8_t> bytes;
};

struct State {
  bool up = false;
  std::uint64_t user = kDefaultLocalUser;
  bool failCreate = false;
  // Counts up for created and scripted lobbies alike, so their ids never clash. It starts above 0,
  // which stands for "no lobby".
  std::uint64_t nextLobby = 0x0186000000000001ULL;
  std::map<std::uint64_t, Lobby> lobbies;
  std::uint64_t current = 0;
  std::deque<nlohmann::ordered_json> events;
  std::deque<Incoming> inbox;
  std::vector<SentPacket> sent;
  std::vector<std::uint64_t> playedWith;
  std::map<std::string, double> stats;
  std::vector<LeaderboardRow> scores;
  std::vector<PublishedItem> published;
  std::uint64_t nextPublished = 3100000001ULL;
  std::vector<std::string> overlayPages;
};
State& S() {
  static State s;
  return s;
}

// Null when the user is in no lobby. The pointer stays good while other lobbies are added, as map
// entries do not move, but not once its own lobby is erased.
Lobby* Current() {
  auto it = S().lobbies.find(S().current);
  return it == S().lobbies.end() ? nullptr : &it->second;
}

// JSON carries the id as two 32-bit halves: 0x0186000000000001 becomes high 0x01860000 and low 1,
// and LobbyIdFromHalves() joins them again.
void QueueEvent(const std::string& type, std::uint64_t lobbyId, bool success = true) {
  nlohmann::ordered_json ev;
  ev["event_type"] = type;
  ev["lobby_id_high"] = static_cast<std::uint32_t>(lobbyId >> 32);
  ev["lobby_id_low"] = static_cast<std::uint32_t>(lobbyId & 0xFFFFFFFFULL);
  ev["success"] = success;
  S().events.push_back(std::move(ev));
}

}  // namespace

bool IsUp() { return S().up; }
std::uint64_t LocalUserId() { return S().user; }

void Pump() {
  while (!S().events.empty()) {
    AsyncEvent ev;
    ev.kind = AsyncKind::Store;
    ev.map = std::move(S().events.front());
    S().events.pop_front();
    // Read from the event's own map, since the queue entry has been moved from and popped by now.
    ev.type = ev.map.value("event_type", "");
    Async().Push(std::move(ev));
  }
}

bool LobbyCreate(int maxMembers) {
  if (!S().up) return false;
  if (S().failCreate) {
    LogLine("store: the lobby could not be created");
    return false;
  }
  const std::uint64_t id = S().nextLobby++;
  Lobby& lobby = S().lobbies[id];
  lobby.owner = S().user;
  lobby.members = {S().user};
  (void)maxMembers;  // the limit is the platform's own
  S().current = id;
  QueueEvent("lobby_created", id);
  return true;
}

bool LobbyJoin(std::uint64_t lobbyId) {
  if (!S().up) return false;
  auto it = S().lobbies.find(lobbyId);
  if (it == S().lobbies.end()) {
    LogLine("store: no lobby " + std::to_string(lobbyId) + " to join");
    return false;
  }
  Lobby& lobby = it->second;
  const bool inside =
      std::find(lobby.members.begin(), lobby.members.end(), S().user) != lobby.members.end();
  // Someone already inside may join again even when the lobby is full; they are not listed twice,
  // and the event is still queued.
  if (!inside && static_cast<int>(lobby.members.size()) >= kLobbyMaxMembers) {
    LogLine("store: lobby " + std::to_string(lobbyId) + " is full");
    return false;
  }
  if (!inside) lobby.members.push_back(S().user);
  S().current = lobbyId;
  QueueEvent("lobby_joined", lobbyId);
  return true;
}

void LobbyLeave() {
  if (Lobby* lobby = Current()) {
    std::erase(lobby->members, S().user);
    // Ownership passes to the longest-listed member left: with members 1, 2, 3 and owner 1
    // leaving, 2 becomes owner. The erase below comes last because it destroys the lobby that the
    // pointer refers to.
    if (lobby->owner == S().user && !lobby->members.empty()) lobby->owner = lobby->members[0];
    if (lobby->members.empty()) S().lobbies.erase(S().current);
  }
  S().current = 0;
}

std::uint64_t CurrentLobby() { return S().current; }
std::uint64_t LobbyOwner() {
  const Lobby* lobby = Current();
  return lobby ? lobby->owner : 0;
}
int LobbyMemberCount() {
  const Lobby* lobby = Current();
  return lobby ? static_cast<int>(lobby->members.size()) : 0;
}
std::uint64_t LobbyMember(int index) {
  const Lobby* lobby = Current();
  if (!lobby || index < 0 || index >= static_cast<int>(lobby->members.size())) return 0;
  return lobby->members[static_cast<std::size_t>(index)];
}
bool LobbySetData(const std::string& key, const std::string& value) {
  Lobby* lobby = Current();
  // Only the owner may write lobby data, while LobbyData() answers any member.
  if (!lobby || lobby->owner != S().user) return false;
  lobby->data[key] = value;
  return true;
}
std::string LobbyData(const std::string& key) {
  const Lobby* lobby = Current();
  if (!lobby) return "";
  auto it = lobby->data.find(key);
  return it == lobby->data.end() ? "" : it->second;
}
void SetPlayedWith(std::uint64_t user) { S().playedWith.push_back(user); }

bool SendPacket(std::uint64_t to, const std::vector<std::uint8_t>& bytes) {
  if (!S().up || to == 0) return false;
  S().sent.push_back({to, bytes});
  return true;
}
bool PacketWaiting() { return !S().inbox.empty(); }
// An empty inbox leaves the sender argument untouched, so it is meaningful only when a packet is
// returned. Packets come out in the order they were injected.
std::optional<std::vector<std::uint8_t>> ReadPacket(std::uint64_t& sender) {
  if (S().inbox.empty()) return std::nullopt;
  Incoming in = std::move(S().inbox.front());
  S().inbox.pop_front();
  sender = in.from;
  return std::move(in.bytes);
}

void SetStat(const std::string& name, double value) { S().stats[name] = value; }
std::optional<double> Stat(const std::string& name) {
  auto it = S().stats.find(name);
  if (it == S().stats.end()) return std::nullopt;
  return it->second;
}
void UploadScore(const std::string& board, double score) { S().scores.push_back({board, score}); }
const std::vector<LeaderboardRow>& UploadedScores() { return S().scores; }

std::string WorkshopFolder() { return DataPath("workshop"); }

std::uint64_t WorkshopPublish(const std::string& folder, const std::string& title) {
  std::error_code ec;
  // The error code overload makes a missing or unreadable path answer false instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) {
    LogLine("store: nothing to publish at " + folder);
    return 0;
  }
  const std::uint64_t id = S().nextPublished++;
  S().published.push_back({id, folder, title});
  LogLine("store: published \"" + title + "\" from " + folder + " as workshop item " +
          std::to_string(id));
  return id;
}
const std::vector<PublishedItem>& WorkshopPublished() { return S().published; }

void OverlayOpen(const std::string& page) {
  LogLine("store: overlay page " + page);
  S().overlayPages.push_back(page);
}
const std::vector<std::string>& OverlayPages() { return S().overlayPages; }

void SetUp(bool up) { S().up = up; }
// Changes the id only: lobbies joined earlier still list the previous one, and owner checks
// compare against the new one.
void SetLocalUser(std::uint64_t id) {
  if (id == 0) {
    LogLine("store: a user id of 0 is not a user; kept " + std::to_string(S().user));
    return;
  }
  S().user = id;
}
void SetFailLobbyCreate(bool fail) { S().failCreate = fail; }

std::uint64_t AddLobby(std::uint64_t owner, const std::vector<std::uint64_t>& members) {
  const std::uint64_t id = S().nextLobby++;
  Lobby& lobby = S().lobbies[id];
  lobby.owner = owner;
  lobby.members = members;
  // The owner goes in front before the list is cut to the limit, so the cut cannot drop them.
  // Owner 5 with members 7 and 8 gives 5, 7, 8; an owner with ten others loses the last of those.
  if (lobby.members.empty() || lobby.members[0] != owner)
    lobby.members.insert(lobby.members.begin(), owner);
  if (static_cast<int>(lobby.members.size()) > kLobbyMaxMembers)
    lobby.members.resize(kLobbyMaxMembers);
  return id;
}

// Acts on the lobby the local user is in and queues no event; a test that wants one calls
// ScriptEvent(). A user already listed answers true without a second entry, provided the lobby has
// room.
bool AddMember(std::uint64_t user) {
  Lobby* lobby = Current();
  if (!lobby || user == 0 || static_cast<int>(lobby->members.size()) >= kLobbyMaxMembers)
    return false;
  if (std::find(lobby->members.begin(), lobby->members.end(), user) == lobby->members.end())
    lobby->members.push_back(user);
  return true;
}

void InjectPacket(std::uint64_t from, const std::vector<std::uint8_t>& bytes) {
  S().inbox.push_back({from, bytes});
}
void ScriptEvent(const std::string& type, std::uint64_t lobbyId) { QueueEvent(type, lobbyId); }
const std::vector<SentPacket>& SentPackets() { return S().sent; }
std::vector<std::uint64_t> PlayedWith() { return S().playedWith; }
// Also restarts both id counters and takes the platform down, so ids from before a reset can be
// handed out again.
void Reset() { S() = State(); }

std::uint64_t LobbyIdFromHalves(std::uint32_t high, std::uint32_t low) {
  // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace engine::store
