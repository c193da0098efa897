// The window loop's clock on a fake clock: the timer keeps 60 steps a second through slow
// frames and stalls, vsync is used only while the presents keep the step rate.
#include "engine/core/pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::FramePacer;
using Clock = FramePacer::Clock;

struct FakeWindow {
  Clock::time_point now = Clock::time_point{} + 1000s;
  int waits = 0;
  void Attach(FramePacer& p) {
    p.UseClock([this] { return now; },
               [this](Clock::time_point t) {
                 ++waits;
                 if (t > now) now = t;
               });
  }
  // One loop turn: `work` of steps, the pacer's wait, then the present (vsync: it ends at the
  // next refresh of `refresh`). The steps the turn ran.
  int Frame(FramePacer& p, Clock::duration work, Clock::duration refresh = {}) {
    const int steps = p.BeginFrame();
    now += work;
    p.WaitToPresent();
    if (refresh.count() > 0) {
      const auto since = now.time_since_epoch() % refresh;
      if (since.count() > 0) now += refresh - since;
    }
    p.EndFrame();
    return steps;
  }
};

constexpr auto kStep = std::chrono::duration_cast<Clock::duration>(1s) / 60;

TEST(FramePacer, TheTimerRunsSixtyStepsASecondWhateverTheFramesCost) {
  struct Case {
    const char* what;
    Clock::duration work;  // per frame
    int minFrames, maxFrames;
  };
  const Case cases[] = {
      {"light frames", 2ms, 60, 61},
      {"frames just under a step", 16ms, 60, 61},
      {"frames of two steps", 30ms, 29, 36},  // every frame runs two steps, one is drawn
  };
  for (const Case& c : cases) {
    FramePacer pacer(60, false);
    FakeWindow w;
    w.Attach(pacer);
    const auto start = w.now;
    int steps = 0, frames = 0;
    while (w.now - start < 10s) {
      steps += w.Frame(pacer, c.work);
      ++frames;
    }
    EXPECT_NEAR(steps, 600, 3) << c.what;
    EXPECT_GE(frames, c.minFrames * 10) << c.what;
    EXPECT_LE(frames, c.maxFrames * 10) << c.what;
  }
}

TEST(FramePacer, PresentsKeepTheirScheduleWhateverEachFrameCosts) {
  FramePacer pacer(60, false);
  FakeWindow w;
  w.Attach(pacer);
  const auto start = w.now;  // the schedule starts with the first frame
  w.Frame(pacer, 1ms);
  // Work that varies from frame to frame, all of it within a step, and one frame 10 ms late.
  const Clock::duration works[] = {1ms, 15ms, 3ms, 12ms, 27ms, 2ms, 14ms, 5ms};
  std::vector<Clock::time_point> presents;
  int steps = 0;
  for (int i = 0; i < 120; ++i) {
    steps += w.Frame(pacer, works[i % 8] == 27ms && i != 4 ? 9ms : works[i % 8]);
    presents.push_back(w.now);
  }
  int onSchedule = 0;
  for (std::size_t i = 0; i < presents.size(); ++i)
    onSchedule += presents[i] == start + static_cast<int>(i + 1) * kStep;
  EXPECT_EQ(onSchedule, 119) << "all but the late frame land on their due time";
  EXPECT_EQ(presents[4] - start, 4 * kStep + 27ms) << "the late frame is shown as soon as ready";
  EXPECT_EQ(steps, 120) << "one step a frame: the late frame missed no due time";
  const FramePacer::Stats s = pacer.TakeStats();
  EXPECT_EQ(s.frames, 120);
  EXPECT_EQ(s.over20ms, 1);
  EXPECT_NEAR(s.p50Ms, 16.667, 0.01);
}

TEST(FramePacer, AStallRunsAFewStepsAndThenTheScheduleGoesOn) {
  FramePacer pacer(60, false);
  FakeWindow w;
  w.Attach(pacer);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(w.Frame(pacer, 1ms), 1);
  w.now += 1s;  // the window was dragged, the disk stalled
  EXPECT_EQ(w.Frame(pacer, 1ms), FramePacer::kMaxCatchUpSteps) << "no burst of 60 steps";
  for (int i = 0; i < 30; ++i) EXPECT_EQ(w.Frame(pacer, 1ms), 1) << "frame " << i;
  const FramePacer::Stats s = pacer.TakeStats();
  EXPECT_EQ(s.over20ms, 1);
  EXPECT_GT(s.longestMs, 1000);
}

TEST(FramePacer, VsyncIsKeptOnlyWhenThePresentsKeepTheStepRate) {
  struct Case {
    const char* what;
    Clock::duration refresh;  // zero: the present does not wait
    FramePacer::Mode settled;
  };
  const Case cases[] = {
      {"a 60 Hz display", kStep, FramePacer::Mode::Vsync},
      {"a 59.94 Hz display", std::chrono::duration_cast<Clock::duration>(1001ms) / 60,
       FramePacer::Mode::Vsync},
      {"a present that does not wait", Clock::duration{}, FramePacer::Mode::Timer},
      {"a display 4 % fast", std::chrono::duration_cast<Clock::duration>(960ms) / 60,
       FramePacer::Mode::Timer},
      {"a 75 Hz display", std::chrono::duration_cast<Clock::duration>(1s) / 75,
       FramePacer::Mode::Timer},
      {"a 30 Hz display", std::chrono::duration_cast<Clock::duration>(1s) / 30,
       FramePacer::Mode::Timer},
  };
  for (const Case& c : cases) {
    FramePacer pacer(60, true);
    FakeWindow w;
    w.Attach(pacer);
    const auto start = w.now;
    int steps = 0;
    bool settledEarly = false;
    for (int i = 0; i < FramePacer::kProbeFrames + 1; ++i) {
      steps += w.Frame(pacer, 3ms, c.refresh);
      settledEarly |= pacer.Settled() && i < FramePacer::kProbeFrames - 1;
    }
    EXPECT_FALSE(settledEarly) << c.what;
    EXPECT_TRUE(pacer.Settled()) << c.what;
    EXPECT_EQ(pacer.mode(), c.settled) << c.what << ": " << pacer.Describe();
    // From here on the game keeps time with the wall clock either way.
    steps = 0;
    const auto from = w.now;
    while (w.now - from < 10s)
      steps += w.Frame(pacer, 3ms, pacer.mode() == FramePacer::Mode::Vsync ? c.refresh
                                                                          : Clock::duration{});
    EXPECT_NEAR(steps, 600, 6) << c.what;
    (void)start;
  }
}

TEST(FramePacer, PresentsThatStopWaitingSwitchToTheTimer) {
  FramePacer pacer(60, true);
  FakeWindow w;
  w.Attach(pacer);
  for (int i = 0; i <= FramePacer::kProbeFrames; ++i) w.Frame(pacer, 3ms, kStep);
  ASSERT_EQ(pacer.mode(), FramePacer::Mode::Vsync);
  // A missed refresh now and then is a slow frame, not a reason to leave vsync.
  for (int i = 0; i < 300; ++i) w.Frame(pacer, i % 50 == 0 ? 20ms : 3ms, kStep);
  EXPECT_EQ(pacer.mode(), FramePacer::Mode::Vsync);
  bool switched = false;
  for (int i = 0; i < 60 && !switched; ++i) {
    pacer.BeginFrame();
    w.now += 1ms;
    switched = pacer.EndFrame();
  }
  EXPECT_TRUE(switched);
  EXPECT_EQ(pacer.mode(), FramePacer::Mode::Timer);
  EXPECT_NE(pacer.Describe().find("stopped waiting"), std::string::npos) << pacer.Describe();
  const int waitsBefore = w.waits;
  int steps = 0;
  const auto from = w.now;
  while (w.now - from < 1s) steps += w.Frame(pacer, 1ms);
  EXPECT_NEAR(steps, 60, 2) << "the timer holds the rate again";
  EXPECT_GT(w.waits, waitsBefore);
}

}  // namespace
