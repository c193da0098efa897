// The earlier game's side-view test room through the real executable: --room takes the run
// there after the splash, where a fighter, an enemy and a pet fight it out and the dump shows
// the strike, the hit, the felled enemy and the picked-up coin.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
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

namespace {

// The restaurant's opening curtain (teal, from both sides) is the restaurant's: the fight room
// starts without it.
TEST_F(HeadlessRunner, TheFightTestRoomOpensWithoutTheRestaurantsCurtain) {
  ASSERT_EQ(Run("--headless --release 6 --frames 12 --room RoomFightTest --screenshot 3:" +
                P("first.png") + " --screenshot 10:" + P("early.png")),
            0)
      << err_;
  for (const char* name : {"first.png", "early.png"}) {
    SCOPED_TRACE(name);
    SDL_Surface* loaded = IMG_Load((dir_ / name).string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // The curtain's colour, RGB 95, 188, 211, down the outer columns.
    int teal = 0, seen = 0;
    for (int x : {2, shot->w - 3}) {
      for (int y = 0; y < shot->h; y += 8) {
        const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        ++seen;
        if (std::abs(p[0] - 95) <= 3 && std::abs(p[1] - 188) <= 3 && std::abs(p[2] - 211) <= 3)
          ++teal;
      }
    }
    SDL_FreeSurface(shot);
    EXPECT_LT(teal * 10, seen) << teal << " of " << seen << " edge pixels are the curtain's";
  }
}

}  // namespace
