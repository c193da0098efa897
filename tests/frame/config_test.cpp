// Start-up: creation order, the release-0 window, the initialisation chain, the per-frame
// duties of the configuration object and its keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/writer.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "frame/camera.h"
#include "frame/settings.h"
#include "frame/strings.h"
#include "kitchen/shadows.h"
#include "tests/frame/game_fixture.h"

namespace {

using ::testing::ElementsAre;

class ConfigStart : public fdtest::GameTest {};

TEST_F(ConfigStart, LongLivedObjectsAreMadeInOrderBeforeTheReleaseIsSet) {
  GameInstall();
  W().Start();
  std::vector<std::string> kinds;
  for (engine::Instance* i : W().AllInstances()) kinds.push_back(i->Kind().name);
  EXPECT_THAT(kinds, ElementsAre("Config", "Misc", "Camera", "Game", "Shadows", "Network"));
  EXPECT_EQ(C().release, 6);
  EXPECT_TRUE(C().fakeMobile);
  // Made while the release was still 0: the touch branch was not taken.
  EXPECT_EQ(G().defaultScheme[0], 0);
  EXPECT_FALSE(GetCamera()->pauseCorner);
  EXPECT_EQ(C().defaultScheme, 7);
  EXPECT_EQ(C().inventories.size(), 4u);
  EXPECT_EQ(C().inventories[0]["char"], "pig");
  EXPECT_EQ(C().inventories[2]["head"], "cookHat");
}

TEST_F(ConfigStart, SplashLastsOneFrameThenAGameRuns) {
  GameInstall();
  W().Start();
  EXPECT_EQ(W().RoomName(), "RoomSplash");
  EXPECT_TRUE(C().initialized);
  Steps(1);
  EXPECT_EQ(W().RoomName(), "RoomGame");
  EXPECT_EQ(G().state, "gameRunning");
  EXPECT_EQ(G().context, 2);
  EXPECT_FALSE(G().isPlaying);
  ASSERT_EQ(G().xpLevels.size(), 30u);
  EXPECT_THAT(std::vector<double>(G().xpLevels.begin(), G().xpLevels.begin() + 8),
              ElementsAre(0, 50, 152, 290, 460, 657, 880, 1125));
  EXPECT_EQ(G().xpLevels[29], 10935);
  // Everything made by Config survived the room change.
  EXPECT_EQ(W().Count<Config>(), 1);
  EXPECT_EQ(W().Count<Shadows>(), 1);
  EXPECT_TRUE(GetShadows()->isGameRunning);
}

TEST_F(ConfigStart, TheChainRestoresTheDataFileOverTheDefaults) {
  WriteData(R"({"version":1,"cfg":{"cfgMusicLevel":0,"cfgPerformance":true,"cfgLanguage":"en",
    "cfgSoundLevel":"loud"},"stats":{"total":{"ordersCompleted":12,"oldKey":5},
    "best":{"timePlayed":99}},"unlocks":{"santaHat":1}})");
  Boot(3);
  EXPECT_EQ(C().cfg["cfgMusicLevel"], 0);        // a default key: restored
  EXPECT_FALSE(C().cfg.contains("cfgPerformance"));  // no default: not kept
  EXPECT_FALSE(C().performance);
  EXPECT_EQ(C().cfg["cfgSoundLevel"], 0.6);       // wrong type: default kept
  EXPECT_EQ(C().statsTotal["ordersCompleted"], 12);
  EXPECT_FALSE(C().statsTotal.contains("oldKey"));
  EXPECT_EQ(C().statsTotal["zonesPurchased"], 0);
  EXPECT_EQ(C().statsBest["timePlayed"], 99);
  EXPECT_EQ(C().unlocks["santaHat"], 1);
  EXPECT_EQ(C().unlocks["cookHat"], 1);  // unlocked after the load
  // Inventories of a file without them: every slot "itemNone".
  EXPECT_EQ(C().inventories[1]["head"], "itemNone");
}

TEST_F(ConfigStart, TheWindowSettingsAreKeptOnceChosen) {
  struct Case {
    const char* file;
    bool vsyncKept;
    bool fullscreenKept;
  };
  const Case cases[] = {
      {R"({"cfg":{"cfgVsync":false,"cfgFullscreen":true}})", true, true},
      {R"({"cfg":{"cfgVsync":1}})", true, false},
      {R"({"cfg":{"cfgVsync":"on","cfgFullscreen":null}})", false, false},
      {R"({"cfg":{}})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::ResetWorld();
    CacheClear();
    engine::FileWritesFlush();  // the last boot's save lands before the next file is written
    WriteData(c.file);
    Boot(3);
    const auto file = *engine::JsonParse(c.file);
    EXPECT_EQ(C().cfg.contains("cfgVsync"), c.vsyncKept);
    if (c.vsyncKept) {
      EXPECT_EQ(C().cfg["cfgVsync"], file["cfg"]["cfgVsync"]);
    }
    EXPECT_EQ(C().cfg.contains("cfgFullscreen"), c.fullscreenKept);
    if (c.fullscreenKept) {
      EXPECT_EQ(C().cfg["cfgFullscreen"], true);
    }
  }
}

TEST_F(ConfigStart, EnteringTheGameRoomAgainSkipsTheChainButRestartsTheGame) {
  Boot(3);
  C().cfg["cfgScreenShake"] = false;  // not saved: a second load would undo it
  WriteData(R"({"cfg":{"cfgScreenShake":true}})");
  GamePause();
  ASSERT_EQ(G().state, "gamePaused");
  C().inputDelay = 0;
  W().RestartRoom();
  Steps(1);
  EXPECT_EQ(C().inputDelay, 10);
  EXPECT_EQ(C().cfg["cfgScreenShake"], false);
  EXPECT_EQ(G().state, "gameRunning");
}

TEST_F(ConfigStart, InterfaceControlsWaitTenBeginSteps) {
  Boot(1);  // the game room has just started
  EXPECT_EQ(C().inputDelay, 10);
  Steps(9);
  EXPECT_EQ(C().inputDelay, 1);
  Steps(1);
  EXPECT_EQ(C().inputDelay, 0);  // the next begin step runs the controls
  Steps(5);
  EXPECT_EQ(C().inputDelay, 0);
}

TEST_F(ConfigStart, SettingChangesInOneFrameGiveOneWriteAtTheNextBeginStep) {
  Boot(3);
  engine::FileDelete(DataFile());
  CfgSet("cfgMusicLevel", 0.5, true);
  CfgSet("cfgSoundLevel", 0.2, true);
  EXPECT_TRUE(C().saveNeeded);
  EXPECT_FALSE(engine::FileExists(DataFile()));
  Steps(1);
  EXPECT_FALSE(C().saveNeeded);
  auto saved = engine::JsonLoadFile(DataFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["cfg"]["cfgMusicLevel"], 0.5);
  EXPECT_EQ((*saved)["cfg"]["cfgSoundLevel"], 0.2);

  // Cfg with a value asks for no save.
  Cfg("cfgMusicLevel", 0.1);
  EXPECT_FALSE(C().saveNeeded);
}

TEST_F(ConfigStart, AFailedDataFileWriteStaysPendingAndIsRetried) {
  Boot(3);
  engine::FileDelete(DataFile());
  // The failure is meant for the data file, not for a write the boot left pending; a long retry
  // delay keeps the writer from retrying on its own while the test looks.
  engine::FileWritesFlush();
  engine::FileWritesSetRetryDelay(std::chrono::seconds(30));
  const long doneBefore = engine::FileWritesDone();
  CfgSet("cfgMusicLevel", 0.25, true);
  engine::FilesFailNextWrites(1);
  Steps(1);
  EXPECT_FALSE(C().saveNeeded) << "handed to the writer, which owns the retry";
  // Only the retry (forced here by a flush) brings the file to disk, with the newest value. A
  // flush that comes while the failing try still runs waits for that try; the next one retries.
  EXPECT_TRUE(engine::FileWritesFlush() || engine::FileWritesFlush());
  EXPECT_GT(engine::FileWritesDone(), doneBefore);
  auto saved = engine::JsonLoadFile(DataFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["cfg"]["cfgMusicLevel"], 0.25);
  EXPECT_FALSE(C().saveNeeded);
  engine::FileWritesSetRetryDelay(std::chrono::milliseconds(250));
}

TEST_F(ConfigStart, EscapePausesAndResumesAndMTogglesMusic) {
  Boot(3);
  C().OnKeyPress(SDLK_ESCAPE);
  EXPECT_EQ(G().state, "gamePaused");
  C().OnKeyPress(SDLK_BACKSPACE);  // release 6 resumes at once
  EXPECT_EQ(G().state, "gameRunning");
  C().cfg["cfgMusicLevel"] = 0.8;
  C().OnKeyPress(SDLK_m);
  EXPECT_EQ(C().cfg["cfgMusicLevel"], 0);
  EXPECT_EQ(C().cfg["cfgMusicPrevious"], 0.8);
  C().OnKeyPress(SDLK_m);
  EXPECT_EQ(C().cfg["cfgMusicLevel"], 0.8);
  C().OnKeyPress(SDLK_n);
  EXPECT_EQ(C().cfg["cfgSoundLevel"], 0);
  EXPECT_TRUE(C().saveNeeded);
}

TEST_F(ConfigStart, AlarmElevenEndsTheApplication) {
  Boot(2);
  C().alarm[11] = 1;
  Steps(1);
  EXPECT_TRUE(W().EndRequested());
}

}  // namespace

namespace {

class ConfigAsync : public fdtest::GameTest {
 protected:
  void TearDown() override {
    engine::SetLogSink(nullptr);
    GameTest::TearDown();
  }
};

TEST_F(ConfigAsync, NetworkRepliesGoToTheTranslationThatAskedForThem) {
  Boot(2);
  std::vector<std::string> lines;
  engine::SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  C().reqStringKeys = 5;
  C().languages = Json::array({Json{{"ID", "de"}, {"request", 9}}});
  auto reply = [](int id, int status, const char* text) {
    engine::AsyncEvent ev;
    ev.kind = engine::AsyncKind::Http;
    ev.id = id;
    ev.status = status;
    ev.httpStatus = status == 0 ? 200 : 0;
    ev.text = text;
    return ev;
  };
  std::vector<engine::AsyncEvent> events{reply(5, 0, "keys"), reply(9, 0, "hallo"),
                                         reply(9, -1, "failed"), reply(5, 0, ""),
                                         reply(77, 0, "stray")};
  W().DeliverAsync(events);
  std::vector<std::string> routed;
  for (const std::string& l : lines)
    if (l.rfind("Translation", 0) == 0) routed.push_back(l);
  EXPECT_THAT(routed, ElementsAre("TranslationParseKeyData: 4 bytes", "TranslationParse: de, 5 bytes"));
}

}  // namespace

namespace {

TEST_F(ConfigStart, StringsResolveAfterStartUp) {
  Boot(2);
  ASSERT_TRUE(C().strings.is_object());
  EXPECT_FALSE(C().strings.empty());
  EXPECT_EQ(_s("no_such_key_anywhere"), "no_such_key_anywhere");
}

}  // namespace
