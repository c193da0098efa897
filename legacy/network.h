#pragma once
// The earlier game's online play: the Network object with the online state, the server list
// and its connection test, the host role and the online game state. The restaurant never
// connects, so its handlers stay switched off until a connect switches them on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/buffer.h"
#include "engine/io/json.h"

using Json = engine::Json;

struct ServerInfo {
  int count = 0;
  Json lobbies = Json::array();
};

struct Server {
  Server(std::string id, std::string address, int tcpPort);
  std::string ID;
  std::string ip;
  int port = 0;
  int socket = -1;
  ServerInfo info;
  int attempts = 0;
  bool isOnline = false, isConnected = false, isTesting = false, isFailed = false;
  bool canBePaused = false;
  double pingStep = 0, ping = 0, avgPing = 0;
  int sent = 0, received = 0;
  double sum = 0;
  long lastSent = -1, lastReceived = -1;
  long idleFor = 0;
  bool isPlaying = false;
};

struct Client {
  Json ID;
  bool isHost = false, isLocal = false, connected = false;
};

// The online game record: outfits and stats by network id.
struct NetworkGame {
  std::string mode = "onlinePit";
  Json outfits = Json::object();
  Json clients = Json::object();
  Json stats = Json::object();
};

class Network : public engine::Instance {
  FD_KIND(Network, engine::Instance)

 public:
  Json ID;  // this peer's network id: its uuid on TCP, its store id on the platform path
  std::uint64_t steamId = 0;
  std::string uuid;
  NetworkGame game;
  double ping = 0;
  long stepDelay = 0;
  double band = 0, bandPerSec = 0, bandTotal = 0;
  Json hostId;
  bool isHost = false;
  std::vector<Server> servers;
  int server = -1;  // index into servers; -1 none
  bool isBusy = false, isOnlineGame = false, lobbyReady = false, useSteam = false;
  engine::ByteBuffer input, output;
  bool buffReady = false;
  std::vector<Client> clients;
  int clientCount = 0;
  int difficulty = 0, spawns = 0;
  int objCount = 0;
  bool firstSync = true;
  long step = 0;
  // The tail of an incomplete frame kept from the last read; none when empty.
  std::optional<std::vector<std::uint8_t>> halfpack;
  // Bytes of a refused frame still to come, dropped as they arrive.
  std::size_t skipBytes = 0;
  std::string state = "gameWaiting";
  double yPlayerList = 256;
  std::string infoString;
  int syncFreq = 10, sync = 0;
  int pingFreq = 100, pingDelay = 0;
  bool isPlaying = false;
  // The begin-step, end-step and draw-end handlers run only once online play is switched on.
  bool live = false;

  void OnCreate() override;
  void OnBeginStep() override;
  void OnAlarm(int n) override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void OnRoomStart() override;
  void OnCleanUp() override;
  void OnAsync(const engine::AsyncEvent& event) override;
  void DumpFields(Json& out) const override;
};

// The one Network, or nullptr before Config made it.
Network* GetNetwork();

// Servers.
void ServerListSetup();
Server* ServerById(const std::string& id);
Server* ServerBySocket(const Json& socket);
// The address and port of the local test server: FENNODRIP_SERVER ("host" or "host:port"),
// else the data folder's online.json {"serverAddress", "serverPort"}. No default address.
std::string ServerSettingAddress();
int ServerSettingPort();
void ServerConnect(Server& server);
void ServerOpen(Server& server);
void ServerStartTest(Server& server);
bool ServerContinueTest(Server& server);
void ServerJoin(Server& server);
void ServerFail(Server& server, const std::string& why = "");
void ServerDisconnect(Server& server, bool stayOnline = false);
void ServerCheck(Server& server, long step);
void SendJoin(Server& server);
void SteamServerJoin(Server& server);
// The main menu's server-connect callback.
void ExecServerConnect(const std::string& serverId = "local");

// Identity and lookups.
Json NetworkId(const Server* server);
Json NetworkId();
int NetGetSocket();
Server* NetGetServer();
std::string NetGetGameMode();
bool IsConnected();
bool IsOnlineGame();
bool IsHost();
bool IsHost(const Json& id);
bool IsMe(const Json& id);
bool IsNotMe(const Json& id);
void NetSetHost(const Json& id);
void OnlineGameSet(bool on);
void NetGameStarted();
void NetGameSetState(const std::string& state, bool forced = false);
// The online state is "gameRunning".
bool NetStateRunning();
// A current server exists and its games can be paused (the platform path).
bool NetServerCanBePaused();
// The current server is the platform's lobby.
bool IsInSteamLobby();
// The host's restart from the online pause and game-over menus: every placed object goes, the
// host's stats are cleared, the mode's game starts again and the peers are told.
void NetworkGameRestart();
// Leaves the online game: a platform peer says "bye", the current server is left and its
// socket closed, and the game goes to the main room.
void NetworkGameLeave();
void NetGameEvent(const std::string& event);
void Snack(const std::string& text);
void ConnectionCheck();
Client* ClientById(const Json& id);
Client* ClientGetLocal();
void buffer_prepare();
void NetworkFindServer();
void leaveGame();
// The millisecond clock of the messages: the game's microsecond timer times 0.001, rounded.
double NetClockMs();

// Socket events of the servers.
void NetworkEvent(const engine::AsyncEvent& event);
