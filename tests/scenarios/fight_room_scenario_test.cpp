// The earlier game's side-view test room through the real executable: --room takes the run
// there after the splash, where a fighter, an enemy and a pet fight it out and the dump shows
// the strike, the hit, the felled enemy and the picked-up coin.
#include <gtest/gtest.h>

#include <string>

#include "legacy/test_room.h"
#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::ReadDump;

TEST_F(HeadlessRunner, TheFightTestRoomRunsItsScriptAndDumpsTheResults) {
  const int frames = kFightFellFrame + 60;
  ASSERT_EQ(Run("--headless --frames " + std::to_string(frames) + " --room RoomFightTest" +
                " --dump-state " + P("fight.json")),
            0)
      << err_;
  const auto dump = ReadDump(dir_ / "fight.json");
  EXPECT_EQ(dump["room"], "RoomFightTest");
  const auto* run = FindInstance(dump, "FightTestRun");
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE((*run)["strike"]["hiveBatted"]);
  EXPECT_EQ((*run)["hit"]["fighterHp"], 99);
  EXPECT_TRUE((*run)["fell"]["enemyFelled"]);
  EXPECT_EQ((*run)["drop"]["coinsDropped"], 1);
  EXPECT_TRUE((*run)["drop"]["coinPicked"]);
  EXPECT_GE((*run)["petShots"].get<int>(), 1);
  EXPECT_NE(FindInstance(dump, "Player"), nullptr);
  EXPECT_NE(FindInstance(dump, "Follower"), nullptr);
  EXPECT_EQ(FindInstance(dump, "FollowerBase"), nullptr) << "the enemy fell";
  // None of the restaurant: the splash went straight here.
  for (const char* kind : {"GuestControl", "PlayerFighter", "Station", "Zone"})
    EXPECT_EQ(FindInstance(dump, kind), nullptr) << kind;
}

}  // namespace
