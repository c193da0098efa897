/*
 * Writes whole files on one background thread, keeping at most one waiting job per path. Queue
 * stores a maker in pending_; the thread takes the job out, makes the text and writes the file
 * with the lock released, then either keeps the node for reuse or puts the job back with a growing
 * delay. m_ guards the shared state, apart from a few atomic counters that are read without it.
 * The thread does not log by itself: its lines collect in logs_ until a caller's PollLogs prints
 * them.
 */
#include "engine/io/writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/files_detail.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// After a failed write the made text stays in `text` with `make` empty, so a retry writes that
// same text without calling the maker again.
struct Job {
  FileTextMaker make;  // empty once the text is made
  std::string text;
  int failures = 0;
  SteadyClock::time_point due{};  // not tried before this (a retry)
  bool forced = false;            // a flush waits for this try
  std::uint64_t order = 0;
};

class Writer {
 public:
  ~Writer() {
    // The program's last chance: whatever is still pending gets one more try.
    Flush(nullptr);
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Queue(const std::string& path, FileTextMaker make) {
    // Comes before the lock because PollLogs takes m_ itself, and a std::mutex cannot be locked
    // twice by one thread.
    PollLogs();
    std::lock_guard lock(m_);
    auto it = pending_.find(path);
    if (it == pending_.end()) {
      // A node kept from an earlier write: its path and text buffers are reused.
      if (!spare_.empty()) {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = path;
        node.mapped().forced = false;
        it = pending_.insert(std::move(node)).position;
      } else {
        it = pending_.try_emplace(path).first;
      }
    }
    Job& job = it->second;  // a job not yet started is replaced whole: newest wins
    job.make = std::move(make);
    job.text.clear();  // keeps its capacity for the new text
    job.failures = 0;
    job.due = SteadyClock::time_point{};
    job.order = ++order_;
    count_.store(Count());
    // The thread starts with the first request, so a program that queues nothing never has one.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    work_.notify_one();
  }

  // Nullptr: every path.
  bool Flush(const std::string* path) {
    if (count_.load() == 0) {
      PollLogs();
      return true;
    }
    {
      std::unique_lock lock(m_);
      bool any = false;
      for (auto& [p, job] : pending_) {
        if (path && p != *path) continue;
        job.forced = true;
        any = true;
      }
      if (any) work_.notify_one();
      // Waits for one try of each matching job, not for success. A failed try clears `forced`,
      // which ends the wait; the job is then still in pending_ and the result is false.
      done_.wait(lock, [&] {
        if (path && running_ == *path) return false;
        if (!path && !running_.empty()) return false;
        for (auto& [p, job] : pending_)
          if (job.forced && (!path || p == *path)) return false;
        return true;
      });
    }
    PollLogs();
    std::lock_guard lock(m_);
    if (!path) return pending_.empty();
    return pending_.find(*path) == pending_.end();
  }

  int Pending() {
    std::lock_guard lock(m_);
    return Count();
  }

  void PollLogs() {
    std::vector<std::string> lines;
    {
      std::lock_guard lock(m_);
      if (logs_.empty()) return;
      // The lines are swapped out under the lock and printed after it, so slow logging does not
      // hold up the writer.
      lines.swap(logs_);
    }
    for (const std::string& line : lines) LogLine(line);
  }

  void SetRetryDelay(std::chrono::milliseconds first) {
    std::lock_guard lock(m_);
    // At least 1 ms, since doubling a delay of zero would retry without pause.
    retryDelay_ = std::max(first, std::chrono::milliseconds(1));
  }

  // While held, only forced jobs run, so a flush still gets through. The thread may be waiting
  // with no time limit then, and needs the notify to notice the release.
  void Hold(bool hold) {
    {
      std::lock_guard lock(m_);
      hold_ = hold;
    }
    work_.notify_all();
  }

  long Done() const { return done_count_.load(); }
  long Failures() const { return failures_.load(); }

  bool Failing(const std::string& path) {
    std::lock_guard lock(m_);
    auto it = pending_.find(path);
    return it != pending_.end() && it->second.failures > 0;
  }

  std::vector<std::string> PendingPaths() {
    std::lock_guard lock(m_);
    std::vector<std::string> paths;
    if (!running_.empty()) paths.push_back(running_);
    for (const auto& [p, job] : pending_) paths.push_back(p);
    return paths;
  }

  // A copy of Count() for quick checks without the lock; it is updated with m_ held.
  std::atomic<int> count_{0};

 private:
  // A path being written while a newer text for it waits counts as two.
  int Count() const { return static_cast<int>(pending_.size()) + (running_.empty() ? 0 : 1); }

  // The job to run now: forced first, then the oldest that is due. End when none is.
  std::map<std::string, Job>::iterator Next(SteadyClock::time_point now,
                                            SteadyClock::time_point& wake) {
    auto best = pending_.end();
    wake = SteadyClock::time_point::max();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      const Job& job = it->second;
      const bool ready = job.forced || (!hold_ && job.due <= now);
      if (!ready) {
        if (!hold_) wake = std::min(wake, job.due);
        continue;
      }
      // A forced job beats an unforced one whatever their age; between equals the lower `order`
      // wins. With 5 unforced, 8 forced and 9 forced, 8 is chosen.
      if (best == pending_.end() || (job.forced && !best->second.forced) ||
          (job.forced == best->second.forced && job.order < best->second.order))
        best = it;
    }
    return best;
  }

  void Run() {
    std::unique_lock lock(m_);
    for (;;) {
      if (stop_) return;
      SteadyClock::time_point wake;
      auto it = Next(SteadyClock::now(), wake);
      if (it == pending_.end()) {
        if (wake == SteadyClock::time_point::max()) work_.wait(lock);
        else work_.wait_until(lock, wake);
        continue;
      }
      // Taking the node out gives the thread sole use of the job while unlocked, and lets Queue
      // add a newer job for the same path meanwhile.
      auto node = pending_.extract(it);
      const std::string& path = node.key();
      Job& job = node.mapped();
      // Set before unlocking, so Flush and Count still see the job that has just left pending_.
      running_ = path;
      lock.unlock();

      // A file kept as found is never written: the request is dropped, not retried.
      const bool kept = FileIsKeptAsFound(path);
      bool made = !kept;
      if (job.make && !kept) {
        // The maker runs on this thread with m_ released, so whatever it reads must be usable from
        // here. False means there is nothing to write, and the job is dropped.
        made = job.make(job.text);
        job.make = nullptr;
      }
      std::string error;
      const bool ok = made && detail::WriteWholeQuiet(path, job.text, error);

      lock.lock();
      running_.clear();
      if (kept) {
        logs_.push_back("io: not writing " + path + ": it is kept as found");
      } else if (!made) {
        logs_.push_back("io: nothing to write to " + path + "; the file is left as it was");
      } else if (ok) {
        ++done_count_;
      } else if (pending_.find(path) == pending_.end()) {
        // Nothing newer came in: this text is tried again later.
        ++job.failures;
        ++failures_;
        // With the default 250 ms the delays are 250, 500, 1000, 2000, 4000 and 8000 ms, and stay
        // at 8000 from the sixth failure on.
        const int doublings = std::min(job.failures - 1, 5);
        const auto delay = retryDelay_ * (1 << doublings);
        job.due = SteadyClock::now() + delay;
        job.forced = false;
        logs_.push_back(error + " (try " + std::to_string(job.failures) + "; trying again in " +
                        std::to_string(delay.count()) + " ms)");
        // The insert empties `node`, so the check below keeps only finished nodes as spares.
        // `path` and `job` refer into the node and are therefore used before this.
        pending_.insert(std::move(node));
      } else {
        logs_.push_back(error + " (a newer text is queued)");
      }
      if (node) spare_.push_back(std::move(node));
      count_.store(Count());
      done_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable work_, done_;
  std::map<std::string, Job> pending_;
  // Nodes of finished writes, for the next request of any path.
  std::vector<std::map<std::string, Job>::node_type> spare_;
  std::string running_;
  std::vector<std::string> logs_;
  std::chrono::milliseconds retryDelay_{250};
  std::uint64_t order_ = 0;
  bool hold_ = false;
  bool stop_ = false;
  std::atomic<long> done_count_{0};
  std::atomic<long> failures_{0};
  std::thread thread_;
};

Writer& W() {
  static Writer writer;
  return writer;
}

}  // namespace

namespace detail {
// Waits for one try at any queued write to this path; the atomic count makes it cheap when nothing
// is queued.
void SettlePendingWrite(const std::string& path) {
  Writer& w = W();
  if (w.count_.load() == 0) return;
  w.Flush(&path);
}
}  // namespace detail

void FileWriteLater(const std::string& path, FileTextMaker make) { W().Queue(path, std::move(make)); }
bool FileWritesFlush() { return W().Flush(nullptr); }
bool FileWritesFlush(const std::string& path) { return W().Flush(&path); }
int FileWritesPending() { return W().Pending(); }
void FileWritesPoll() { W().PollLogs(); }
void FileWritesSetRetryDelay(std::chrono::milliseconds first) { W().SetRetryDelay(first); }
void FileWritesHold(bool hold) { W().Hold(hold); }
long FileWritesDone() { return W().Done(); }
long FileWriteFailures() { return W().Failures(); }
bool FileWriteFailing(const std::string& path) { return W().Failing(path); }
std::vector<std::string> FileWritesPendingPaths() { return W().PendingPaths(); }

}  // namespace engine
