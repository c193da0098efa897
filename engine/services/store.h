#pragma once
// Local stand-in for the store platform: a signed-in user with a non-zero id, friends-only
// lobbies of up to 10 members, reliable peer packets, stats and leaderboard rows. Everything
// lives in memory. Lobby events reach the game as AsyncEvents of kind Store, with "event_type"
// and the event's fields in `map`, queued by Pump(); tests script other members and events.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::store {

inline constexpr int kLobbyMaxMembers = 10;
inline constexpr std::uint64_t kDefaultLocalUser = 76561190000000001ULL;

// The platform is up (signed in); the stand-in starts down, as on any build without it.
bool IsUp();
// The signed-in user's id; never 0.
std::uint64_t LocalUserId();
// Runs the platform's callbacks: the queued lobby events go out as Store events.
void Pump();

// Lobbies. Creating answers with "lobby_created" (fields "lobby_id_high", "lobby_id_low",
// "success") on the next pump, or nothing when it fails.
bool LobbyCreate(int maxMembers);
// Joining answers with "lobby_joined" when the lobby exists and has room; else a log line.
bool LobbyJoin(std::uint64_t lobbyId);
void LobbyLeave();
std::uint64_t CurrentLobby();  // 0 when in none
std::uint64_t LobbyOwner();
int LobbyMemberCount();
std::uint64_t LobbyMember(int index);  // 0 out of range
bool LobbySetData(const std::string& key, const std::string& value);
std::string LobbyData(const std::string& key);
void SetPlayedWith(std::uint64_t user);

// Reliable packets to a member of the current lobby.
bool SendPacket(std::uint64_t to, const std::vector<std::uint8_t>& bytes);
bool PacketWaiting();
// The next packet for the local user, with its sender.
std::optional<std::vector<std::uint8_t>> ReadPacket(std::uint64_t& sender);

// Stats and leaderboard rows, recorded as they are sent.
void SetStat(const std::string& name, double value);
std::optional<double> Stat(const std::string& name);
struct LeaderboardRow {
  std::string board;
  double score = 0;
};
void UploadScore(const std::string& board, double score);
const std::vector<LeaderboardRow>& UploadedScores();

// The workshop (the platform's user-content hub), backed by the folder "workshop" in the data
// folder: content folders live there, publishing one gives it an id (logged), and the
// platform's overlay pages are logged and kept, as no browser is at hand.
std::string WorkshopFolder();
// Publishes the content folder under the title; the published id (never 0), or 0 with a log
// line when the folder does not exist.
std::uint64_t WorkshopPublish(const std::string& folder, const std::string& title);
struct PublishedItem {
  std::uint64_t id = 0;
  std::string folder, title;
};
const std::vector<PublishedItem>& WorkshopPublished();
void OverlayOpen(const std::string& page);
const std::vector<std::string>& OverlayPages();

// Test hooks.
struct SentPacket {
  std::uint64_t to = 0;
  std::vector<std::uint8_t> bytes;
};
void SetUp(bool up);
void SetLocalUser(std::uint64_t id);  // 0 is refused
void SetFailLobbyCreate(bool fail);
// A lobby owned by another user, with members (the owner first); returns its id.
std::uint64_t AddLobby(std::uint64_t owner, const std::vector<std::uint64_t>& members);
// A member joins the current lobby (up to the limit).
bool AddMember(std::uint64_t user);
// A packet from another user for the local user.
void InjectPacket(std::uint64_t from, const std::vector<std::uint8_t>& bytes);
// An event queued as if the platform raised it ("lobby_list", "lobby_join_requested", ...).
void ScriptEvent(const std::string& type, std::uint64_t lobbyId = 0);
const std::vector<SentPacket>& SentPackets();
std::vector<std::uint64_t> PlayedWith();
void Reset();

// The two 32-bit halves of a lobby id, as events carry them.
std::uint64_t LobbyIdFromHalves(std::uint32_t high, std::uint32_t low);

}  // namespace engine::store
