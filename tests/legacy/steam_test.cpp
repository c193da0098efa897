// The store-platform path: the lobby events on the in-memory platform, the lobby limit, and
// packets sent to every other member.
#include <gmock/gmock.h>

#include "legacy/steam.h"
#include "tests/legacy/net_fixture.h"
#include "ui/info_bar.h"

namespace {

namespace store = engine::store;

class Steam : public fdtest::NetTest {
 protected:
  // The base fixture comes up first and the platform is then set up as running, so a test that
  // wants it down calls store::SetUp(false) itself.
  void SetUp() override {
    NetTest::SetUp();
    store::SetUp(true);
  }
  // Pumps the platform, empties the engine's async queue and hands that batch to the world. What a
  // handler queues while the batch is being delivered is not in evs and needs another call.
  void Deliver() {
    store::Pump();
    std::vector<engine::AsyncEvent> evs = engine::Async().TakeAll();
    W().DeliverAsync(evs);
  }
  // Hidden bars are skipped, so a bar on its way out does not count as a shown text.
  std::vector<std::string> BarTexts() {
    std::vector<std::string> out;
    W().Each<InfoBar>([&](InfoBar& b) {
      if (!b.hide) out.push_back(b.text);
    });
    return out;
  }
};

TEST_F(Steam, TheLocalUserIdIsNeverZero) {
  EXPECT_NE(store::LocalUserId(), 0u);
  // Setting the id to 0 must still read back as non-zero, and the peer's own id and the server's
  // network id must both agree with whatever is read.
  store::SetLocalUser(0);
  EXPECT_NE(store::LocalUserId(), 0u);
  EXPECT_EQ(N().steamId, store::LocalUserId());
  EXPECT_EQ(NetworkId(ServerById("steam")), Json(store::LocalUserId()));
}

TEST_F(Steam, TheLobbyEventTable) {
  const std::uint64_t me = store::LocalUserId();
  const std::uint64_t owner = 76561190000000500ULL;
  const std::uint64_t lobby = store::AddLobby(owner, {owner});
  struct Case {
    const char* event;
    std::uint64_t lobby;
    std::vector<std::string> bars;
    bool joined;
  };
  // The rows share one platform and run in order. The last row expects joined although its own
  // event does nothing, because the lobby entered in the second row is still the current one.
  const std::vector<Case> cases = {
      {"lobby_list", 0, {"Lobby list requested"}, false},
      {"lobby_join_requested", lobby, {"Lobby join requested"}, true},
      {"something_else", 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Bars left by the row before would otherwise show up in this row's texts.
    W().Each<InfoBar>([&](InfoBar& b) { W().Destroy(&b); });
    store::ScriptEvent(c.event, c.lobby);
    Deliver();
    EXPECT_EQ(BarTexts(), c.bars);
    EXPECT_EQ(store::CurrentLobby() == lobby, c.joined);
    EXPECT_EQ(LinesWith(std::string("STEAM EVENT: ") + c.event), 1);
  }
  // The join answers with "lobby_joined": the peer follows the owner on the platform path.
  Deliver();
  EXPECT_EQ(LinesWith("STEAM EVENT: lobby_joined"), 1);
  EXPECT_TRUE(N().useSteam);
  EXPECT_TRUE(N().lobbyReady);
  EXPECT_FALSE(N().isHost);
  // A guest keeps its own id and takes the lobby owner's as host id, and the owner alone is listed
  // as played with.
  EXPECT_EQ(N().hostId, Json(owner));
  EXPECT_EQ(N().ID, Json(me));
  EXPECT_TRUE(IsConnected());
  EXPECT_THAT(store::PlayedWith(), ::testing::ElementsAre(owner));
}

TEST_F(Steam, HostingMakesALobbyWithItsDataAndTheCreatorIsHost) {
  ServerConnect(*ServerById("steam"));
  EXPECT_TRUE(IsConnected());
  Deliver();
  EXPECT_EQ(LinesWith("STEAM EVENT: lobby_created"), 1);
  EXPECT_TRUE(N().isHost);
  EXPECT_EQ(N().hostId, Json(store::LocalUserId()));
  EXPECT_EQ(store::LobbyData("game"), "Grunthaven");
  EXPECT_EQ(store::LobbyData("title"), "Wembles will die");

  // Messages go to every member but this one, in member order.
  for (std::uint64_t m = 1; m <= 12; ++m) store::AddMember(76561190000001000ULL + m);
  // The creator plus twelve added members would make 13, so the count must stop at the limit.
  EXPECT_EQ(store::LobbyMemberCount(), store::kLobbyMaxMembers);
  NetSend(Json{{"cmd", "game-event"}, {"event", "gameRunning"}});
  const auto& sent = store::SentPackets();
  // Nine packets and the sender make ten members. The first packet goes to the first member added,
  // since the creator ahead of it is skipped.
  ASSERT_EQ(sent.size(), 9u);
  EXPECT_EQ(sent[0].to, 76561190000001001ULL);
  for (const auto& p : sent) EXPECT_NE(p.to, store::LocalUserId());
}

TEST_F(Steam, APlatformThatIsNotUpFailsTheServer) {
  store::SetUp(false);
  ServerConnect(*ServerById("steam"));
  EXPECT_TRUE(ServerById("steam")->isFailed);
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(BarTexts(), std::vector<std::string>{"Unable to connect..."});
  // A lobby that cannot be made leaves the peer connected with no game.
  store::SetUp(true);
  // Here the platform is up and only the lobby fails, so the connection holds while lobbyReady
  // stays false. In the first half the server itself is marked failed.
  store::SetFailLobbyCreate(true);
  ServerConnect(*ServerById("steam"));
  Deliver();
  EXPECT_TRUE(IsConnected());
  EXPECT_FALSE(N().lobbyReady);
}

TEST_F(Steam, PlatformStats) {
  SteamStatCreate("kills", "STAT_KILLS");
  // The external name is stored without its STAT_ prefix, so STAT_KILLS becomes KILLS, and that is
  // the name the store calls below use.
  EXPECT_EQ(SteamStats()["kills"], (Json{{"itemId", "kills"}, {"external", "KILLS"}}));
  EXPECT_EQ(SteamStatByKey("kills"), 0);
  store::SetStat("KILLS", 3);
  store::UploadScore("best", 120);
  EXPECT_EQ(*store::Stat("KILLS"), 3);
  ASSERT_EQ(store::UploadedScores().size(), 1u);
  EXPECT_EQ(store::UploadedScores()[0].score, 120);
}

}  // namespace
