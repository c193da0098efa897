// The draw threads' pool: every item of every job runs exactly once, however many threads share
// it and however the jobs follow each other.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/work_pool.h"

namespace {

struct Tally {
  std::vector<std::atomic<int>> runs;
  std::atomic<int> otherThreads{0};
  std::thread::id caller = std::this_thread::get_id();
  explicit Tally(int n) : runs(static_cast<std::size_t>(n)) {}
};

void Count(void* context, int item) {
  auto& t = *static_cast<Tally*>(context);
  t.runs[static_cast<std::size_t>(item)].fetch_add(1);
  if (std::this_thread::get_id() != t.caller) t.otherThreads.fetch_add(1);
  // Uneven items, so that threads overtake each other.
  volatile int spin = (item % 7) * 200;
  while (spin > 0) spin = spin - 1;
}

TEST(WorkPool, EveryItemOfEveryJobRunsOnceWhateverTheThreadsAndSizes) {
  for (const int workers : {0, 1, 3}) {
    engine::WorkPool pool(workers);
    EXPECT_EQ(pool.Workers(), workers);
    for (const int items : {0, 1, 2, 5, 64, 1000}) {
      SCOPED_TRACE(::testing::Message() << workers << " workers, " << items << " items");
      Tally t(items);
      pool.Run(items, Count, &t);
      for (int i = 0; i < items; ++i) {
        ASSERT_EQ(t.runs[static_cast<std::size_t>(i)].load(), 1) << i;
      }
      if (workers == 0) {
        EXPECT_EQ(t.otherThreads.load(), 0);
      }
    }
  }
}

TEST(WorkPool, JobsBackToBackNeverMixTheirItems) {
  // Short jobs one after another: a thread still finishing one must not take items of the next
  // as its own, nor run the last one's function on the next one's data.
  engine::WorkPool pool(3);
  for (int job = 0; job < 3000; ++job) {
    const int items = 2 + job % 11;
    Tally t(items);
    pool.Run(items, Count, &t);
    for (int i = 0; i < items; ++i) {
      ASSERT_EQ(t.runs[static_cast<std::size_t>(i)].load(), 1) << "job " << job << " item " << i;
    }
  }
}

TEST(WorkPool, AJobAfterTheWorkersFellAsleepStillRunsOnThem) {
  engine::WorkPool pool(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Tally t(400);
  pool.Run(400, Count, &t);
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(t.runs[static_cast<std::size_t>(i)].load(), 1);
  }
}

TEST(WorkPool, AMachineLendsAFewThreadsAndASmallOneNone) {
  const struct {
    unsigned hardware;
    int workers;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {4, 2}, {6, 3}, {15, 3}, {64, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(engine::WorkPool::WorkersFor(c.hardware), c.workers) << c.hardware;
}

}  // namespace
