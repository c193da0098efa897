#pragma once
// A finished game-save record, shared read-only by the game (Game.saveData) and the background
// writer. Records come from a small pool: a new one is built in the buffers of one nobody holds
// any more, so building a record of the same shape allocates nothing, and handing it to the
// writer copies nothing.
#include <atomic>
#include <cstddef>
#include <string_view>

#include "engine/io/json.h"

class SaveRecord {
 public:
  struct Slot {
    engine::Json record;
    std::atomic<int> holders{0};
  };

  SaveRecord() = default;
  SaveRecord(std::nullptr_t) {}  // no record
  SaveRecord(const SaveRecord& other) : slot_(other.slot_) { Hold(); }
  SaveRecord(SaveRecord&& other) noexcept : slot_(other.slot_) { other.slot_ = nullptr; }
  SaveRecord& operator=(SaveRecord other) noexcept {
    std::swap(slot_, other.slot_);
    return *this;
  }
  ~SaveRecord() { Release(); }

  // A record nobody holds, for the caller to fill before anyone else sees it (its last
  // contents still in it, to be overwritten in place).
  static SaveRecord Unused();

  // The record; null when there is none.
  const engine::Json& operator*() const;
  const engine::Json* operator->() const { return &**this; }
  // The member `key`, or null.
  const engine::Json& operator[](std::string_view key) const;
  explicit operator bool() const { return slot_ != nullptr; }
  // Only for the one who took it with Unused, before handing it on.
  engine::Json& Fill() { return slot_->record; }

 private:
  explicit SaveRecord(Slot* slot) : slot_(slot) { Hold(); }
  void Hold() {
    if (slot_) slot_->holders.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (slot_) slot_->holders.fetch_sub(1, std::memory_order_acq_rel);
    slot_ = nullptr;
  }
  Slot* slot_ = nullptr;
};
