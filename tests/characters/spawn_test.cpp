// The game start: the level controller spawns player 0's chef with its tracker one frame later,
// starts the level with a hop, and the character pass runs once a frame.
#include "characters/spawn.h"

#include <gmock/gmock.h>

#include "characters/chef.h"
#include "characters/track_ball.h"
#include "progress/level_control.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "tests/frame/game_fixture.h"

namespace {

using fdtest::GameTest;

// Boots the real game and checks the chef that it spawns: where it stands, which slot and tracker
// it gets, and how often it is updated. The tests reach the chef through GameGetPlayer, which
// gives a plain instance that they cast to the fighter type. After booting they drive it with
// single frames, direct calls to the character pass, or a pause. Spawning works on player slots,
// so a filled slot keeps its chef.
int ChefCount() { return engine::GetWorld().Count<Player>(); }

TEST_F(GameTest, GameStartSpawnsOneChefInTheMiddleWithItsTracker) {
  Boot(4);
  ASSERT_EQ(W().RoomName(), "RoomGame");
  ASSERT_NE(GetLevelControl(), nullptr);
  EXPECT_TRUE(GetLevelControl()->firstLevelHold);
  ASSERT_EQ(ChefCount(), 1);
  auto* chef = static_cast<PlayerFighter*>(GameGetPlayer(0));
  ASSERT_NE(chef, nullptr);
  EXPECT_TRUE(G().player[0] == chef);
  const Camera* cam = GetCamera();
  EXPECT_EQ(chef->basex, cam->gameRight * 0.5);
  EXPECT_EQ(chef->basey, cam->gameBottom * 0.5);
  EXPECT_EQ(chef->controls, G().defaultScheme[0]);
  EXPECT_TRUE(chef->isGameRunning);
  EXPECT_TRUE(chef->kb) << "the level starts with a hop and a spin";
  // The sum is enough if only one of the two, roll or height, has started to grow by this frame.
  EXPECT_GT(chef->kbRoll + chef->altitude, 0);
  ASSERT_TRUE(chef->tracker);
  auto* tracker = static_cast<TrackBall*>(chef->tracker.Get());
  EXPECT_TRUE(tracker->track == chef);
  EXPECT_EQ(chef->x, chef->basex) << "the character pass placed the drawn position";
}

TEST_F(GameTest, SpawningAgainKeepsTheFirstChefAndItsOneTracker) {
  Boot(4);
  ASSERT_EQ(ChefCount(), 1);
  engine::Instance* first = GameGetPlayer(0);
  // Slot 0 is already taken, so asking for one player adds nobody.
  SpawnPlayers(1);
  EXPECT_EQ(ChefCount(), 1);
  SpawnPlayers(3);  // two slots: two chefs at most
  EXPECT_EQ(ChefCount(), 2);
  EXPECT_EQ(GameGetPlayer(0), first);
  // There are two chefs now but still one tracker, so the second spawn added none.
  EXPECT_EQ(W().Count<TrackBall>(), 1);
}

TEST_F(GameTest, CharacterPassRunsOncePerFrame) {
  Boot(4);
  auto* chef = static_cast<PlayerFighter*>(GameGetPlayer(0));
  ASSERT_NE(chef, nullptr);
  // Ends the starting hop, so that only the altitude and speed set below move the chef.
  chef->kb = false;
  chef->kbRoll = 0;
  chef->isMidAir = true;
  chef->altitude = 0;
  chef->altSpeed = 10;
  Steps(1);
  // 0 + 10 gives 10; a second pass in the same frame would already show 19.6.
  EXPECT_EQ(chef->altitude, 10) << "one altitude update per frame";
  // The ground layer running the pass first leaves nothing for the level controller to do.
  CharsEndStep();
  // The first pass lowered the speed by 0.4, so this one adds 9.6 to the 10.
  EXPECT_NEAR(chef->altitude, 19.6, 1e-9);
  CharsEndStepOncePerFrame();
  EXPECT_NEAR(chef->altitude, 19.6, 1e-9) << "already run this frame";
}

TEST_F(GameTest, PauseStopsTheChefsAndTheDumpShowsThem) {
  Boot(4);
  auto* chef = static_cast<PlayerFighter*>(GameGetPlayer(0));
  ASSERT_NE(chef, nullptr);
  GamePauseSilent();
  EXPECT_FALSE(chef->isGameRunning);
  // A target speed is set while paused, so a chef that was still being updated would pick up speed
  // in the two frames.
  chef->mSpeedTarget = 8;
  Steps(2);
  EXPECT_EQ(chef->mSpeed, 0);
  GameUnpause(true);
  EXPECT_TRUE(chef->isGameRunning);
  const Json dump = W().Dump();
  bool found = false;
  for (const Json& rec : dump["instances"]) {
    if (rec.value("kind", "") != "PlayerFighter") continue;
    found = true;
    // A key may sit in the record itself or in its "fields" object; either place counts.
    for (const char* key : {"basex", "basey", "mSpeed", "isPlaying", "index"})
      EXPECT_TRUE(rec.contains(key) || rec.value("fields", Json::object()).contains(key)) << key;
  }
  // Without this the test would pass on a dump that holds no chef, as the loop would check
  // nothing.
  EXPECT_TRUE(found);
}

}  // namespace
