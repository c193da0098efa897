// The online state: the connection test and its pass rule, failures shown and logged, the
// online game state, the sync countdown and its application, the delayed input buffer, stats,
// and a restaurant game that never opens a socket.
#include <gmock/gmock.h>

#include "progress/level_control.h"
#include "engine/io/socket.h"
#include "frame/game.h"
#include "characters/input_buffer.h"
#include "legacy/input_relay.h"
#include "tests/legacy/net_fixture.h"
#include "ui/info_bar.h"

namespace {

using ::testing::ElementsAre;

class Network_ : public fdtest::NetTest {
 protected:
  int Bars(const std::string& text) {
    int n = 0;
    W().Each<InfoBar>([&](InfoBar& b) { n += b.text == text && !b.hide; });
    return n;
  }
};

TEST_F(Network_, TheConnectionTestNeedsThreeOfFiveAnswers) {
  struct Case {
    int received;
    double sum;
    bool joined;
  };
  for (const Case& c : {Case{2, 20, false}, Case{3, 30, true}, Case{5, 25, true}}) {
    SCOPED_TRACE(c.received);
    Server& s = Local();
    N().server = -1;
    s.isConnected = false;
    s.isTesting = true;
    s.isFailed = false;
    s.sent = 5;
    s.received = c.received;
    s.sum = c.sum;
    EXPECT_FALSE(ServerContinueTest(s));
    EXPECT_FALSE(s.isTesting);
    EXPECT_EQ(s.isConnected, c.joined);
    EXPECT_EQ(s.isFailed, !c.joined);
    EXPECT_EQ(NetGetServer() == &s, c.joined);
    if (c.joined) EXPECT_DOUBLE_EQ(s.ping, c.sum / c.received);
    else EXPECT_FALSE(s.isOnline);
  }
  // Fewer than five sent: the test goes on.
  Server& s = Local();
  s.isTesting = true;
  s.sent = 4;
  EXPECT_TRUE(ServerContinueTest(s));
}

TEST_F(Network_, TheTestTickPingsOnlyAfterMoreThanTenSteps) {
  Server& s = Local();
  s.isTesting = true;
  s.isFailed = false;
  s.sent = 1;
  N().step = 100;
  s.lastSent = 90;  // exactly 10 steps
  N().OnAlarm(11);
  EXPECT_EQ(s.sent, 1);
  EXPECT_EQ(N().alarm[11], 20);
  s.lastSent = 89;
  N().OnAlarm(11);
  EXPECT_EQ(s.sent, 2);
  // No live server: the test is over and the network is no longer busy.
  s.isTesting = false;
  s.isOnline = false;
  ServerById("steam")->isOnline = false;
  N().isBusy = true;
  N().alarm[11] = -1;
  N().OnAlarm(11);
  EXPECT_FALSE(N().isBusy);
  EXPECT_EQ(N().alarm[11], -1);
}

TEST_F(Network_, FailuresAreShownAndLogged) {
  // No server address set.
  unsetenv("FENNODRIP_SERVER");
  ExecServerConnect("local");
  EXPECT_TRUE(Local().isFailed);
  EXPECT_EQ(Bars("Unable to connect..."), 1);
  EXPECT_EQ(LinesWith("no server address is set"), 1);
  EXPECT_FALSE(N().isBusy);

  // Refused: nothing listens on the port.
  const int listener = engine::TcpListen(0);
  const int port = engine::TcpLocalPort(listener);
  engine::TcpClose(listener);
  engine::FileWriteText(DataFile("online.json"),
                        engine::JsonDump(Json{{"serverAddress", "127.0.0.1"}, {"serverPort", port}}));
  ClearLines();
  ServerConnect(Local());
  ASSERT_TRUE(PumpUntil([&] { return Local().isFailed; }));
  EXPECT_EQ(Local().socket, -1);
  EXPECT_EQ(LinesWith("refused or timed out"), 1);
}

TEST_F(Network_, ADroppedServerGoesToTheMainRoomAndAReconnectStartsClean) {
  Connect();
  const int old = Local().socket;
  // The other end goes away: the disconnect path, shown and logged.
  engine::TcpClose(peer_);
  engine::TcpClose(listener_);
  ASSERT_TRUE(PumpUntil([&] { return !IsConnected(); }));
  EXPECT_EQ(NetGetServer(), nullptr);
  EXPECT_EQ(Local().socket, -1);
  EXPECT_EQ(LinesWith("Disconnected: "), 1);
  EXPECT_EQ(Bars("Disconnected..."), 1);
  // A socket left behind is closed before the next connect makes a new one.
  Local().socket = old;
  setenv("FENNODRIP_SERVER", "127.0.0.1:1", 1);
  ServerConnect(Local());
  unsetenv("FENNODRIP_SERVER");
  EXPECT_NE(Local().socket, old);
}

TEST_F(Network_, TheOnlineGameState) {
  EXPECT_EQ(NetworkId(), Json(0));
  EXPECT_EQ(NetGetSocket(), -1);
  Connect();
  // A non-host without the forced flag changes nothing and sends nothing.
  NetGameSetState("gameOver");
  EXPECT_EQ(N().state, "gameWaiting");
  EXPECT_TRUE(Sent().empty());
  // The host's pause of a TCP game is a running game, and it goes out.
  N().isHost = true;
  NetGameSetState("gamePaused");
  EXPECT_EQ(N().state, "gameRunning");
  EXPECT_EQ(Sent(1), (std::vector<Json>{{{"cmd", "game-event"}, {"event", "gameRunning"}}}));
  // A socket event of a socket that no server owns is ignored.
  engine::AsyncEvent ev;
  ev.kind = engine::AsyncKind::Socket;
  ev.id = 999;
  ev.type = "disconnect";
  NetworkEvent(ev);
  EXPECT_TRUE(IsConnected());
}

TEST_F(Network_, TheSyncGoesOutFirstAtOnceThenEveryTenthCallInTheGameRoomOnly) {
  Connect(kMe, kMe);
  ASSERT_EQ(W().RoomName(), "RoomGame");
  std::vector<int> sentAt;
  for (int call = 1; call <= 21; ++call) {
    SendSyncData();
    if (!Sent().empty()) sentAt.push_back(call);
  }
  EXPECT_THAT(sentAt, ElementsAre(1, 11, 21));
}

TEST_F(Network_, ASyncMovesRemoteCopiesHalfwayAndSpawnsWithinThePlayerLimit) {
  Connect();
  ASSERT_NE(GetLevelControl(), nullptr);
  PlayerFighter* remote = Fighter(kHost, 100);
  PlayerFighter* dead = Fighter(kPeer, 100);
  dead->dead = true;
  PlayerFighter* mine = Fighter(kMe, 100);
  auto entry = [](const char* id, double x, int index) {
    return Json{{"UID", id}, {"index", index}, {"sync", 1}, {"ID", "PLAYER"}, {"x", x}, {"y", 300},
                {"dir", -1}, {"hp", 50}, {"hS", 1}, {"vS", 0}, {"g", true}, {"kb", false}};
  };
  Json list = Json::array({entry(kHost, 200, 0), entry(kPeer, 200, 1), entry(kMe, 200, 2),
                           Json{{"UID", 0}, {"index", 0}, {"sync", 1}, {"x", 0}}});
  ASSERT_TRUE(SyncGame(Json{{"state", "gameWaiting"}, {"list", list}, {"rand", 0}}, false));
  EXPECT_DOUBLE_EQ(remote->basex, 150);
  EXPECT_EQ(remote->bdir, -1);
  EXPECT_DOUBLE_EQ(remote->hp, 50);
  EXPECT_DOUBLE_EQ(dead->basex, 100);
  EXPECT_DOUBLE_EQ(mine->basex, 100);
  EXPECT_FALSE(N().firstSync);
  // The host applies nothing.
  EXPECT_FALSE(SyncGame(Json{{"list", list}}, true));

  // New ids are spawned until the player slots are full.
  Json many = Json::array();
  for (int i = 0; i < 14; ++i) {
    char id[40];
    std::snprintf(id, sizeof id, "aaaaaaaa-0000-0000-0000-%012d", i);
    many.push_back(entry(id, 300, i % 10));
  }
  many.push_back(entry("bbbbbbbb-0000-0000-0000-000000000000", 300, 11));  // index out of range
  SyncGame(Json{{"state", "gameWaiting"}, {"list", many}, {"rand", 0}}, false);
  int filled = 0;
  for (const auto& slot : G().player) filled += slot.Get() != nullptr;
  EXPECT_EQ(filled, kNetMaxPlayers);
  EXPECT_EQ(PlayerWithClientId("bbbbbbbb-0000-0000-0000-000000000000"), nullptr);
  EXPECT_GE(LinesWith("every player slot is taken"), 1);
}

TEST_F(Network_, TheInputBufferFiresAfterItsDelay) {
  for (int delay : {0, 3}) {
    SCOPED_TRACE(delay);
    PlayerInput in;
    N().stepDelay = delay;
    BufferInput(in, kMe, 2);  // right pressed, this frame
    int frame = 0;
    while (!(PlayerInputBufferCheck(in), in.rightPress)) ++frame;
    EXPECT_EQ(frame, delay);
    PlayerInputBufferCheck(in);
    EXPECT_FALSE(in.rightPress);
  }
  // A press and a release of one direction in one frame both fire, a repeat only once.
  PlayerInput in;
  PlayerAddInput(in, 1);
  PlayerAddInput(in, 6);
  PlayerAddInput(in, 1);
  PlayerInputBufferCheck(in);
  EXPECT_TRUE(in.leftPress);
  EXPECT_TRUE(in.leftRelease);
  EXPECT_EQ(in.inputBuffer.size, 0);
  // The local relay of an online chef sends each set flag, in its order.
  Connect();
  N().stepDelay = 0;
  PlayerInput relay;
  relay.netRelay = true;
  relay.netClientId = kMe;
  relay.leftPress = relay.upRelease = true;
  PlayerInputNetRelay(relay);
  const std::vector<Json> sent = Sent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["input"], 1);
  EXPECT_EQ(sent[1]["input"], 8);
  EXPECT_EQ(sent[0]["from"], kMe);
  EXPECT_TRUE(relay.leftPress);
  EXPECT_TRUE(relay.upRelease);
}

TEST_F(Network_, StatsGoToEveryPlayerAndOnlyRecordsAreTaken) {
  Connect(kMe, kMe);
  Fighter(kMe);
  Fighter(kPeer);
  NetStatSet(kPeer, "enemiesKilled", 4, false);
  NetSendStats();
  const std::vector<Json> sent = Sent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["clientId"], kMe);
  EXPECT_EQ(sent[1]["stats"]["enemiesKilled"], 4);
  EXPECT_EQ(PlayerWithClientId(kPeer)->kills, 4);
  // A non-host takes a stats record, and nothing else.
  N().isHost = false;
  StatsSync(kPeer, 7);
  EXPECT_EQ(NetStatGet(kPeer, "enemiesKilled"), 4);
  StatsSync(kPeer, Json{{"enemiesKilled", 9}});
  EXPECT_EQ(NetStatGet(kPeer, "enemiesKilled"), 9);
}

TEST_F(Network_, OnlyTheHostWritesAPlayersOwnStatsAndTellsThePeers) {
  Connect(kMe, kMe);
  PlayerFighter* peer = Fighter(kPeer, 100);
  EXPECT_TRUE(PlayerStatChange(peer, "enemiesKilled"));
  EXPECT_TRUE(PlayerStatChange(peer, "enemiesKilled", 2));
  EXPECT_EQ(NetStatGet(kPeer, "enemiesKilled"), 3);
  EXPECT_TRUE(PlayerStatSet(peer, "xp", 40));
  EXPECT_EQ(NetStatGet(kPeer, "xp"), 40);
  const std::vector<Json> sent = Sent(3);
  ASSERT_EQ(sent.size(), 3u);
  for (const Json& m : sent) EXPECT_EQ(m["cmd"], "stats");
  EXPECT_EQ(sent[2]["stats"]["enemiesKilled"], 3);
  EXPECT_EQ(sent[2]["stats"]["xp"], 40);

  N().isHost = false;  // a follower leaves the stats to the host
  EXPECT_FALSE(PlayerStatChange(peer, "enemiesKilled"));
  EXPECT_FALSE(PlayerStatSet(peer, "xp", 0));
  EXPECT_EQ(NetStatGet(kPeer, "enemiesKilled"), 3);
  N().isHost = true;
  engine::Ref<Player> gone(peer);
  W().Destroy(peer);
  EXPECT_FALSE(PlayerStatChange(gone, "enemiesKilled"));
  EXPECT_EQ(NetStatGet(kPeer, "enemiesKilled"), 3);
}

TEST_F(Network_, ARestaurantGameOpensNoSocket) {
  Steps(600);
  EXPECT_EQ(engine::TcpSocketCount(), 0);
  EXPECT_FALSE(N().live);
  EXPECT_FALSE(IsOnlineGame());
  EXPECT_EQ(N().step, 0);
  // The info text still ticks idly.
  EXPECT_EQ(N().infoString, "");
}

}  // namespace
