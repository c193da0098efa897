#include "engine/core/work_pool.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FD_SPIN_PAUSE() _mm_pause()
#else
#define FD_SPIN_PAUSE() std::this_thread::yield()
#endif

namespace engine {

namespace {
// Spins before a worker sleeps: a frame hands out several jobs close together, and waking a
// sleeping thread costs more than a short spin.
constexpr int kSpinsBeforeSleep = 4000;
}  // namespace

WorkPool::WorkPool(int workers) {
  workers = std::clamp(workers, 0, 16);
  threads_.reserve(static_cast<std::size_t>(workers));
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

WorkPool::~WorkPool() {
  stop_.store(true);
  // A new job number wakes every sleeper; they see the stop before looking at the job.
  state_.store(Pack((job_ + 1) & 0xFFFFFF, 0, 0));
  state_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int WorkPool::WorkersFor(unsigned hardwareThreads) {
  if (hardwareThreads <= 2) return 0;
  return static_cast<int>(std::min(3u, hardwareThreads / 2));
}

bool WorkPool::ClaimAndRun(std::uint64_t job) {
  std::uint64_t s = state_.load(std::memory_order_acquire);
  for (;;) {
    if (s >> (2 * kCountBits) != job) return false;
    const std::uint64_t count = (s >> kCountBits) & kCountMask, next = s & kCountMask;
    if (next >= count) return false;
    if (state_.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel,
                                     std::memory_order_acquire)) {
      fn_(context_, static_cast<int>(next));
      done_.fetch_add(1, std::memory_order_release);
      return true;
    }
  }
}

void WorkPool::Run(int items, ItemFn fn, void* context) {
  if (items <= 0) return;
  if (threads_.empty() || items == 1 || items > static_cast<int>(kCountMask)) {
    for (int i = 0; i < items; ++i) fn(context, i);
    return;
  }
  fn_ = fn;
  context_ = context;
  done_.store(0, std::memory_order_relaxed);
  job_ = (job_ + 1) & 0xFFFFFF;
  state_.store(Pack(job_, static_cast<std::uint64_t>(items), 0), std::memory_order_release);
  state_.notify_all();
  while (ClaimAndRun(job_)) {
  }
  // Items other threads claimed are short: wait them out spinning.
  while (done_.load(std::memory_order_acquire) < items) FD_SPIN_PAUSE();
}

void WorkPool::Work() {
  std::uint64_t seen = 0;
  for (;;) {
    std::uint64_t s = state_.load(std::memory_order_acquire);
    for (int spin = 0; s >> (2 * kCountBits) == seen && spin < kSpinsBeforeSleep; ++spin) {
      FD_SPIN_PAUSE();
      s = state_.load(std::memory_order_acquire);
    }
    if (s >> (2 * kCountBits) == seen) {
      state_.wait(s, std::memory_order_acquire);
      continue;
    }
    if (stop_.load()) return;
    seen = s >> (2 * kCountBits);
    while (ClaimAndRun(seen)) {
    }
  }
}

}  // namespace engine
