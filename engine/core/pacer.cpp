#include "engine/core/pacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>

namespace engine {
namespace {
using namespace std::chrono_literals;
// Sleeping ends this long before a due time; the rest is a spin. Covers the sleep's overshoot
// on a busy machine without burning a whole frame.
constexpr auto kSpin = 1500us;
}  // namespace

FramePacer::FramePacer(int stepsPerSecond, bool vsync, std::string whyNot)
    : period_(std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) /
              std::max(stepsPerSecond, 1)),
      mode_(vsync ? Mode::Vsync : Mode::Timer),
      settled_(!vsync),
      reason_(vsync ? "" : std::move(whyNot)) {}

void FramePacer::UseClock(std::function<Clock::time_point()> now,
                          std::function<void(Clock::time_point)> sleepUntil) {
  now_ = std::move(now);
  sleepUntil_ = std::move(sleepUntil);
}

FramePacer::Clock::time_point FramePacer::Now() const { return now_ ? now_() : Clock::now(); }

void FramePacer::WaitUntil(Clock::time_point t) {
  if (sleepUntil_) {
    sleepUntil_(t);
    return;
  }
  if (Clock::now() < t - kSpin) std::this_thread::sleep_until(t - kSpin);
  while (Clock::now() < t) std::this_thread::yield();
}

int FramePacer::BeginFrame() {
  const Clock::time_point now = Now();
  if (!started_) {
    started_ = true;
    lastBegin_ = now;
    next_ = now + period_;
    return 1;
  }
  if (mode_ == Mode::Vsync) {
    // The present already waited for the display: run the steps this interval covers.
    const double intervals = std::chrono::duration<double>(now - lastBegin_) /
                             std::chrono::duration<double>(period_);
    lastBegin_ = now;
    next_ = now + period_;  // ready for a fall back to the timer
    return std::clamp(static_cast<int>(std::lround(intervals)), 1, kMaxCatchUpSteps);
  }
  if (now < next_) WaitUntil(next_);
  const Clock::time_point t = Now();
  int steps = 1 + static_cast<int>((t - next_) / period_);
  if (steps > kMaxCatchUpSteps) {
    // A stall: the game slows down rather than jumps.
    steps = kMaxCatchUpSteps;
    next_ = t + period_;
  } else {
    next_ += steps * period_;
  }
  lastBegin_ = t;
  return steps;
}

void FramePacer::Record(Duration interval) {
  const double ms = std::chrono::duration<double, std::milli>(interval).count();
  ++stats_.frames;
  stats_.seconds += ms / 1000;
  if (ms > 20) ++stats_.over20ms;
  stats_.longestMs = std::max(stats_.longestMs, ms);
}

FramePacer::Stats FramePacer::TakeStats() {
  Stats s = stats_;
  stats_ = Stats{};
  return s;
}

bool FramePacer::EndFrame() {
  const Clock::time_point now = Now();
  const bool first = lastPresent_ == Clock::time_point{};
  const Duration interval = now - lastPresent_;
  lastPresent_ = now;
  if (first) return false;
  Record(interval);
  if (mode_ != Mode::Vsync) return false;

  const double r = std::chrono::duration<double>(interval) / std::chrono::duration<double>(period_);
  bool fallBack = false;
  if (!settled_) {
    // A refresh of the step rate shows as intervals of one step; a few slow frames do not
    // spoil the check, most intervals of another length do.
    ++probeFrames_;
    probeAllSum_ += r;
    if (r > 0.9 && r < 1.1) {
      ++probeGood_;
      probeSum_ += r;
    }
    if (probeFrames_ >= kProbeFrames) {
      // Most intervals one step long, and on average within 1.5 % of it: a display a little
      // off the step rate would otherwise run the game that much fast or slow.
      const double mean = probeGood_ > 0 ? probeSum_ / probeGood_ : 0;
      if (probeGood_ * 2 >= probeFrames_ && std::abs(mean - 1) < 0.015) {
        settled_ = true;
      } else {
        fallBack = true;
        char why[160];
        std::snprintf(why, sizeof why,
                      "vsync did not keep the step rate: %d of %d intervals one step long, "
                      "%.2f ms on average",
                      probeGood_, probeFrames_,
                      probeAllSum_ / probeFrames_ *
                          std::chrono::duration<double, std::milli>(period_).count());
        reason_ = why;
      }
    }
  } else {
    // Presents that stop waiting (a hidden window, a driver change) would run the game fast.
    ++watchFrames_;
    if (r < 0.75) ++watchShort_;
    if (watchShort_ > kProbeFrames / 4) {
      fallBack = true;
      reason_ = "vsync stopped waiting for the display";
    } else if (watchFrames_ >= kProbeFrames) {
      watchFrames_ = watchShort_ = 0;
    }
  }
  if (!fallBack) return false;
  mode_ = Mode::Timer;
  settled_ = true;
  next_ = now + period_;
  return true;
}

std::string FramePacer::Describe() const {
  const int rate = static_cast<int>(std::lround(1.0 / std::chrono::duration<double>(period_).count()));
  if (mode_ == Mode::Vsync)
    return "frame pacing: vsync, " + std::to_string(rate) + " steps a second";
  return "frame pacing: precise timer on the monotonic clock, " + std::to_string(rate) +
         " steps a second (" + reason_ + ")";
}

}  // namespace engine
