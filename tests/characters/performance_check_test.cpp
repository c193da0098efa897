// The frame-rate watch: when it starts, how many low averages switch performance mode on, and
// that it stops once the mode is on.
#include <gtest/gtest.h>

#include <array>

#include "characters/performance.h"
#include "kitchen/shadows.h"
#include "tests/characters/char_fixture.h"

namespace {

class PerformanceCheckTest : public fdtest::CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    s_ = W().Create<Shadows>(0, 0);
  }
  // Runs the watch for the ground layer's steps from..to with one rate; the step at which the
  // mode came on, or -1.
  int Run(int from, int to, int fps) {
    for (int step = from; step <= to; ++step) {
      s_->step = step;
      PerformanceCheckRate(*s_, fps);
      if (s_->perfMode) return step;
    }
    return -1;
  }
  Shadows* s_ = nullptr;
};

TEST_F(PerformanceCheckTest, WaitsForStep301) {
  EXPECT_EQ(Run(0, 300, 10), -1);
  EXPECT_EQ(s_->fpsLog, (std::array<int, 5>{60, 60, 60, 60, 60}));
  EXPECT_EQ(s_->fpsFails, 0);
  s_->step = 301;
  PerformanceCheckRate(*s_, 10);
  EXPECT_EQ(s_->fpsLog, (std::array<int, 5>{60, 60, 60, 60, 10}));
}

TEST_F(PerformanceCheckTest, ElevenLowAveragesSwitchTheModeOn) {
  struct Case {
    int fps;
    int onAt;  // -1: never
  };
  // A rate of 39 from step 301: averages every 10th step, the 11th low one at step 410.
  for (const Case k : {Case{39, 410}, Case{10, 410}, Case{40, -1}, Case{60, -1}}) {
    SCOPED_TRACE(k.fps);
    s_->perfMode = false;
    s_->fpsFails = 0;
    s_->fpsLog = {60, 60, 60, 60, 60};
    EXPECT_EQ(Run(301, 2000, k.fps), k.onAt);
    if (k.onAt > 0) {
      EXPECT_EQ(s_->fpsFails, 11);
      EXPECT_EQ(s_->fpsAvg, k.fps);
      EXPECT_FALSE(s_->drawBlood);
    } else {
      EXPECT_EQ(s_->fpsFails, 0);
    }
  }
}

TEST_F(PerformanceCheckTest, AverageIsTheRoundedMeanOfTheLastFive) {
  const int rates[] = {30, 50, 45, 40, 43};  // steps 306..310
  Run(301, 305, 60);
  for (int i = 0; i < 5; ++i) {
    s_->step = 306 + i;
    PerformanceCheckRate(*s_, rates[i]);
  }
  EXPECT_EQ(s_->fpsAvg, 42);  // 41.6
  EXPECT_EQ(s_->fpsFails, 0);
}

TEST_F(PerformanceCheckTest, StopsWatchingOnceTheModeIsOn) {
  ASSERT_EQ(Run(301, 1000, 20), 410);
  const auto log = s_->fpsLog;
  Run(411, 600, 60);
  EXPECT_EQ(s_->fpsLog, log);
  EXPECT_EQ(s_->fpsFails, 11);
}

TEST_F(PerformanceCheckTest, GoreIsOff) { EXPECT_FALSE(Gore()); }

}  // namespace
