#pragma once
// The window loop's clock: a steady number of game steps per second of wall time.
// - With vsync the present waits for the display; each frame then runs the steps its interval
//   covers (one at a 60 Hz display, two after a missed refresh). A short check of the first
//   frames (and a watch on every later frame) falls back to the timer when the presents do not
//   keep the step rate (a display of another rate, a driver that ignores the request).
// - With the timer each frame is presented at its due time on a monotonic clock: the frame's
//   steps and drawing run first, then a sleep to just before the due time and a short spin,
//   then the present. The presents land within a fraction of a millisecond of the schedule
//   whatever the frame's work cost, as long as it fits in a step.
// A slow frame never changes the game: every step is one fixed step of game time; a late frame
// is presented at once and the schedule holds; after a stall the loop runs at most
// kMaxCatchUpSteps steps and drops the rest of the debt.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = Clock::duration;
  static constexpr int kMaxCatchUpSteps = 4;
  static constexpr int kProbeFrames = 60;

  enum class Mode { Vsync, Timer };

  // `vsync`: the renderer waits for the display at each present; without it `whyNot` says why
  // (for the log line).
  FramePacer(int stepsPerSecond, bool vsync, std::string whyNot = "the renderer offers no vsync");

  // The steps to run now, at least 1 (the frame's work starts at once).
  int BeginFrame();
  // Timer: waits until the frame's due time, just before its present. Vsync: returns at once
  // (the present waits for the display).
  void WaitToPresent();
  // After the frame was presented. True once, when vsync stopped being used (the caller turns
  // it off in the renderer).
  bool EndFrame();

  Mode mode() const { return mode_; }
  // True once the mode is settled (vsync after its check; the timer at once).
  bool Settled() const { return settled_; }
  // The line to log for the mode in use: "frame pacing: ...".
  std::string Describe() const;

  // Frame-interval statistics over the presented frames since the last Take.
  struct Stats {
    int frames = 0;
    int over20ms = 0;
    double seconds = 0;
    double longestMs = 0;
    double p50Ms = 0, p99Ms = 0;  // of the intervals (the last kStatsKept of them)
  };
  static constexpr int kStatsKept = 1024;
  Stats TakeStats();

  // Tests: a fake clock and sleep.
  void UseClock(std::function<Clock::time_point()> now,
                std::function<void(Clock::time_point)> sleepUntil);

 private:
  Clock::time_point Now() const;
  void WaitUntil(Clock::time_point t);
  void Record(Duration interval);

  Duration period_;
  Mode mode_;
  bool settled_;
  std::string reason_;
  Duration spin_ = std::chrono::milliseconds(1);  // timer: the spin before a due time
  Clock::time_point due_{};       // timer: when this frame (then the next) is presented
  Clock::time_point lastBegin_{};  // vsync: the previous frame's start
  Clock::time_point lastPresent_{};
  bool started_ = false;
  int probeFrames_ = 0, probeGood_ = 0;
  double probeSum_ = 0, probeAllSum_ = 0;
  int watchFrames_ = 0, watchShort_ = 0;
  Stats stats_;
  std::vector<float> intervals_;  // ms, for the percentiles; reserved once
  std::function<Clock::time_point()> now_;
  std::function<void(Clock::time_point)> sleepUntil_;
};

}  // namespace engine
