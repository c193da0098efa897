#pragma once
// The window loop's clock: a steady number of game steps per second of wall time.
// - With vsync the present waits for the display; each frame then runs the steps its interval
//   covers (one at a 60 Hz display, two after a missed refresh). A short check of the first
//   frames (and a watch on every later frame) falls back to the timer when the presents do not
//   keep the step rate (a display of another rate, a driver that ignores the request).
// - With the timer the loop waits for each step's due time on a monotonic clock: a sleep to
//   just before it, then a short spin, so steps land within a fraction of a millisecond.
// A slow frame never changes the game: every step is one fixed step of game time; after a
// stall the loop runs at most kMaxCatchUpSteps steps and drops the rest of the debt.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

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

  // Waits (timer) until a step is due; the steps to run now, at least 1.
  int BeginFrame();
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
  };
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
  Clock::time_point next_{};      // timer: when the next step is due
  Clock::time_point lastBegin_{};  // vsync: the previous frame's start
  Clock::time_point lastPresent_{};
  bool started_ = false;
  int probeFrames_ = 0, probeGood_ = 0;
  double probeSum_ = 0, probeAllSum_ = 0;
  int watchFrames_ = 0, watchShort_ = 0;
  Stats stats_;
  std::function<Clock::time_point()> now_;
  std::function<void(Clock::time_point)> sleepUntil_;
};

}  // namespace engine
