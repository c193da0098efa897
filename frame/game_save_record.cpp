#include "frame/game_save_record.h"

#include <deque>
#include <mutex>

namespace {

// At most the game's record and the one being written are held at a time, so a third is
// always free; more are made only if that ever fails. Never destroyed: the writer may still
// hold one at exit.
struct Pool {
  std::mutex m;
  std::deque<SaveRecord::Slot> slots{3};
};

Pool& P() {
  static auto& pool = *new Pool;
  return pool;
}

}  // namespace

SaveRecord SaveRecord::Unused() {
  Pool& p = P();
  std::lock_guard lock(p.m);
  for (Slot& s : p.slots)
    if (s.holders.load(std::memory_order_acquire) == 0) return SaveRecord(&s);
  return SaveRecord(&p.slots.emplace_back());
}

const engine::Json& SaveRecord::operator*() const {
  static const engine::Json none;
  return slot_ ? slot_->record : none;
}

const engine::Json& SaveRecord::operator[](std::string_view key) const {
  static const engine::Json none;
  const engine::Json* member = engine::JsonFind(**this, key);
  return member ? *member : none;
}
