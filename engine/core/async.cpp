/*
 * Every operation holds the one mutex from start to finish, so an event pushed while TakeAll runs
 * lands in the next batch and is never lost or delivered twice.
 */
#include "engine/core/async.h"

namespace engine {

void AsyncQueue::Push(AsyncEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<AsyncEvent> AsyncQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<AsyncEvent> out(std::make_move_iterator(events_.begin()),
                              std::make_move_iterator(events_.end()));
  events_.clear();
  return out;
}

bool AsyncQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty();
}

}  // namespace engine
