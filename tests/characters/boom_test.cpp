// The mine burst: its rings of smaller bursts, generation by generation, the shake and the bang,
// the smoke it ends as, and the pause that holds it.
#include "characters/boom.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frame/camera.h"
#include "tests/frame/game_fixture.h"

namespace {

// Sets off mine bursts with MakeBoom in a booted game and steps the world until they have died
// out. One test follows the number of live bursts and the root's path from hidden to blast to
// smoke. The other stops the game state midway and checks that nothing moves until it runs again.
// A burst has to be gone before the next case starts, because the count covers the whole world.
class BoomTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
  }
  int Booms() { return W().Count<Boom>(); }
};

TEST_F(BoomTest, ABurstSetsOffItsRingsThenRisesAwayAsSmoke) {
  struct Case {
    const char* what;
    bool performance;
    int generations, children;
    int most;  // bursts alive at once
    bool shakes;
  };
  // The peak is the sum over the generations, since they overlap: a root with 5 children, each of
  // which sets off 2 more, makes 1 + 5 + 10 = 16. Performance mode leaves the root alone but keeps
  // its shake.
  for (const Case& c : {Case{"three generations", false, 3, 5, 1 + 5 + 5 * 2, true},
                        Case{"two generations", false, 2, 4, 1 + 4, true},
                        Case{"a single burst", false, 1, 5, 1, false},
                        Case{"performance mode", true, 3, 5, 1, true}}) {
    SCOPED_TRACE(c.what);
    C().performance = c.performance;
    Camera* cam = GetCamera();
    ASSERT_NE(cam, nullptr);
    // The camera is shared by the cases, so the shake of the one before is cleared. The new value
    // is read straight after MakeBoom, before a step could change it.
    cam->shake = 0;
    Boom* root = MakeBoom(1000, 1000, c.generations, c.children);
    EXPECT_FALSE(root->visible) << "hidden until its delay is over";
    EXPECT_EQ(cam->shake > 0, c.shakes);
    // The root can end while its rings are still burning, so it is looked up through a reference
    // that turns empty instead of through the raw pointer.
    engine::Ref<Boom> rootRef(root);
    int most = 0, steps = 0;
    bool smoked = false;
    double smokeStartY = 0;
    while (Booms() > 0 && steps < 400) {
      W().Step();
      ++steps;
      most = std::max(most, Booms());
      if (const Boom* r = rootRef.Get()) {
        if (r->smoking && !smoked) smokeStartY = r->y;
        if (r->smoking) {
          smoked = true;
          EXPECT_GE(r->imageIndex, 2) << "smoke frames follow the blast frames";
          EXPECT_LT(r->y, smokeStartY + 1e-9);
        } else if (steps > 1) {
          EXPECT_TRUE(r->visible);
          EXPECT_LE(r->scale, r->maxScale);
          EXPECT_LT(r->imageIndex, 2);
        }
      }
    }
    EXPECT_EQ(most, c.most);
    EXPECT_TRUE(smoked);
    EXPECT_EQ(Booms(), 0) << "every burst ends, within " << steps << " steps";
  }
}

TEST_F(BoomTest, APausedGameHoldsTheBurstStill) {
  Boom* root = MakeBoom(1000, 1000, 3, 5);
  // Past the delay, so the root is visible and has a size to hold.
  Steps(8);
  const int bursts = Booms();
  const double scale = root->scale, y = root->y;
  G().state = "gamePaused";
  Steps(120);
  // Compared exactly, without a tolerance: a paused burst is not recomputed at all. The root is
  // not read after play resumes, because it is destroyed in that stretch.
  EXPECT_EQ(Booms(), bursts);
  EXPECT_EQ(root->scale, scale);
  EXPECT_EQ(root->y, y);
  G().state = "gameRunning";
  Steps(300);
  EXPECT_EQ(Booms(), 0);
}

}  // namespace
