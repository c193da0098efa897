#pragma once
// A few threads that share one job's items with the thread that hands the job out. Items are
// claimed one at a time, so a late or slow thread only takes fewer of them; Run returns once
// every item has run. No allocation per job.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace engine {

class WorkPool {
 public:
  using ItemFn = void (*)(void* context, int item);

  // `workers` threads besides the caller's (0: Run does everything itself).
  explicit WorkPool(int workers);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int Workers() const { return static_cast<int>(threads_.size()); }
  // fn(context, i) for every i in [0, items), on the workers and the calling thread. Only one
  // thread hands out jobs.
  void Run(int items, ItemFn fn, void* context);

  // Threads a machine of this many hardware threads lends the drawing: a few, leaving room for
  // the game, the audio and the rest of the desktop.
  static int WorkersFor(unsigned hardwareThreads);

 private:
  // Job number, item count and next item in one word, so that a claim is checked against the
  // job it was read from.
  static constexpr int kCountBits = 20;
  static constexpr std::uint64_t kCountMask = (std::uint64_t{1} << kCountBits) - 1;
  static std::uint64_t Pack(std::uint64_t job, std::uint64_t count, std::uint64_t next) {
    return job << (2 * kCountBits) | count << kCountBits | next;
  }
  bool ClaimAndRun(std::uint64_t job);
  void Work();

  std::atomic<std::uint64_t> state_{0};
  std::atomic<int> done_{0};
  std::atomic<bool> stop_{false};
  ItemFn fn_ = nullptr;
  void* context_ = nullptr;
  std::uint64_t job_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace engine
