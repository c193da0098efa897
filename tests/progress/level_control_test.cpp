// The level controller: what its first alarm lays out for a fresh game, a restart with stocks
// and a restored save; the hold until the first input; the level table.
#include "progress/level_control.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "characters/chef.h"
#include "customers/guest.h"
#include "customers/services.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/game_save.h"
#include "frame/game_start.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "tests/frame/game_fixture.h"

namespace {

// Boots a game, steps it until the level controller's first alarm has run, and checks what that
// alarm left in the world, the game state and the controller. Start boots and waits for `started`;
// after a restart StepUntilStarted alone waits for the new controller. LC() looks the controller
// up again on each call, so the checks follow one that a restart replaced. Guests and
// TeasedTableZone scan the world for objects to compare.
class LevelControlTest : public fdtest::GameTest {
 protected:
  void TearDown() override {
    // The last test installs a sink that writes into one of its locals. Dropping it here, before
    // the base teardown and also after an early ASSERT return, keeps later log lines away from a
    // vector that is gone.
    engine::SetLogSink(nullptr);
    GameTest::TearDown();
  }
  // Boots until the controller's first alarm has run.
  void Start() {
    Boot(3);
    StepUntilStarted();
  }
  void StepUntilStarted() {
    // The controller may not exist yet, so the null check comes before `started`; the cap of 100
    // steps turns a start that never comes into a failure instead of a hang.
    for (int i = 0; i < 100 && !(GetLevelControl() && GetLevelControl()->started); ++i) Steps(1);
    ASSERT_NE(GetLevelControl(), nullptr);
    ASSERT_TRUE(GetLevelControl()->started);
  }
  void Relaunch() {
    engine::ResetWorld();
    CacheClear();
    engine::Async().TakeAll();
    Start();
  }
  LevelControl& LC() { return *GetLevelControl(); }
  static std::vector<Guest*> Guests(int goalIndex) {
    std::vector<Guest*> out;
    engine::GetWorld().Each<Guest>([&](Guest& g) {
      if (g.goalIndex == goalIndex) out.push_back(&g);
    });
    return out;
  }
  static Zone* TeasedTableZone() {
    Zone* found = nullptr;
    engine::GetWorld().Each<Zone>([&](Zone& z) {
      if (!found && z.isTease && z.targetId == "guestTable") found = &z;
    });
    return found;
  }
};

TEST_F(LevelControlTest, AFreshGameLaysOutTheForestWithEntranceAndTeaseCustomers) {
  Start();
  EXPECT_FALSE(LC().loaded);
  EXPECT_TRUE(LC().firstLevelHold);
  EXPECT_TRUE(LevelControlOnHold());
  ASSERT_TRUE(LC().level.has_value());
  EXPECT_EQ(LC().level->ID, "desert") << "the start-up chain's level";
  EXPECT_FALSE(LC().coopOffered) << "never on the very first play";
  // Map and level are separate ids: the map is forest while the level is desert, and the level
  // table has no forest entry.
  EXPECT_EQ(G().mapId, "forest");
  EXPECT_GT(W().Count<Station>(), 0);
  ASSERT_NE(W().First<Player>(), nullptr);

  // Two at the entrance, two beside the first table's teased zone, waiting for it.
  EXPECT_EQ(W().Count<Guest>(), 4);
  EXPECT_EQ(LC().teaseGuests, 2);
  const Zone* zone = TeasedTableZone();
  ASSERT_NE(zone, nullptr);
  const std::vector<Guest*> tease = Guests(7);
  ASSERT_EQ(tease.size(), 2u);
  // The offsets are from the zone's own position: a zone at (1000, 1000) puts one guest at (1350,
  // 900) and the other at (800, 1250).
  EXPECT_DOUBLE_EQ(tease[0]->spawnx, zone->x + 350);
  EXPECT_DOUBLE_EQ(tease[0]->spawny, zone->y - 100);
  EXPECT_DOUBLE_EQ(tease[1]->spawnx, zone->x - 200);
  EXPECT_DOUBLE_EQ(tease[1]->spawny, zone->y + 250);

  const Json dump = [&] {
    Json j = Json::object();
    LC().DumpFields(j);
    return j;
  }();
  EXPECT_EQ(dump["level"], "desert");
  EXPECT_EQ(dump["firstLevelHold"], true);
  EXPECT_EQ(dump["loaded"], false);
  EXPECT_EQ(dump["teaseGuests"], 2);
}

TEST_F(LevelControlTest, TheFirstInputEndsTheHoldAndPlayStartsTheStepAfter) {
  Start();
  Steps(20);
  EXPECT_TRUE(LevelControlOnHold()) << "nothing ends the hold without input";
  EXPECT_FALSE(G().isPlaying);
  const double plays = StatRun("plays");
  // The key goes down again in each pass, and the loop stops at the step that ends the hold, so
  // isPlaying and the play count are checked for that very step.
  for (int i = 0; i < 30 && LevelControlOnHold(); ++i) {
    engine::input::BeginFrame();
    engine::input::InjectKey(SDLK_LEFT, true);
    Steps(1);
  }
  engine::input::BeginFrame();
  engine::input::InjectKey(SDLK_LEFT, false);
  EXPECT_FALSE(LevelControlOnHold());
  EXPECT_TRUE(G().isPlaying);
  EXPECT_EQ(StatRun("plays"), plays + 1);
  Steps(1);
  EXPECT_FALSE(LC().startInNextStep) << "reported and cleared in the next begin step";
  Steps(5);
  EXPECT_FALSE(LevelControlOnHold()) << "never back on hold";
}

TEST_F(LevelControlTest, NoControllerMeansNoHold) {
  EXPECT_FALSE(LevelControlOnHold()) << "before the game room";
  Start();
  EXPECT_TRUE(LevelControlOnHold());
  W().Destroy(GetLevelControl());
  Steps(1);
  EXPECT_EQ(GetLevelControl(), nullptr);
  EXPECT_FALSE(LevelControlOnHold());
}

TEST_F(LevelControlTest, TheLostCountdownEndsTheGameOnlyWhenItRunsOut) {
  Start();
  // A count of 3 leaves two steps in gameRunning; the third brings it to 0 and ends the game.
  LC().endGameIn = 3;
  Steps(2);
  EXPECT_EQ(G().state, "gameRunning");
  Steps(1);
  EXPECT_EQ(G().state, "gameOver");
  EXPECT_EQ(LC().endGameIn, 0);
}

TEST_F(LevelControlTest, ARestartWithStocksPaysTheBonusOnceAndOffersTheUpgrades) {
  struct Case {
    double coins;
    int stocks;
  };
  for (const Case c : {Case{650, 2}, Case{0, 0}}) {
    const std::string name = std::to_string(static_cast<int>(c.coins)) + " coins";
    // The framework has already run SetUp, so each case tears that down first and builds its own;
    // the last SetUp is matched by the framework's TearDown.
    TearDown();
    SetUp();
    Start();
    CoinsChange(c.coins);
    GameRestartConfirmed();
    // The restart rebuilds the room: a new controller runs its first alarm.
    for (int i = 0; i < 5 && GetLevelControl() && GetLevelControl()->started; ++i) Steps(1);
    // The loop above waits for the old controller to go. Its `started` is still true, so without
    // that wait this call could return at once and the checks would read the controller from
    // before the restart.
    StepUntilStarted();
    EXPECT_FALSE(LC().loaded) << name << ": the restart deleted the save";
    EXPECT_EQ(GameStat("stocks"), c.stocks) << name;
    EXPECT_EQ(G().stockBonus, 0) << name;
    EXPECT_EQ(LC().teaseGuests, 2) << name << ": a fresh forest all the same";
    if (c.stocks > 0) {
      EXPECT_FALSE(LC().coopOffered) << name << ": not over the upgrade choice";
      EXPECT_FALSE(G().justRestarted) << name;
      EXPECT_GT(G().alarm[1], 0) << name;
      EXPECT_LE(G().alarm[1], 45) << name;
    } else {
      EXPECT_TRUE(LC().coopOffered) << name << ": no longer the very first play";
      EXPECT_TRUE(G().justRestarted) << name;
    }
    // Sixty steps go past the upper bound of 45 checked on alarm[1], so a bonus paid a second time
    // by then would show in the stocks.
    Steps(60);
    EXPECT_EQ(GameStat("stocks"), c.stocks) << name << ": paid once";
    EXPECT_FALSE(G().justRestarted && c.stocks > 0) << name;
  }
}

TEST_F(LevelControlTest, ALoadedGameGetsNoTeaseCustomersNorStockBonus) {
  Start();
  GameStatSet("stocks", 3);
  ASSERT_TRUE(GameSave());
  const int stations = W().Count<Station>();

  // The relaunch carries a pending bonus into the controller's alarm: a save must ignore it.
  engine::ResetWorld();
  CacheClear();
  engine::Async().TakeAll();
  Boot(1);
  ASSERT_NE(GetGame(), nullptr);
  // Start() would run the alarm before the bonus could be set, so boot and wait are split here.
  // The values tell the outcomes apart: the save holds 3 stocks, and paying the 5 would give 8.
  G().stockBonus = 5;
  StepUntilStarted();
  EXPECT_TRUE(LC().loaded);
  EXPECT_EQ(LC().teaseGuests, 0);
  EXPECT_TRUE(Guests(7).empty());
  EXPECT_EQ(W().Count<Station>(), stations);
  EXPECT_EQ(GameStat("stocks"), 3);
  EXPECT_EQ(G().stockBonus, 5) << "left alone";
  EXPECT_TRUE(LC().firstLevelHold);
}

TEST_F(LevelControlTest, LevelsPickTheFloorTileAndUnknownIdsChangeNothing) {
  std::vector<std::string> log;
  engine::SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  Start();
  ASSERT_TRUE(C().levels.is_array());
  ASSERT_EQ(C().levels.size(), 2u);
  EXPECT_EQ(C().levels[0]["ID"], "desert");
  EXPECT_EQ(C().levels[1]["ID"], "dungeon");
  struct Case {
    const char* id;
    const char* bgSprite;
  };
  for (const Case c : {Case{"desert", "sprite_bg_desert"}, Case{"dungeon", "sprite_fg_test"}}) {
    const std::optional<Level> l = LevelById(c.id);
    ASSERT_TRUE(l.has_value()) << c.id;
    EXPECT_EQ(l->bgSprite, c.bgSprite) << c.id;
    EXPECT_EQ(l->iconSprite, "sprite_fg_test") << c.id;
    EXPECT_TRUE(l->basicEnemies.empty() && l->teaseEnemies.empty()) << c.id;
  }
  EXPECT_FALSE(LevelById("forest").has_value()) << "the map is not a level";

  Camera& cam = *GetCamera();
  // The camera reference is kept across both level calls: a known level changes the tile of that
  // same camera, while an unknown id leaves level, id and tile size as they were and is named in
  // the log.
  GameSetLevel("dungeon");
  EXPECT_EQ(G().levelId, "dungeon");
  EXPECT_EQ(LC().level->ID, "dungeon");
  EXPECT_EQ(cam.bgTile, engine::gfx::SpriteFind("sprite_fg_test"));
  EXPECT_EQ(cam.tileSize, 128);

  GameSetLevel("moon");
  EXPECT_EQ(G().levelId, "dungeon");
  EXPECT_EQ(LC().level->ID, "dungeon");
  EXPECT_EQ(cam.tileSize, 128);
  bool logged = false;
  for (const std::string& l : log) logged = logged || l.find("moon") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
