/*
 * Runs the online connection from choosing a server to leaving the game, with its state held in
 * the world's Network object. A connection goes through ServerConnect, ServerOpen and
 * ServerStartTest, and test pings driven by alarm 11 lead to ServerJoin or to a failed server; a
 * port of 0 stands for the store platform, which is joined without pings. Socket and store events
 * come in through OnAsync and store packets through OnBeginStep, while OnEndStep sends the host's
 * sync, watches for silence and keeps pinging. Network::server is an index into the servers list
 * and is -1 while no server is current. State changes made by the host go out as game events,
 * which NetGameEvent applies on the other peers.
 */
#include "legacy/network.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/socket.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/store.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_restart.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "frame/strings.h"
#include "frame/transition.h"
#include "legacy/net_messages.h"
#include "legacy/net_sync.h"
#include "legacy/steam.h"
#include "frame/draw.h"
#include "ui/info_bar.h"
#include "ui/services.h"
#include "ui/screens/wardrobe_popups.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprIconCrown("sprite_icon_crown");
const engine::gfx::SpriteHandle kSprIconHeart("sprite_icon_heart");
const engine::gfx::SpriteHandle kSprIconSkull("sprite_icon_skull");
}  // namespace

namespace {

constexpr int kConnectTimeoutMs = 4000;
// Pings sent to a server before ServerContinueTest judges the answers.
constexpr int kTestPings = 5;
// More than 60 silent steps bring a ping and more than 300 drop the server. The first limit has to
// stay below the second, or no ping would try the link before the drop.
constexpr long kIdlePingSteps = 60;
constexpr long kIdleDropSteps = 300;
constexpr int kLocalPort = 1338;

std::string Upper(std::string text) {
  // The cast matters for bytes above 127: toupper is undefined for the negative values that a
  // signed char would give.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// Reads the file anew on each call, so an edit takes effect at the next connection attempt. A
// missing file is normal and gives no log line; a broken one is logged and treated as empty.
Json OnlineSettings() {
  const std::string path = engine::DataPath("online.json");
  if (!engine::FileExists(path)) return Json::object();
  auto text = engine::FileReadText(path);
  auto j = text ? engine::JsonParse(*text) : std::nullopt;
  if (!j || !j->is_object()) {
    Log("online: " + path + " is not an object of settings; ignored");
    return Json::object();
  }
  return *j;
}

// "host" or "host:port" from the environment.
bool EnvServer(std::string& host, int& port) {
  const char* v = std::getenv("FENNODRIP_SERVER");
  if (!v || !*v) return false;
  std::string text = v;
  const std::size_t colon = text.rfind(':');
  // Only a single colon separates a port: "host:1400" gives port 1400, while text with several
  // colons, such as an IPv6 address, is taken whole as the host with the default port.
  if (colon != std::string::npos && text.find(':') == colon) {
    host = text.substr(0, colon);
    port = std::atoi(text.c_str() + colon + 1);
  } else {
    host = text;
    port = kLocalPort;
  }
  return true;
}

void ForEachPlayer(const std::function<void(Player&)>& fn) {
  engine::GetWorld().Each<Player>([&](Player& p) { fn(p); });
}

}  // namespace

// A port of 0 marks the store platform's server, and only such a server can be paused.
Server::Server(std::string id, std::string address, int tcpPort)
    : ID(std::move(id)), ip(std::move(address)), port(tcpPort), canBePaused(tcpPort == 0) {}

Network* GetNetwork() { return engine::GetWorld().First<Network>(); }

// The environment wins over the settings file; the result is empty when neither names an address.
std::string ServerSettingAddress() {
  std::string host;
  int port = 0;
  if (EnvServer(host, port)) return host;
  return engine::JsonString(OnlineSettings(), "serverAddress", "");
}

int ServerSettingPort() {
  std::string host;
  int port = 0;
  // An environment address without a port gives kLocalPort here, not the port from the file.
  if (EnvServer(host, port)) return port;
  const Json settings = OnlineSettings();
  return static_cast<int>(engine::JsonNumber(settings, "serverPort", kLocalPort));
}

void Network::OnCreate() {
  persistent = true;
  // The uuid names this peer on a TCP server and steamId names it on the store platform; NetworkId
  // picks between them.
  uuid = uuidv4_generate();
  // The store id that the peers compare with lobby members; the platform never gives 0.
  steamId = engine::store::LocalUserId();
  ServerListSetup();
  if (!IsWeb()) {
    // Both alarms set themselves again in OnAlarm, so they are started only here.
    alarm[3] = 60;
    alarm[2] = 30;
  }
}

void ServerListSetup() {
  Network* net = GetNetwork();
  if (!net) return;
  // The TCP entry has no address yet; ServerConnect fills in address and port from the settings at
  // each attempt.
  net->servers.emplace_back("local", "", kLocalPort);
  net->servers.emplace_back("steam", "", 0);
}

// The result points into the servers list, so do not keep it across a change to that list.
Server* ServerById(const std::string& id) {
  Network* net = GetNetwork();
  if (!net) return nullptr;
  for (Server& s : net->servers)
    if (s.ID == id) return &s;
  return nullptr;
}

Server* ServerBySocket(const Json& socket) {
  Network* net = GetNetwork();
  if (!net || !socket.is_number_integer()) return nullptr;
  const auto id = socket.get<std::int64_t>();
  // A server without a connection has socket -1, so a negative id would match it by mistake.
  if (id < 0) return nullptr;
  for (Server& s : net->servers)
    if (s.socket == id) return &s;
  return nullptr;
}

// Without a Network or a server the result is 0, which NetIsId does not accept as an id.
Json NetworkId(const Server* server) {
  const Network* net = GetNetwork();
  if (!net || !server) return 0;
  if (server->port == 0) return net->steamId;
  return net->uuid;
}
Json NetworkId() { return NetworkId(NetGetServer()); }

Server* NetGetServer() {
  Network* net = GetNetwork();
  // The index is checked against both ends, so -1 or a stale value gives null and the helpers
  // below report no connection.
  if (!net || net->server < 0 || net->server >= static_cast<int>(net->servers.size()))
    return nullptr;
  return &net->servers[static_cast<std::size_t>(net->server)];
}
int NetGetSocket() {
  const Server* s = NetGetServer();
  return s ? s->socket : -1;
}
std::string NetGetGameMode() {
  const Network* net = GetNetwork();
  return net ? net->game.mode : "onlinePit";
}
bool IsConnected() {
  const Server* s = NetGetServer();
  return s && s->isConnected;
}
bool IsOnlineGame() { return IsConnected(); }
bool IsHost() {
  const Network* net = GetNetwork();
  return net && net->isHost;
}
bool IsHost(const Json& id) {
  const Network* net = GetNetwork();
  // While no host is known hostId is null; without the null test a null id would compare equal and
  // pass for the host.
  return net && !net->hostId.is_null() && net->hostId == id;
}
bool IsMe(const Json& id) {
  const Network* net = GetNetwork();
  // The same guard as for the host: a null ID matches nobody.
  return net && !net->ID.is_null() && net->ID == id;
}
bool IsNotMe(const Json& id) { return !IsMe(id); }

double NetClockMs() { return std::round(static_cast<double>(engine::GameClock().Micros()) * 0.001); }

void Snack(const std::string& text) {
  Log("online: " + text);
  InfoBarShow(text, 120);
}

void ExecServerConnect(const std::string& serverId) {
  Server* s = ServerById(serverId);
  if (!s) return;
  PopQuickInfo("Network", "Connecting...");
  ServerConnect(*s);
}

void ServerConnect(Server& server) {
  Network* net = GetNetwork();
  if (!net) return;
  // OnEndStep, and the packet reading in OnBeginStep, do nothing until live is set.
  net->live = true;
  // No server is current during the test; ServerJoin sets the index once it is passed.
  net->server = -1;
  net->pingDelay = 0;
  net->useSteam = false;
  net->lobbyReady = false;
  net->isHost = false;
  net->isBusy = true;
  net->ID = NetworkId(&server);
  // A socket left from a dropped connection is closed first, so the new one is made.
  if (server.socket >= 0) {
    engine::TcpClose(server.socket);
    server.socket = -1;
  }
  // Receive state left from an earlier connection is cleared, so its bytes do not mix with the new
  // stream.
  net->halfpack.reset();
  net->skipBytes = 0;
  if (server.port != 0) {
    server.ip = ServerSettingAddress();
    server.port = ServerSettingPort();
    if (server.ip.empty()) {
      ServerFail(server, "no server address is set (FENNODRIP_SERVER or online.json)");
      // The early exits release isBusy themselves, because this attempt has not yet set alarm 11,
      // which releases it otherwise.
      net->isBusy = false;
      return;
    }
  }
  ServerOpen(server);
  if (server.port != 0 && server.socket < 0) {
    ServerFail(server, "cannot open a connection to " + server.ip + ":" +
                           std::to_string(server.port));
    net->isBusy = false;
    return;
  }
  ServerStartTest(server);
}

void ServerOpen(Server& server) {
  if (server.port == 0) {
    server.isOnline = engine::store::IsUp();
    server.isFailed = !server.isOnline;
    return;
  }
  // A socket already open is kept. A valid number only means that the attempt has begun; the
  // "connect" event tells whether it succeeded.
  if (server.socket < 0) server.socket = engine::TcpConnect(server.ip, server.port, kConnectTimeoutMs);
  server.isOnline = server.socket >= 0;
}

// Runs once from ServerConnect and again when the "connect" event arrives. The second run clears
// the counters, so the test starts over on the open connection.
void ServerStartTest(Server& server) {
  Network* net = GetNetwork();
  server.isOnline = true;
  server.isTesting = true;
  server.isFailed = false;
  server.received = server.sent = 0;
  server.sum = 0;
  server.lastSent = -1;
  // Silence is measured from now, so ServerCheck does not count the time before this connection.
  server.lastReceived = net ? net->step : 0;
  if (server.port == 0) {
    if (!engine::store::IsUp()) ServerFail(server, "the store platform is not up");
    else ServerJoin(server);
    return;
  }
  // Alarm 11 sends the remaining test pings and calls ServerContinueTest.
  if (net) net->alarm[11] = 10;
  SendPing(server);
}

// Returns true while test pings are still to be sent. False covers a test that has just ended,
// either way, and a server that was not being tested.
bool ServerContinueTest(Server& server) {
  if (server.isTesting && server.sent < kTestPings) return true;
  if (server.isTesting) {
    server.isTesting = false;
    // At least three answers are needed: 2 is below 2.5 and fails, 3 passes. This also keeps the
    // average below from dividing by 0.
    if (server.received < 2.5) {
      server.isOnline = false;
      server.isFailed = true;
      Snack(_s("net_unable_connect"));
      Log("online: " + server.ID + " answered " + std::to_string(server.received) + " of " +
          std::to_string(server.sent) + " test pings; not joined");
    } else {
      server.ping = server.sum / server.received;
      ServerJoin(server);
    }
  }
  return false;
}

void ServerJoin(Server& server) {
  Network* net = GetNetwork();
  if (!net) return;
  Log("Joining a server!");
  Log("-> " + server.ID + " (" + server.ip + ") with average ping: " + engine::JsonDump(server.ping));
  net->ID = NetworkId(&server);
  // Finds the index by address, so the argument has to be the element of the servers list itself;
  // a copy would match nothing and leave no server current.
  for (std::size_t i = 0; i < net->servers.size(); ++i)
    if (&net->servers[i] == &server) net->server = static_cast<int>(i);
  net->firstSync = true;
  net->lobbyReady = false;
  server.isTesting = false;
  server.isConnected = true;
  if (server.port == 0) SteamConnect();
  SendJoin(server);
}

// Leaves isBusy alone: ServerConnect or alarm 11 releases it. The isFailed mark keeps alarm 11
// from testing this server until ServerStartTest clears it.
void ServerFail(Server& server, const std::string& why) {
  PopQuickInfo(_s("net_label_network_error"), _s("net_unable_connect"));
  Snack(_s("net_unable_connect"));
  Log("online: cannot connect to " + server.ID +
      (why.empty() ? std::string() : ": " + why));
  if (server.socket >= 0) engine::TcpClose(server.socket);
  server.isOnline = server.isConnected = server.isTesting = false;
  server.isFailed = true;
  server.socket = -1;
}

void ServerDisconnect(Server& server, bool stayOnline) {
  Network* net = GetNetwork();
  server.isOnline = stayOnline;
  server.isConnected = false;
  if (server.socket >= 0) engine::TcpClose(server.socket);
  server.socket = -1;
  if (net) {
    // Only the current server clears the index, so dropping another one does not end the game in
    // progress on it.
    if (NetGetServer() == &server) net->server = -1;
    net->isHost = false;
    net->halfpack.reset();
    net->skipBytes = 0;
  }
  if (engine::GetWorld().RoomName() != "RoomMain") RoomTransition("RoomMain");
  // Besides keeping the server marked online, stayOnline decides whether the player sees the
  // message box.
  if (stayOnline) PopMessage(_s("net_label_network_error"), _s("net_disconnected"));
}

void ServerCheck(Server& server, long step) {
  // The store platform's server is not watched for silence.
  if (server.port == 0) return;
  // With the last data at step 100, step 170 gives 70 and a ping, and step 401 gives 301 and the
  // drop.
  server.idleFor = step - server.lastReceived;
  if (server.idleFor > kIdleDropSteps) {
    Snack(_s("net_disconnected"));
    Log("online: " + server.ID + " silent for " + std::to_string(server.idleFor) + " steps");
    ServerDisconnect(server);
  } else if (server.idleFor > kIdlePingSteps) {
    SendPing(server);
  }
}

void SendJoin(Server& server) {
  Log("SENDING A JOIN!!! ");
  NetSend(Json{{"cmd", "join"}, {"clientId", NetworkId(&server)}});
}

// Makes the lobby's server current as ServerJoin does, but tests nothing and sends no join
// message.
void SteamServerJoin(Server& server) {
  Network* net = GetNetwork();
  if (!net) return;
  net->live = true;
  server.isTesting = false;
  server.isConnected = true;
  for (std::size_t i = 0; i < net->servers.size(); ++i)
    if (&net->servers[i] == &server) net->server = static_cast<int>(i);
  net->useSteam = true;
  net->firstSync = true;
  net->ID = NetworkId(&server);
}

void NetSetHost(const Json& id) {
  Network* net = GetNetwork();
  if (!net) return;
  net->hostId = id;
  // Compares with ID, so that has to be set before the host is announced.
  net->isHost = !net->ID.is_null() && net->ID == id;
  if (net->isHost && !GameState("gameRunning")) GameSetState("gameRunning");
  // Goes over all players, so a former host loses its mark as the new one gains it.
  ForEachPlayer([&](Player& p) { p.isHost = p.clientId == net->hostId; });
}

void OnlineGameSet(bool on) {
  Network* net = GetNetwork();
  if (!net) return;
  net->isOnlineGame = on;
  if (on) {
    net->state = "gameLobby";
    const Json id = Mod("mId");
    // The mod's "mId" names the mode; a value that is not text gives "default".
    net->game.mode = id.is_string() ? id.get<std::string>() : "default";
    NetGameStarted();
  }
}

void NetGameStarted() {
  Network* net = GetNetwork();
  if (Server* s = NetGetServer()) s->isPlaying = true;
  if (net) net->difficulty = net->spawns = 0;
}

void NetGameSetState(const std::string& state, bool forced) {
  Network* net = GetNetwork();
  Server* server = NetGetServer();
  if (!net || !server || !server->isConnected) return;
  // A peer that is not the host changes state only when forced, which is how messages from the
  // host are applied.
  if (!net->isHost && !forced) return;
  std::string s = state;
  // On a server that cannot be paused the request turns into "gameRunning", and that is also what
  // the host then sends out.
  if (s == "gamePaused" && !server->canBePaused) s = "gameRunning";
  net->state = s;
  Log("State: " + s, true);
  if (s == "gameRunning") server->isPlaying = true;
  if (s == "gamePaused" || s == "gameOver") server->isPlaying = false;
  // Only the host announces the state, so a peer applying a received one does not send it back.
  if (net->isHost) SendGameEvent(s);
}

bool NetStateRunning() {
  const Network* net = GetNetwork();
  return net && net->state == "gameRunning";
}

bool NetServerCanBePaused() {
  const Server* s = NetGetServer();
  return s && s->canBePaused;
}

bool IsInSteamLobby() {
  const Server* s = NetGetServer();
  return s && s->port == 0;
}

void NetworkGameRestart() {
  if (Network* net = GetNetwork()) net->isPlaying = false;
  // The objects of the old round have to go before GameStart, or the new round would start among
  // them.
  InstanceRemove(GameObject::StaticKind());
  if (IsHost()) NetStatsReset();
  GameStart(GameModsForMode(NetGetGameMode()));
  // The other peers start their own game on this event; NetGameEvent ignores it on the host, which
  // has just restarted.
  SendGameEvent("gameRestart");
}

void NetworkGameLeave() {
  Network* net = GetNetwork();
  if (!net) return;
  if (IsInSteamLobby()) {
    // Has to come before the server index is cleared, as IsInSteamLobby and NetworkId both ask for
    // the current server. Alarm 10 leaves the lobby itself a little later.
    NetSend(Json{{"cmd", "bye"}, {"from", NetworkId()}});
    net->alarm[10] = 5;
  }
  if (Server* s = NetGetServer()) {
    s->isConnected = s->isPlaying = false;
    if (s->socket >= 0) {
      engine::TcpClose(s->socket);
      s->socket = -1;
      s->isOnline = false;  // nothing is left to test or ping on it
    }
  }
  net->server = -1;
  RoomTransition("RoomMain");
}

void NetGameEvent(const std::string& event) {
  Log("Got game event: " + event);
  const bool host = IsHost();
  if (event == "gameRunning" || event == "gamePaused") {
    // The host only records the state here, while the other peers also change their running game
    // to match.
    NetGameSetState(event, true);
    if (!host) GameSetState(event);
  } else if (event == "gameRestart") {
    if (!host) GameStart(GameModsForMode(NetGetGameMode()));
  } else if (event == "gameOver") {
    NetGameSetState(event, true);
    if (!host) GameEndOnline();
  }
}

void ConnectionCheck() {
  Config* c = GetConfig();
  if (!c) return;
  // The stand-in's notion of a device connection, asked without connecting.
  const bool up = engine::ads::NetworkConnected();
  c->connected = up;
  c->conFast = up;
  c->conMobile = up && c->mobile;
}

Client* ClientById(const Json& id) {
  Network* net = GetNetwork();
  if (!net) return nullptr;
  for (Client& c : net->clients)
    if (c.ID == id) return &c;
  return nullptr;
}
Client* ClientGetLocal() {
  Network* net = GetNetwork();
  if (!net) return nullptr;
  for (Client& c : net->clients)
    if (c.isLocal) return &c;
  return nullptr;
}

void buffer_prepare() {
  Network* net = GetNetwork();
  // The flag keeps a second call from rewinding output that is already being filled.
  if (!net || net->buffReady) return;
  net->output.Seek(0);
  net->output.WriteU8(0);
  net->buffReady = true;
}

void NetworkFindServer() {}
void leaveGame() {}

// Alarms 2 and 3 repeat for good, 8 and 10 act once each time they are set, and 11 repeats while a
// server is being tested or is online.
void Network::OnAlarm(int n) {
  if (n == 2) {
    if (const Server* s = NetGetServer()) {
      infoString = Upper("Online -> " + s->ID + "\n" + state + " / Host: " +
                         (isHost ? "yes" : "no") + " / Mode: " + game.mode + "\n" +
                         "ID: " + NetIdText(ID));
      if (const Config* c = GetConfig()) {
        std::string pool;
        char value[16];
        for (std::size_t i = 0; i < c->rando.pool.size(); ++i) {
          std::snprintf(value, sizeof value, "%.3f", c->rando.pool[i]);
          // A space after each comma lets the line wrap inside the pool.
          pool += (i ? ", " : "") + std::string(value);
        }
        infoString += "\nSeed: " + std::to_string(c->rando.seed) + " / " + pool + " / " +
                      std::to_string(c->rando.index);
      }
    }
    alarm[2] = 30;
  } else if (n == 3) {
    // Turns the traffic counted in band since the last alarm into the rate that OnDrawEnd shows,
    // then starts the count again.
    bandPerSec = band;
    bandTotal += band;
    band = 0;
    alarm[3] = 60;
  } else if (n == 8) {
    ForEachPlayer([](Player& p) { PlayerReloadCosmetics(p); });
  } else if (n == 10) {
    // Left a lobby a moment ago: "bye" has gone out, so the platform's lobby can go too, unless
    // another one was joined since.
    if (!IsInSteamLobby()) {
      SteamLobbyLeave();
      lobbyReady = false;
    }
  } else if (n == 11) {
    bool anyLive = false;
    for (Server& s : servers) {
      if (!s.isFailed && ServerContinueTest(s)) {
        anyLive = true;
        // Spaces out the test pings: with the last one sent at step 100, step 110 still waits and
        // step 111 may send. A lastSent of -1 means that none has gone out yet.
        if (s.lastSent != -1 && step - s.lastSent > 10) SendPing(s);
      } else if (s.isOnline) {
        anyLive = true;
      }
    }
    if (!anyLive) isBusy = false;
    else alarm[11] = 20;
  }
}

void Network::OnBeginStep() {
  // Comes before the live test, so the store platform is served even without a connection.
  if (engine::store::IsUp()) engine::store::Pump();
  // Headless online tests connect at the steps they were given, unless connected already.
  for (long at : engine::Options().onlineConnectSteps) {
    if (at != engine::GetWorld().StepCount() || IsConnected()) continue;
    const Server* local = ServerById("local");
    // A test already running is left alone, as connecting again would close its socket and start
    // over.
    if (local && !local->isTesting) ExecServerConnect("local");
  }
  if (!live) return;
  if (IsConnected() && useSteam && engine::store::IsUp()) {
    std::uint64_t sender = 0;
    // Takes all waiting packets in one step. A failed read ends the loop, which could otherwise go
    // round without progress.
    while (engine::store::PacketWaiting()) {
      auto packet = engine::store::ReadPacket(sender);
      if (!packet) break;
      input.Clear();
      input.WriteBytes(*packet);
      Receive(sender, input.Bytes());
    }
  }
}

void Network::OnEndStep() {
  if (!live) return;
  if (Server* s = NetGetServer(); s && s->isConnected) {
    if (isHost) {
      SendSyncData();
      if (state == "gameRunning") {
        int count = 0, dead = 0;
        ForEachPlayer([&](Player& p) {
          ++count;
          dead += p.dead;
        });
        // The round ends when all fighters are dead. The count test is needed because without any
        // fighter 0 == 0 would end it at once.
        if (count > 0 && dead == count) GameEndOnline();
      }
    } else {
      // Other peers count their own objects, while the host's number is set by NetworkGameData as
      // it builds a record.
      objCount = engine::GetWorld().Count<GameObject>();
    }
    // The check may drop the server; the ping goes only to one still current.
    ServerCheck(*s, step);
    if (NetGetServer() == s) {
      // The step that sends does not count down, so with pingFreq 30 a ping goes out every 31
      // steps.
      if (pingDelay <= 0) {
        SendHing();
        pingDelay = pingFreq;
      } else {
        --pingDelay;
      }
    }
  }
  // Advances only while live. The idle and ping times are differences of this counter, not of the
  // world's step count.
  ++step;
}

void Network::OnRoomStart() {
  // The game room is ready for the online game: the server answers with "room-ready".
  if (IsConnected() && engine::GetWorld().RoomName() == "RoomGame") SendRoomReady();
}

void Network::OnCleanUp() {
  for (Server& s : servers) {
    if (s.socket >= 0) engine::TcpClose(s.socket);
    // With -1 stored, ServerBySocket no longer matches a late event to this server.
    s.socket = -1;
  }
}

void Network::OnAsync(const engine::AsyncEvent& event) {
  if (event.kind == engine::AsyncKind::Socket) NetworkEvent(event);
  else if (event.kind == engine::AsyncKind::Store) SteamNetworkEvent(event.map);
}

void NetworkEvent(const engine::AsyncEvent& event) {
  Server* server = ServerBySocket(event.id);
  // Events of a socket that no server holds any more, such as one closed by ServerConnect, are
  // dropped here.
  if (!server) return;
  if (event.type == "data") {
    NetParse(event.data, event.id);
  } else if (event.type == "connect") {
    if (event.status != engine::kAsyncDone) {
      // Cleared before ServerFail, which would otherwise close the socket a second time.
      server->socket = -1;  // the engine has dropped it
      ServerFail(*server, "refused or timed out");
      return;
    }
    server->isOnline = true;
    // An open socket is not yet a joined server; ServerJoin sets this after the test pings.
    server->isConnected = false;
    SendInfoRequest(*server);
    ServerStartTest(*server);
    Log("Connected: " + server->ip + ":" + std::to_string(server->port));
  } else if (event.type == "disconnect") {
    server->info = ServerInfo();
    server->isOnline = false;
    // Has to be read before isConnected is cleared on the next line.
    const bool wasCurrent = NetGetServer() == server && server->isConnected;
    server->isConnected = false;
    server->socket = -1;  // the engine has dropped it
    Log("Disconnected: " + server->ip + ":" + std::to_string(server->port));
    Snack(_s("net_disconnected"));
    if (wasCurrent) ServerDisconnect(*server, true);
    server->isOnline = false;  // its socket is gone
  }
}

void Network::OnDrawEnd() {
  if (!live || !IsOnlineGame()) return;
  namespace gfx = engine::gfx;
  const gfx::ViewState& v = gfx::View();
  const bool anyMenu = engine::KindByName("Menu") &&
                       engine::GetWorld().Count(*engine::KindByName("Menu")) > 0;
  // Slides the list a tenth of the remaining way per draw: from 0 towards -210 it goes to -21,
  // then to -39.9, and back in the same way once the menu closes.
  yPlayerList += ((anyMenu ? -210.0 : 0.0) - yPlayerList) * 0.1;
  std::vector<Player*> players;
  ForEachPlayer([&](Player& p) { players.push_back(&p); });
  // Centres a row of cards 138 apart: two players stand 69 left and 69 right of the middle.
  const double cx = v.viewX + v.viewW / 2 - static_cast<double>(players.size()) * 69 + 69;
  const double cy = v.viewY + v.viewH - 158 + yPlayerList;
  const gfx::Color oldColor = gfx::GetColor();
  for (std::size_t i = 0; i < players.size(); ++i) {
    const Player& p = *players[i];
    // The place depends on the index, so a player whose profile is not ready leaves a gap and the
    // others do not shift.
    if (!p.profileReady) continue;
    const double x = cx + static_cast<double>(i) * 138;
    const long border = p.dead ? gfx::MakeColor(0x80, 0x80, 0x80) : gfx::MakeColor(0x88, 0xAA, 0x00);
    DrawRoundedCorners(x - 64, cy - 64, x + 64, cy + 64, gfx::kWhite, border);
    DrawOnlyBottom(x - 64, cy - 64, x + 64, cy + 64, -1, border);
    if (p.profileIcon != gfx::kNoSprite) gfx::DrawSprite(p.profileIcon, 0, x, cy);
    gfx::SetColor(gfx::kBlack);
    gfx::SetHAlign(gfx::HAlign::Center);
    double line = cy + 82;
    // The hp line pushes the kill count down by 40; at 0 hp or below the kill count takes its
    // place.
    if (p.hp > 0) {
      gfx::DrawSprite(kSprIconHeart, 0, x - 24, line);
      gfx::DrawText(x + 16, line, std::to_string(static_cast<int>(p.hp)));
      line += 40;
    }
    gfx::DrawSprite(kSprIconSkull, 0, x - 24, line);
    gfx::DrawText(x + 16, line, std::to_string(p.kills));
    if (IsHost(p.clientId)) gfx::DrawSprite(kSprIconCrown, 0, x, cy - 80);
  }
  if (engine::GetWorld().RoomName() == "RoomGame") {
    gfx::SetColor(gfx::kWhite);
    gfx::SetHAlign(gfx::HAlign::Left);
    gfx::SetVAlign(gfx::VAlign::Bottom);
    char kb[32];
    std::snprintf(kb, sizeof kb, "%.2f", bandPerSec / 1024);
    const std::string stats = "PING: " + std::to_string(static_cast<long>(std::round(ping))) +
                              " / DELAY: " + std::to_string(stepDelay) + " / FPS: 60\nOBJECTS: " +
                              std::to_string(objCount) + " / " + kb + "kb/s";
    // The left block wraps short of the right one, so the two never cross.
    constexpr double kMargin = 8, kGap = 32, kHalf = 0.5;
    const double statsW = gfx::TextWidth(stats) * kHalf;
    // With a view 1280 wide and stats 300 wide this leaves 1280 - 16 - 300 - 32 = 932. The lower
    // limit keeps the width positive in a narrow view.
    const double infoW = std::max(kGap, v.viewW - 2 * kMargin - statsW - kGap);
    // The wrap width is divided by the scale because it is given in unscaled text units: 932 on
    // screen is 1864 here.
    gfx::DrawTextExt(v.viewX + kMargin, v.viewY + v.viewH - kMargin, infoString, -1,
                     infoW / kHalf, kHalf, kHalf);
    gfx::SetHAlign(gfx::HAlign::Right);
    gfx::DrawTextExt(v.viewX + v.viewW - kMargin, v.viewY + v.viewH - kMargin, stats, -1, -1,
                     kHalf, kHalf);
    gfx::SetVAlign(gfx::VAlign::Top);
    gfx::SetHAlign(gfx::HAlign::Left);
  }
  gfx::SetColor(oldColor);
}

void Network::DumpFields(Json& out) const {
  // Ids as text ("" while there is none), as every dump's "ID" is.
  out["ID"] = ID.is_null() ? std::string() : NetIdText(ID);
  out["hostId"] = hostId.is_null() ? std::string() : NetIdText(hostId);
  out["isHost"] = isHost;
  out["live"] = live;
  out["state"] = state;
  out["step"] = step;
  out["ping"] = ping;
  out["stepDelay"] = stepDelay;
  out["useSteam"] = useSteam;
  out["lobbyReady"] = lobbyReady;
  out["isBusy"] = isBusy;
  out["isPlaying"] = isPlaying;
  const Server* s = server >= 0 && server < static_cast<int>(servers.size())
                        ? &servers[static_cast<std::size_t>(server)]
                        : nullptr;
  // Null while no server is current.
  out["server"] = s ? Json(s->ID) : Json();
  Json list = Json::array();
  for (const Server& sv : servers) {
    // The socket is reported as open or not, since its number says nothing to a reader of the
    // dump.
    list.push_back({{"ID", sv.ID},           {"isOnline", sv.isOnline},
                    {"isConnected", sv.isConnected}, {"isFailed", sv.isFailed},
                    {"sent", sv.sent},       {"received", sv.received},
                    {"socket", sv.socket >= 0}});
  }
  out["servers"] = std::move(list);
  out["outfits"] = game.outfits;
  out["stats"] = game.stats;
  // The peers' fighters in this game.
  Json fighters = Json::array();
  engine::GetWorld().Each<Player>([&](Player& p) {
    // A client id of 0 belongs to no peer, so that player is left out.
    if (p.clientId.is_number() && p.clientId == 0) return;
    fighters.push_back({{"clientId", p.clientId}, {"basex", p.basex}, {"basey", p.basey},
                        {"remote", p.remote}, {"controls", p.controls}, {"index", p.index}});
  });
  out["fighters"] = std::move(fighters);
}
