// The end of a network game: the pause and game-over menus as host and as peer, when the game
// ends, the host's restart, and leaving over TCP and from a platform lobby.
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "frame/game_restart.h"
#include "frame/game_save.h"
#include "frame/transition.h"
#include "legacy/net_sync.h"
#include "tests/legacy/net_fixture.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "legacy/online_game_over.h"
#include "legacy/online_pause.h"

namespace {

using ::testing::ElementsAre;
namespace store = engine::store;

class OnlineEnd : public fdtest::NetTest {
 protected:
  static std::vector<std::string> Texts(const Menu& m) {
    std::vector<std::string> out;
    for (const auto& ref : m.items)
      if (const auto* b = dynamic_cast<const Button*>(ref.Get())) out.push_back(b->text);
    return out;
  }
  static Button* Item(const Menu& m, const std::string& text) {
    for (const auto& ref : m.items)
      if (auto* b = dynamic_cast<Button*>(ref.Get()); b && b->text == text) return b;
    return nullptr;
  }
  std::string TransitionTo() {
    const Transition* t = W().First<Transition>();
    return t ? t->roomTo : "";
  }
  // The platform path, joined to a lobby of `owner` with this peer and `other` in it.
  void JoinLobby(std::uint64_t owner, std::uint64_t other) {
    store::SetUp(true);
    store::LobbyJoin(store::AddLobby(owner, {owner, other}));
    SteamServerJoin(*ServerById("steam"));
    N().hostId = owner;
    N().isHost = owner == store::LocalUserId();
  }
};

TEST_F(OnlineEnd, WhetherTheGameCanBePausedAndByWhom) {
  EXPECT_FALSE(NetServerCanBePaused());
  EXPECT_FALSE(NetGameCanBePaused());
  EXPECT_FALSE(IsInSteamLobby());
  EXPECT_FALSE(NetStateRunning());
  struct Case {
    const char* server;
    bool host, canBePaused, byMe;
  };
  for (const Case c : {Case{"local", true, false, false}, Case{"steam", false, true, false},
                       Case{"steam", true, true, true}}) {
    SCOPED_TRACE(std::string(c.server) + (c.host ? " host" : " peer"));
    Server* s = ServerById(c.server);
    s->isConnected = true;
    N().server = c.server == std::string("local") ? 0 : 1;
    N().isHost = c.host;
    EXPECT_EQ(NetServerCanBePaused(), c.canBePaused);
    EXPECT_EQ(NetGameCanBePaused(), c.byMe);
    EXPECT_EQ(IsInSteamLobby(), c.canBePaused);
  }
  N().state = "gameRunning";
  EXPECT_TRUE(NetStateRunning());
}

TEST_F(OnlineEnd, ThePauseAndGameOverMenusOfferTheRestartToTheHostOnly) {
  struct Case {
    bool host;
    std::vector<std::string> pause, over;
    const char* info;
  };
  const std::vector<Case> cases = {
      {true, {"Resume", "Restart", "Leave "}, {"Restart", "Leave "},
       "This network game can't be paused by you"},
      {false, {"Resume", "Leave "}, {"Leave "}, "This network game can't be paused by you"},
  };
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    N().isHost = c.host;
    MenuShowOnlinePause();
    Menu* pause = MenuById("menuOnlinePause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Texts(*pause), c.pause);
    EXPECT_EQ(pause->info, c.info);
    EXPECT_TRUE(Item(*pause, "Resume")->focused);

    // The game over hides every panel, the pause screen too.
    N().state = "gameRunning";
    GameEndOnline();
    EXPECT_TRUE(pause->hide);
    Menu* over = MenuById("menuOnlineGameOver");
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->hide);
    EXPECT_EQ(Texts(*over), c.over);
    EXPECT_TRUE(Item(*over, c.over.front())->focused);
    // Only the host's end is the online game's end, and it goes to the peers.
    EXPECT_EQ(N().state, c.host ? "gameOver" : "gameRunning");
    EXPECT_EQ(Cmds(Sent(c.host ? 1 : 0)),
              c.host ? std::vector<std::string>{"game-event"} : std::vector<std::string>{});
    W().Each<Menu>([&](Menu& m) { W().Destroy(&m); });
  }
  // A platform game paused by its host says so.
  Server& steam = *ServerById("steam");
  steam.isConnected = true;
  N().server = 1;
  N().state = "gamePaused";
  MenuShowOnlinePause();
  EXPECT_EQ(MenuById("menuOnlinePause")->info, "Network game is paused by the host");
}

TEST_F(OnlineEnd, TheGameEndsOnceEveryPlayerIsDeadOnTheHostAndOnTheHostsWordElsewhere) {
  Connect(kMe, kMe);
  N().state = "gameRunning";
  std::vector<Player*> players;
  W().Each<Player>([&](Player& p) { players.push_back(&p); });
  players.push_back(Fighter(kPeer));
  for (Player* p : players) p->dead = true;
  players.back()->dead = false;
  N().OnEndStep();
  EXPECT_EQ(MenuById("menuOnlineGameOver"), nullptr) << "one player still lives";
  players.back()->dead = true;
  N().OnEndStep();
  ASSERT_NE(MenuById("menuOnlineGameOver"), nullptr);
  EXPECT_EQ(N().state, "gameOver");
  EXPECT_FALSE(Local().isPlaying);
  N().OnEndStep();
  int menus = 0;
  W().Each<Menu>([&](Menu& m) { menus += m.ID == "menuOnlineGameOver"; });
  EXPECT_EQ(menus, 1) << "it ends once";

  // A peer ends its game when the host says so.
  W().Each<Menu>([&](Menu& m) { W().Destroy(&m); });
  N().isHost = false;
  N().hostId = kHost;
  N().state = "gameRunning";
  Receive(fdtest::From(kHost, {{"cmd", "game-event"}, {"event", "gameOver"}}));
  EXPECT_EQ(N().state, "gameOver");
  Menu* over = MenuById("menuOnlineGameOver");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(Texts(*over), std::vector<std::string>{"Leave "});
}

TEST_F(OnlineEnd, TheHostsRestartClearsTheGameAndTellsThePeers) {
  Connect();
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host);
    N().isHost = host;
    N().isPlaying = true;
    N().game.stats = Json{{kPeer, {{"enemiesKilled", 3}}}};
    Fighter(kPeer);
    ASSERT_GT(W().Count<GameObject>(), 0);
    W().Each<Transition>([&](Transition& t) { W().Destroy(&t); });
    NetworkGameRestart();
    EXPECT_FALSE(N().isPlaying);
    EXPECT_EQ(W().Count<GameObject>(), 0);
    EXPECT_EQ(N().game.stats.empty(), host) << "only the host's stats start again";
    EXPECT_EQ(TransitionTo(), "RoomGame");
    EXPECT_EQ(Sent(1), (std::vector<Json>{{{"cmd", "game-event"}, {"event", "gameRestart"}}}));
  }
}

TEST_F(OnlineEnd, LeavingATcpGameClosesItsSocketAndGoesToTheMainRoom) {
  Connect();
  Local().isPlaying = true;
  N().isHost = true;
  MenuShowOnlineGameOver();
  Button* leave = Item(*MenuById("menuOnlineGameOver"), "Leave ");
  ASSERT_NE(leave, nullptr);
  const int sockets = engine::TcpSocketCount();
  leave->callback(*leave);
  EXPECT_EQ(engine::TcpSocketCount(), sockets - 1);
  EXPECT_EQ(Local().socket, -1);
  EXPECT_FALSE(Local().isConnected);
  EXPECT_FALSE(Local().isPlaying);
  EXPECT_EQ(NetGetServer(), nullptr);
  EXPECT_FALSE(IsOnlineGame());
  EXPECT_EQ(NetGetSocket(), -1);
  EXPECT_EQ(TransitionTo(), "RoomMain");
  // Nothing was said on the way out and no alarm waits.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(N().alarm[10], -1);
  // The dropped socket's late events find no server.
  engine::AsyncEvent ev;
  ev.kind = engine::AsyncKind::Socket;
  ev.id = client_;
  ev.type = "disconnect";
  NetworkEvent(ev);
  EXPECT_EQ(LinesWith("Disconnected: "), 0);
}

// Joining another's game starts it without deleting the joiner's own save, and the joined game
// neither reads nor writes it; leaving heads for the main room, with the save as it was.
TEST_F(OnlineEnd, TheJoinersOwnSaveOutlivesTheJoinedGame) {
  const std::string path = engine::DataPath(kGameSaveFile);
  const std::string mine = R"({"my":"restaurant"})";
  ASSERT_TRUE(engine::FileWriteText(path, mine));
  Connect();
  Receive({{"cmd", "welcome"}, {"hostId", kHost}});
  EXPECT_TRUE(GameSaveHeld());
  EXPECT_EQ(TransitionTo(), "RoomGame");
  EXPECT_FALSE(GameLoad()) << "the joined game starts fresh";
  EXPECT_TRUE(GameSave());
  GameSaveDelete();
  engine::FileWritesFlush();
  EXPECT_EQ(engine::FileReadText(path).value_or(""), mine);
  W().Each<Transition>([&](Transition& t) { W().Destroy(&t); });
  NetworkGameLeave();
  EXPECT_EQ(TransitionTo(), "RoomMain");
  engine::FileWritesFlush();
  EXPECT_EQ(engine::FileReadText(path).value_or(""), mine);
  GameSaveHold(false);  // as the main room's start does
}

TEST_F(OnlineEnd, LeavingALobbySaysByeToTheOthers) {
  const std::uint64_t owner = 76561190000000500ULL;
  JoinLobby(owner, 76561190000000600ULL);
  ASSERT_TRUE(IsInSteamLobby());
  const Json me = NetworkId();
  EXPECT_NE(me, Json(0));
  NetworkGameLeave();
  const auto& sent = store::SentPackets();
  ASSERT_EQ(sent.size(), 2u);
  std::vector<std::uint64_t> to;
  for (const store::SentPacket& p : sent) {
    to.push_back(p.to);
    EXPECT_EQ(engine::JsonFromMsgpack(p.bytes), (Json{{"cmd", "bye"}, {"from", me}}));
  }
  EXPECT_THAT(to, ElementsAre(owner, 76561190000000600ULL));
  EXPECT_EQ(N().alarm[10], 5);
  EXPECT_FALSE(ServerById("steam")->isConnected);
  EXPECT_EQ(NetGetServer(), nullptr);
  EXPECT_EQ(TransitionTo(), "RoomMain");
}

// The platform's lobby is left a few frames after "bye", so the message is out first; a lobby
// joined in between is kept.
TEST_F(OnlineEnd, TheLobbyIsLeftOnceByeHasGoneOut) {
  const std::uint64_t owner = 76561190000000500ULL, other = 76561190000000600ULL;
  for (const bool rejoin : {false, true}) {
    SCOPED_TRACE(rejoin ? "another lobby joined meanwhile" : "left for good");
    JoinLobby(owner, other);
    store::Pump();
    engine::Async().TakeAll();  // the join was made by hand above
    N().lobbyReady = true;
    const std::uint64_t left = store::CurrentLobby();
    ASSERT_NE(left, 0u);
    NetworkGameLeave();
    ASSERT_EQ(store::SentPackets().size(), 2u) << "bye to both others";
    Steps(4);
    EXPECT_EQ(store::CurrentLobby(), left) << "still in it while bye is on its way";
    std::uint64_t kept = 0;
    if (rejoin) {
      JoinLobby(other, owner);
      store::Pump();
      engine::Async().TakeAll();
      kept = store::CurrentLobby();
      ASSERT_NE(kept, left);
    }
    Steps(1);
    EXPECT_EQ(N().alarm[10], -1);
    EXPECT_EQ(store::CurrentLobby(), kept);
    EXPECT_EQ(N().lobbyReady, rejoin);
    store::Reset();
  }
}

}  // namespace
