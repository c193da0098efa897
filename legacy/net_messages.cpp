/*
 * Decodes online messages, checks who sent them, acts on them and builds the outgoing ones. TCP
 * bytes enter through NetParse, which cuts them into frames and keeps unfinished ones in Network
 * between calls; platform packets enter whole through Receive. Both hand the decoded message to
 * HandlePacket, whose Dispatch works out the sender and runs the branch for the message's "cmd". A
 * failed check throws Refused, which is caught and logged so that the next message can still be
 * handled. Outgoing messages mostly pass through NetSend, which picks the platform or the current
 * socket.
 */
#include "legacy/net_messages.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "characters/chef.h"
#include "frame/particles.h"
#include "engine/core/log.h"
#include "engine/io/msgpack_io.h"
#include "engine/io/socket.h"
#include "engine/services/store.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/game_restart.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "characters/input_buffer.h"
#include "legacy/net_sync.h"
#include "legacy/network.h"
#include "ui/services.h"
#include "ui/screens/wardrobe_popups.h"

namespace {

// A message that cannot be acted on: logged by the frame loop, which goes on with the next.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gives a shared null for a missing key, so callers can test the type directly without a separate
// presence check. The reference points into msg and must not outlive it.
const Json& Field(const Json& msg, const char* key) {
  static const Json kNone;
  const Json* v = engine::JsonFind(msg, key);
  return v ? *v : kNone;
}

// Messages that only the game's host (or, on TCP, the server itself) may send.
bool FromHostOrServer(const Json& sender) {
  const Network* net = GetNetwork();
  if (!net) return false;
  if (sender.is_null()) return !net->useSteam;  // the server's own message
  // Until a host id is set no peer passes as the host, not even one whose id is also null.
  return !net->hostId.is_null() && sender == net->hostId;
}

void RequireHost(const std::string& cmd, const Json& sender) {
  if (!FromHostOrServer(sender))
    throw Refused("\"" + cmd + "\" from " + NetIdText(sender) + ", who is not the host");
}

// Ties the id a message claims in its body to the id its channel gives. A null sender is refused
// too, so a message from the server itself cannot speak for a player.
void RequireSelf(const std::string& cmd, const Json& claimed, const Json& sender) {
  if (sender.is_null() || !NetIsId(claimed) || claimed != sender)
    throw Refused("\"" + cmd + "\" names " + NetIdText(claimed) + " but came from " +
                  NetIdText(sender));
}

void RequireServer(const std::string& cmd, const Json& sender) {
  const Network* net = GetNetwork();
  // Over the store platform there is no relay server, so there this throws for every sender.
  if (!sender.is_null() || (net && net->useSteam))
    throw Refused("\"" + cmd + "\" from " + NetIdText(sender) + ", not from the server");
}

// Collects the players first instead of acting inside Each, so HandleBye can remove them without
// changing the world while it is being walked.
std::vector<Player*> PlayersWithClientId(const Json& id) {
  std::vector<Player*> out;
  engine::GetWorld().Each<Player>([&](Player& p) {
    if (p.clientId == id) out.push_back(&p);
  });
  return out;
}

// The random pool of a "rand" message, checked whole before anything is taken over.
RandomizerData RandFrom(const Json& rand) {
  if (!rand.is_object()) throw Refused("\"rand\" without a pool record");
  const Json& pool = Field(rand, "pool");
  if (!pool.is_array() || pool.empty() || pool.size() > 1000)
    throw Refused("\"rand\" with no values in its pool");
  RandomizerData data;
  for (const Json& v : pool) {
    if (!v.is_number()) throw Refused("\"rand\" with a value that is not a number");
    const double d = v.get<double>();
    // The upper bound is exclusive: 0 and 0.999 pass, 1 is refused.
    if (!std::isfinite(d) || d < 0 || d >= 1) throw Refused("\"rand\" with a value outside [0, 1)");
    data.pool.push_back(d);
  }
  const Json& index = Field(rand, "index");
  const Json& seed = Field(rand, "seed");
  // Checked against the pool just copied: with three values, indexes 0 to 2 pass and 3 is refused.
  if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
      index.get<std::int64_t>() >= static_cast<std::int64_t>(data.pool.size()))
    throw Refused("\"rand\" with an index outside its pool");
  if (!seed.is_number_integer() || seed.get<std::int64_t>() < 0 || seed.get<std::int64_t>() > 99999)
    throw Refused("\"rand\" with a seed that is not one");
  data.index = static_cast<int>(index.get<std::int64_t>());
  data.seed = static_cast<int>(seed.get<std::int64_t>());
  return data;
}

void HandleBye(const Json& msg, const Json& sender) {
  const Json& from = Field(msg, "from");
  RequireSelf("bye", from, sender);
  Game* g = GetGame();
  for (Player* p : PlayersWithClientId(from)) {
    Log("BYE: " + NetIdText(from) + " left at " + engine::JsonDump(p->basex) + "," +
        engine::JsonDump(p->basey));
    if (g) {
      // Every slot holding this player is emptied before the instance is removed below. The
      // particles also come before the removal, since they read its position.
      for (auto& slot : g->player)
        if (slot.Get() == p) slot.Reset();
    }
    PartCircle("psFront", p->x, p->y, "cloudParticle", 5);
    InstanceRemove(p);
  }
}

void HandleInput(const Json& msg, const Json& sender) {
  const Json& from = Field(msg, "from");
  // Input that names this peer is dropped quietly here, before RequireSelf could turn it into a
  // logged refusal.
  if (!IsNotMe(from)) return;
  RequireSelf("input", from, sender);
  const Json& input = Field(msg, "input");
  if (!input.is_number_integer() || !NetInputCodeValid(static_cast<int>(input.get<std::int64_t>())))
    throw Refused("\"input\" with a code that is not one: " + engine::JsonDump(input));
  const int code = static_cast<int>(input.get<std::int64_t>());
  Log("INPUT: " + NetIdText(from) + " " + std::to_string(code));
  // Fighters are matched by client id, so a code for an id without a fighter has no effect.
  engine::GetWorld().Each<PlayerFighter>([&](PlayerFighter& f) {
    if (f.clientId == from) PlayerAddInput(f, code);
  });
}

std::string Bytes(std::size_t n) { return std::to_string(n) + " bytes"; }

// An outfit is one short text or number per slot; anything bigger is no outfit of this game.
void CheckOutfit(const Json& outfit, std::size_t bodyBytes) {
  // A bodyBytes of 0, HandlePacket's default, passes this test, so the slot and text limits below
  // have to hold on their own.
  if (bodyBytes > kMaxCosmeticsBytes)
    throw Refused("\"cosmetics\" of " + Bytes(bodyBytes) + " (at most " +
                  Bytes(kMaxCosmeticsBytes) + ")");
  if (outfit.size() > kMaxOutfitSlots)
    throw Refused("\"cosmetics\" with an outfit of " + std::to_string(outfit.size()) +
                  " entries (at most " + std::to_string(kMaxOutfitSlots) + ")");
  for (auto it = outfit.begin(); it != outfit.end(); ++it) {
    const Json& v = it.value();
    const bool shortText =
        v.is_string() && v.get_ref<const std::string&>().size() <= kMaxOutfitTextBytes;
    // Keys are bounded like text values, and nested arrays or objects are refused, which keeps an
    // outfit flat.
    if (it.key().size() > kMaxOutfitTextBytes ||
        !(shortText || v.is_number() || v.is_boolean() || v.is_null()))
      throw Refused("\"cosmetics\" with an outfit entry that is not a short text or number");
  }
}

// A sync names a bounded number of flat object records.
void CheckSync(const Json& game, std::size_t bodyBytes) {
  // kMaxSyncBytes equals kMaxNetMessageBytes, so NetParse and Receive already drop anything
  // bigger. This test matters once the two limits differ.
  if (bodyBytes > kMaxSyncBytes)
    throw Refused("\"sync\" of " + Bytes(bodyBytes) + " (at most " + Bytes(kMaxSyncBytes) + ")");
  if (!game.is_object()) return;  // dropped whole by the sync itself
  const Json& list = Field(game, "list");
  if (!list.is_array()) return;
  if (list.size() > kMaxSyncObjects)
    throw Refused("\"sync\" of " + std::to_string(list.size()) + " objects (at most " +
                  std::to_string(kMaxSyncObjects) + ")");
  // All records are checked before SyncGame runs, so one oversized record refuses the whole sync
  // and nothing of it is applied.
  for (const Json& entry : list) {
    if (entry.size() > kMaxSyncObjectMembers)
      throw Refused("\"sync\" with an object record of " + std::to_string(entry.size()) +
                    " members (at most " + std::to_string(kMaxSyncObjectMembers) + ")");
  }
}

void HandleCosmetics(const Json& msg, const Json& sender, std::size_t bodyBytes) {
  const Json& clientId = Field(msg, "clientId");
  if (!NetIsId(clientId)) throw Refused("\"cosmetics\" without a client id");
  // A peer sends its own outfit; the host resends everyone's.
  if (!FromHostOrServer(sender)) RequireSelf("cosmetics", clientId, sender);
  const Json& index = Field(msg, "index");
  if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
      index.get<std::int64_t>() >= kNetMaxPlayers)
    throw Refused("\"cosmetics\" with a player index outside 0.." +
                  std::to_string(kNetMaxPlayers - 1));
  const Json& outfit = Field(msg, "outfit");
  if (!outfit.is_object()) throw Refused("\"cosmetics\" without an outfit record");
  CheckOutfit(outfit, bodyBytes);
  NetSetOutfit(clientId, outfit);
  if (Network* net = GetNetwork()) net->alarm[8] = 30;
  // Only the host resends, and only after the new outfit has been taken over. Peers accept the
  // resend for any client id because it comes from the host, and they do not send it on, so the
  // exchange ends there.
  if (IsHost()) {
    NetSendOutfits();
    NetSendStats();
    NetStatsUpdate();
  }
}

void HandleGameEvent(const Json& msg, const Json& sender) {
  RequireHost("game-event", sender);
  const Json& event = Field(msg, "event");
  if (!event.is_string()) throw Refused("\"game-event\" without an event");
  const std::string& e = event.get_ref<const std::string&>();
  // Only these four names reach NetGameEvent; a new event has to be added here as well, or
  // receivers refuse it.
  if (e != "gameRunning" && e != "gamePaused" && e != "gameRestart" && e != "gameOver")
    throw Refused("\"game-event\" with an unknown event \"" + e + "\"");
  NetGameEvent(e);
}

}  // namespace

std::string NetIdText(const Json& id) {
  // Returned as it is, since dumping a string as JSON would put quotes around it.
  if (id.is_string()) return id.get<std::string>();
  if (id.is_null()) return "the server";
  return engine::JsonDump(id);
}

Json PacketSender(const Json& msg, const Json& channel) {
  const Network* net = GetNetwork();
  // A platform packet's channel is already the sender's id, so a "sender" field in the body is
  // ignored there. On TCP the stamped field is used, and one that is missing or not an id gives
  // null, which the Require checks read as the server itself.
  if (net && net->useSteam) return channel;
  const Json& stamped = Field(msg, "sender");
  return NetIsId(stamped) ? stamped : Json();
}

void network_write(const Json& msg, int socket) {
  const std::vector<std::uint8_t> body = engine::MsgpackFromJson(msg);
  std::vector<std::uint8_t> frame;
  // The 4 extra bytes are the length prefix that NetParse reads back.
  frame.reserve(body.size() + 4);
  engine::FramePack(frame, body);
  if (frame.empty()) return;  // too big to send (logged)
  engine::TcpSend(socket, frame);
  // Only the body is counted: a 100-byte body travels as 104 bytes but adds 100.
  if (Network* net = GetNetwork()) net->band += static_cast<double>(body.size());
}

void Send(const Json& msg, int socket) { network_write(msg, socket); }

void NetSend(const Json& msg) {
  if (!IsConnected()) return;
  const Network* net = GetNetwork();
  if (net && net->useSteam) SteamSend(msg);
  else Send(msg, NetGetSocket());
}

// Encodes once and sends the same bytes to each lobby member except this peer. There is no length
// prefix, because a platform packet keeps its own bounds.
void SteamSend(const Json& msg) {
  const std::vector<std::uint8_t> body = engine::MsgpackFromJson(msg);
  const int count = engine::store::LobbyMemberCount();
  for (int i = 0; i < count; ++i) {
    const std::uint64_t member = engine::store::LobbyMember(i);
    if (IsMe(member)) continue;
    engine::store::SendPacket(member, body);
  }
}

// A TCP buffer may hold several frames or end in the middle of one. Two fields carry the rest to
// the next call: halfpack keeps the bytes of an unfinished frame, and skipBytes counts what is
// still to be thrown away of an oversized one. They are never both set, because each is set just
// before a return and halfpack is emptied at the start.
void NetParse(std::span<const std::uint8_t> bytes, int socket) {
  Network* net = GetNetwork();
  if (!net) return;
  // The rest of a refused frame goes unread.
  if (net->skipBytes > 0) {
    // With 70000 bytes to skip and a buffer of 4096, the whole buffer is dropped and 65904 remain.
    // A buffer that reaches past the refused frame goes on with the next frame's length.
    const std::size_t n = std::min(net->skipBytes, bytes.size());
    net->skipBytes -= n;
    bytes = bytes.subspan(n);
  }
  std::vector<std::uint8_t> joined;
  if (net->halfpack) {
    // The kept bytes are moved out and the field is reset, so the loop can fill it again if the
    // frame is still unfinished. From here on bytes views joined, which therefore has to live
    // until the function returns.
    joined = std::move(*net->halfpack);
    net->halfpack.reset();
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    bytes = joined;
  }
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Even the length is incomplete, so the one to three bytes wait for the next buffer.
    if (size - i < 4) {
      net->halfpack.emplace(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
      return;
    }
    // The length is little-endian: bytes 44, 1, 0, 0 give 44 + 256 = 300. Widening before the
    // shift keeps a high top byte out of an int's sign bit.
    const std::uint64_t n = static_cast<std::uint64_t>(bytes[i]) |
                            static_cast<std::uint64_t>(bytes[i + 1]) << 8 |
                            static_cast<std::uint64_t>(bytes[i + 2]) << 16 |
                            static_cast<std::uint64_t>(bytes[i + 3]) << 24;
    // Checked before any index arithmetic: a length the stream cannot hold means it is broken.
    if (n > engine::kMaxFrameBytes) {
      engine::LogLine("online: a frame of " + std::to_string(n) + " bytes is refused (limit " +
                      std::to_string(engine::kMaxFrameBytes) +
                      "); the rest of the stream is dropped");
      return;
    }
    if (n > kMaxNetMessageBytes) {
      engine::LogLine("online: a message of " + Bytes(static_cast<std::size_t>(n)) +
                      " is refused (at most " + Bytes(kMaxNetMessageBytes) + "); skipped unread");
      // The body bytes already in this buffer. For a 70000-byte message with 1000 of them here,
      // skipBytes becomes 69000; if the whole body is here, parsing goes on behind it.
      const std::size_t here = size - i - 4;
      if (n <= here) {
        i += 4 + static_cast<std::size_t>(n);
        continue;
      }
      net->skipBytes = static_cast<std::size_t>(n) - here;
      return;
    }
    // Compared by subtraction, which cannot wrap because at least 4 bytes are left at this point.
    // The unfinished frame is kept together with its length, so the next call starts over at the
    // prefix.
    if (n > size - i - 4) {
      net->halfpack.emplace(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
      return;
    }
    const std::span<const std::uint8_t> body = bytes.subspan(i + 4, static_cast<std::size_t>(n));
    // Advanced before decoding, so a body that throws is already passed and the loop goes on with
    // the next frame.
    i += 4 + static_cast<std::size_t>(n);
    try {
      if (body.empty()) throw Refused("an empty frame");
      std::string error;
      std::optional<Json> msg = engine::JsonFromMsgpack(body, &error);
      if (!msg) throw Refused(error);
      HandlePacket(*msg, socket, body.size());
    } catch (const std::exception& e) {
      engine::LogLine(std::string("an error occured while parsing the packet: ") + e.what());
    }
  }
}

void Receive(std::uint64_t sender, std::span<const std::uint8_t> bytes) {
  try {
    // Checked before decoding, so an oversized packet costs no more than a log line.
    if (bytes.size() > kMaxNetMessageBytes)
      throw Refused("a message of " + Bytes(bytes.size()) + " (at most " +
                    Bytes(kMaxNetMessageBytes) + ")");
    std::string error;
    std::optional<Json> msg = engine::JsonFromMsgpack(bytes, &error);
    if (!msg) throw Refused(error);
    HandlePacket(*msg, sender, bytes.size());
  } catch (const std::exception& e) {
    engine::LogLine(std::string("Error: ") + e.what());
  }
}

namespace {
// Finds the sender once, then lets each branch demand the sender it needs: the server, the host or
// the peer named in the body. Branches for the host's side test host first and do nothing
// elsewhere. An unknown "cmd" falls through without an error.
void Dispatch(const Json& msg, const Json& channel, std::size_t bodyBytes) {
  Network* net = GetNetwork();
  if (!net) return;
  if (!msg.is_object()) throw Refused("a message that is not a map");
  const Json& cmdField = Field(msg, "cmd");
  if (!cmdField.is_string()) throw Refused("a message without \"cmd\"");
  const std::string& cmd = cmdField.get_ref<const std::string&>();
  Server* server = ServerBySocket(channel);
  // Counts any message with a "cmd" as a sign of life, even if its branch refuses it afterwards.
  if (server) server->lastReceived = net->step;
  const Json sender = PacketSender(msg, channel);
  const bool host = net->isHost;

  if (cmd == "server-info") {
    RequireServer(cmd, sender);
    Log("Got server info!");
    if (server) {
      const Json& lobbies = Field(msg, "lobbies");
      const Json& count = Field(msg, "count");
      server->info.lobbies = lobbies.is_array() ? lobbies : Json::array();
      server->info.count = count.is_number() ? static_cast<int>(count.get<double>()) : 0;
      Log("Server info: " + engine::JsonDump(Json{{"count", server->info.count},
                                                  {"lobbies", server->info.lobbies}}));
    }
  } else if (cmd == "pong") {
    // The server's answer to a test ping: counted for the test's pass rule.
    RequireServer(cmd, sender);
    if (server) {
      const Json& t = Field(msg, "t");
      // A pong without a numeric "t" still counts as received but adds no time. With "t" 1000 and
      // a clock of 1045, sum grows by 45; a negative difference adds 0.
      ++server->received;
      if (t.is_number()) server->sum += std::max(0.0, NetClockMs() - t.get<double>());
    }
  } else if (cmd == "lobby-info") {
    RequireServer(cmd, sender);
    Log("Lobby info: " + engine::JsonDump(msg));
  } else if (cmd == "welcome") {
    RequireServer(cmd, sender);
    const Json& hostId = Field(msg, "hostId");
    // Tested before anything changes, so a welcome without a usable host id neither sets a host
    // nor starts a game.
    if (!NetIsId(hostId)) throw Refused("\"welcome\" without a host id");
    Log("WELCOME AND SET HOST!");
    NetSetHost(hostId);
    // The online game is not the player's restaurant: its start must not delete their save,
    // and it must not save over it while it runs. Back in the main menu the hold ends.
    GameSaveHold(true);
    GameStart(GameModsForMode(NetGetGameMode()));
  } else if (cmd == "host") {
    // Checked against the host known so far, so a new host is named by the old one or, on TCP, by
    // the server.
    RequireHost(cmd, sender);
    const Json& hostId = Field(msg, "hostId");
    if (!NetIsId(hostId)) throw Refused("\"host\" without a host id");
    Log("NEW HOST ID: " + NetIdText(hostId));
    NetSetHost(hostId);
  } else if (cmd == "game-event") {
    // The host ignores these without a log line, as its own game sets the state the others follow.
    if (!host) HandleGameEvent(msg, sender);
  } else if (cmd == "input") {
    HandleInput(msg, sender);
  } else if (cmd == "cosmetics") {
    HandleCosmetics(msg, sender, bodyBytes);
  } else if (cmd == "outfits") {
    // Any peer may ask, and only the host answers. Nothing in the message is read, so there is
    // nothing further to check.
    if (host) NetSendOutfits();
  } else if (cmd == "stats") {
    if (!host) {
      RequireHost(cmd, sender);
      const Json& clientId = Field(msg, "clientId");
      if (!NetIsId(clientId)) throw Refused("\"stats\" without a client id");
      StatsSync(clientId, Field(msg, "stats"));
    }
  } else if (cmd == "room-ready") {
    RequireHost(cmd, sender);
    if (host) {
      Snack("Friends can join you now!");
      // A room that starts again keeps the one fighter a peer has.
      if (!PlayerWithClientId(net->ID)) {
        PlayerSpawn(net->ID, 5);
        NetStatsCreate(net->ID);
      }
    } else {
      // A peer answers the ready room by asking for the game; the host's "sync-request" branch
      // then spawns its fighter and sends the data.
      SendSyncRequest();
    }
  } else if (cmd == "sync-request") {
    if (host) {
      const Json& from = Field(msg, "from");
      // The fighter is created for "from", so it must be the sender's own id; no peer can have one
      // spawned for another.
      RequireSelf(cmd, from, sender);
      // A joiner whose room started again asks again: it keeps its one fighter.
      if (!PlayerWithClientId(from)) {
        Snack("New player joined!");
        PlayerSpawn(from, 5);
        Log("PLAYER JOINED THE GAME: " + NetIdText(from));
        NetStatsCreate(from);
      }
      // Sent on repeated requests too, so a peer that already has its fighter still gets the
      // current objects and random pool.
      SendSyncData();
      SendRandoSync();
    }
  } else if (cmd == "rand") {
    RequireHost(cmd, sender);
    // The pool is checked before the state is set, so a bad pool throws and leaves both the game
    // state and the random pool as they were.
    const RandomizerData data = RandFrom(Field(msg, "rand"));
    const Json& state = Field(msg, "state");
    if (state.is_string()) GameSetState(state.get<std::string>());
    Log("RANDO: " + engine::JsonDump(Field(msg, "rand")));
    if (Config* c = GetConfig()) c->rando.sync(data);
  } else if (cmd == "sync") {
    if (!host) {
      RequireHost(cmd, sender);
      CheckSync(Field(msg, "game"), bodyBytes);
      SyncGame(Field(msg, "game"), host);
    }
  } else if (cmd == "message") {
    RequireServer(cmd, sender);
    const Json& text = Field(msg, "msg");
    if (text.is_string()) PopMessage(text.get<std::string>());
  } else if (cmd == "bye") {
    HandleBye(msg, sender);
  } else if (cmd == "hing") {
    // The three fields go back unchanged. "f" tells the peers whose question this answers, since
    // the reply is not addressed to one of them.
    if (host) SendHong(Field(msg, "t"), Field(msg, "s"), Field(msg, "f"));
  } else if (cmd == "hong") {
    if (IsMe(Field(msg, "f"))) {
      const Json& t = Field(msg, "t");
      const Json& s = Field(msg, "s");
      // Both values are this peer's own, echoed by the host, so the two machines' clocks need not
      // agree. With "s" 1200 and a current step of 1212, stepDelay is 12.
      if (t.is_number()) net->ping = NetClockMs() - t.get<double>();
      if (s.is_number()) net->stepDelay = net->step - static_cast<long>(s.get<double>());
    }
  }
}
}  // namespace

// Catches here as well as in NetParse and Receive, so a direct caller does not have to handle a
// refused message either.
void HandlePacket(const Json& msg, const Json& channel, std::size_t bodyBytes) {
  try {
    Dispatch(msg, channel, bodyBytes);
  } catch (const std::exception& e) {
    engine::LogLine(std::string("an error occured while parsing the packet: ") + e.what());
  }
}

void SendInput(int input, const Json& clientId) {
  // Receivers pick the fighter by "from", and HandleInput requires it to match the sender, so it
  // is always this peer's own id.
  NetSend(Json{{"cmd", "input"}, {"input", input}, {"index", clientId}, {"from", NetworkId()}});
}

void SendStats(const Json& clientId, const Json& stats) {
  NetSend(Json{{"cmd", "stats"}, {"clientId", clientId}, {"stats", stats}});
  NetStatsUpdate();
}

void SendPing(Server& server) {
  const Network* net = GetNetwork();
  const long step = net ? net->step : 0;
  // Counted and stamped even when there is no socket to send on; such a ping then stays unanswered
  // in the test's numbers. The clock value in "t" is what the "pong" branch subtracts.
  ++server.sent;
  server.lastSent = step;
  if (server.socket >= 0) Send(Json{{"cmd", "ping"}, {"t", NetClockMs()}, {"s", step}}, server.socket);
}

void SendHing() {
  const Network* net = GetNetwork();
  // The step is sent along with the clock, so that one answer yields both ping and stepDelay.
  NetSend(Json{{"cmd", "hing"}, {"t", NetClockMs()}, {"s", net ? net->step : 0}, {"f", NetworkId()}});
}

void SendHong(const Json& t, const Json& s, const Json& f) {
  NetSend(Json{{"cmd", "hong"}, {"t", t}, {"s", s}, {"f", f}});
}

void SendInfoRequest(Server& server) {
  // Written to this server's own socket, not through NetSend, so it does not depend on
  // IsConnected.
  if (server.socket >= 0) Send(Json{{"cmd", "server-info"}}, server.socket);
}

// Receivers refuse an event that is not on HandleGameEvent's list.
void SendGameEvent(const std::string& event) { NetSend(Json{{"cmd", "game-event"}, {"event", event}}); }
void SendRoomReady() { NetSend(Json{{"cmd", "room-ready"}}); }
void SendHost(const Json& hostId) { NetSend(Json{{"cmd", "host"}, {"hostId", hostId}}); }

void SendCosmetics(const Json& clientId, int index, const Json& outfit) {
  Log("Sending: " + engine::JsonDump(outfit) + " for: " + NetIdText(clientId));
  // Receivers refuse an index outside 0 to kNetMaxPlayers - 1, or an outfit over CheckOutfit's
  // limits. A peer that is not the host may only send its own clientId.
  NetSend(Json{{"cmd", "cosmetics"}, {"clientId", clientId}, {"index", index}, {"outfit", outfit}});
}

void SendPlayerSpawn(int index, int spot) {
  NetSend(Json{{"cmd", "spawn"}, {"index", index}, {"spot", spot}});
}
// "from" must be this peer's own id, or the host refuses the request.
void SendSyncRequest() { NetSend(Json{{"cmd", "sync-request"}, {"from", NetworkId()}}); }
void SendGameInfo(const std::string& state) { NetSend(Json{{"cmd", "game-info"}, {"state", state}}); }

void SendRandoSync() {
  const Config* c = GetConfig();
  if (!c) return;
  // Pool, index and seed are taken in one copy, so the receiver continues from the same place in
  // the same values. The game state travels with them and is applied by the same branch.
  const RandomizerData d = c->rando.getData();
  NetSend(Json{{"cmd", "rand"},
               {"rand", {{"pool", d.pool}, {"index", d.index}, {"seed", d.seed}}},
               {"state", GameState()}});
}

void SendHostMsg(const std::string& msg) { NetSend(Json{{"cmd", "host-msg"}, {"msg", msg}}); }
// Receivers remove every player with this id, and accept the message only if the id is the
// sender's own.
void SendBye() { NetSend(Json{{"cmd", "bye"}, {"from", NetworkId()}}); }
