#include "engine/core/pacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>

namespace engine {
namespace {
using namespace std::chrono_literals;
// Sleeping ends a margin before a due time; the rest is a spin. The margin follows how late
// the sleeps wake (a busy machine wakes them later), within these bounds.
constexpr auto kSpinMin = 1000us, kSpinMax = 4000us;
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
  const Clock::time_point wake = t - spin_;
  if (Clock::now() < wake) {
    std::this_thread::sleep_until(wake);
    // Keep the margin a little above the latest oversleeps; it shrinks back slowly.
    const Duration over = Clock::now() - wake;
    const Duration want = std::clamp<Duration>(over + over / 2, kSpinMin, kSpinMax);
    spin_ = want > spin_ ? want : spin_ - (spin_ - want) / 16;
  }
  while (Clock::now() < t) std::this_thread::yield();
}

int FramePacer::BeginFrame() {
  const Clock::time_point now = Now();
  if (!started_) {
    started_ = true;
    lastBegin_ = now;
    due_ = now;
    return 1;
  }
  if (mode_ == Mode::Vsync) {
    // The present already waited for the display: run the steps this interval covers.
    const double intervals = std::chrono::duration<double>(now - lastBegin_) /
                             std::chrono::duration<double>(period_);
    lastBegin_ = now;
    return std::clamp(static_cast<int>(std::lround(intervals)), 1, kMaxCatchUpSteps);
  }
  lastBegin_ = now;
  if (now <= due_) return 1;
  // Late: the frame is presented as soon as it is ready, with a step for every due time
  // already passed, so game time keeps up with the wall clock.
  int steps = 1 + static_cast<int>((now - due_) / period_);
  if (steps > kMaxCatchUpSteps) {
    // A stall: the game slows down rather than jumps.
    steps = kMaxCatchUpSteps;
    due_ = now;
  } else {
    due_ += (steps - 1) * period_;
  }
  return steps;
}

void FramePacer::WaitToPresent() {
  if (mode_ == Mode::Timer && Now() < due_) WaitUntil(due_);
}

void FramePacer::Record(Duration interval) {
  const double ms = std::chrono::duration<double, std::milli>(interval).count();
  if (intervals_.capacity() < kStatsKept) intervals_.reserve(kStatsKept);
  if (intervals_.size() < kStatsKept) intervals_.push_back(static_cast<float>(ms));
  else intervals_[static_cast<std::size_t>(stats_.frames) % kStatsKept] = static_cast<float>(ms);
  ++stats_.frames;
  stats_.seconds += ms / 1000;
  if (ms > 20) ++stats_.over20ms;
  stats_.longestMs = std::max(stats_.longestMs, ms);
}

FramePacer::Stats FramePacer::TakeStats() {
  Stats s = stats_;
  if (!intervals_.empty()) {
    std::sort(intervals_.begin(), intervals_.end());
    const auto at = [&](double q) {
      const auto i = static_cast<std::size_t>(q * static_cast<double>(intervals_.size() - 1) + 0.5);
      return static_cast<double>(intervals_[i]);
    };
    s.p50Ms = at(0.5);
    s.p99Ms = at(0.99);
  }
  intervals_.clear();
  stats_ = Stats{};
  return s;
}

bool FramePacer::EndFrame() {
  const Clock::time_point now = Now();
  const bool first = lastPresent_ == Clock::time_point{};
  const Duration interval = now - lastPresent_;
  lastPresent_ = now;
  if (mode_ == Mode::Timer) due_ += period_;  // the next frame's due time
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
  due_ = now + period_;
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
