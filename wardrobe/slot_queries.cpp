/*
 * Answers lookups over the item registry and the players in the world. The slot queries build on
 * ItemArrayBySlot, which takes its order from itemIds and returns pointers to the registered
 * records, so its results hold only until Config.items changes. ItemUpdateUnlockProgress writes a
 * lock's progress into the record, and ItemsAffectedByStats reads it back from there to build its
 * entries. Nothing here unlocks an item.
 */
#include "wardrobe/slot_queries.h"

#include <algorithm>

#include "characters/chef.h"
#include "frame/config.h"
#include "frame/stats.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace {

double StatOr0(const std::optional<double>& v) { return v ? *v : 0; }

// The kill counts belong to the earlier fighting game; nothing counts kills here.
double StatKillsTotal(const std::string&) { return 0; }
double StatKillsRun(const std::string&) { return 0; }

}  // namespace

std::vector<Json*> ItemArrayBySlot(const std::string& slot) {
  std::vector<Json*> out;
  const Config* c = GetConfig();
  if (!c || !c->itemIds.is_array()) return out;
  for (const Json& id : c->itemIds) {
    if (!id.is_string()) continue;
    Json* rec = ItemGetById(id.get<std::string>());
    if (rec && engine::JsonString(*rec, "itemSLot") == slot) out.push_back(rec);
  }
  return out;
}

std::vector<Json*> ItemsBySlotLocked(const std::string& slot) {
  std::vector<Json*> out = ItemArrayBySlot(slot);
  std::erase_if(out, [](const Json* r) { return ItemIsOwned(*r); });
  return out;
}

std::vector<std::string> ItemIdsBySlotUnlocked(const std::string& slot) {
  std::vector<std::string> out;
  for (const Json* r : ItemArrayBySlot(slot)) {
    const std::string id = engine::JsonString(*r, "itemId");
    // The id weaponPistol is left out even when it is owned.
    if (id != "weaponPistol" && ItemIsOwned(*r)) out.push_back(id);
  }
  return out;
}

std::vector<Json*> ItemsBySlotForList(const std::string& slot) {
  std::vector<Json*> out = ItemArrayBySlot(slot);
  for (std::size_t i = 0; i < out.size(); ++i) {
    Json& r = *out[i];
    // The offsets form the groups: position 7 sorts as -993 when owned, -493 when buyable and 7
    // when locked. The groups stay apart while a slot has at most 500 records.
    double v = static_cast<double>(i);
    if (ItemIsOwned(r)) v -= 1000;
    else if (!ItemIsLocked(r)) v -= 500;
    r["sortValue"] = v;
  }
  std::stable_sort(out.begin(), out.end(), [](const Json* a, const Json* b) {
    return (*a)["sortValue"].get<double>() < (*b)["sortValue"].get<double>();
  });
  return out;
}

double ItemUpdateUnlockProgress(Json& item) {
  Json* lock = item.is_object() && item.contains("itemLock") && item["itemLock"].is_object()
                   ? &item["itemLock"]
                   : nullptr;
  // An item without a lock object reports no change, and its record is left untouched.
  if (!lock) return 0;
  const std::string key = engine::JsonString(*lock, "key");
  double change = 0, value = 0;
  switch (static_cast<int>(engine::JsonNumber(*lock, "source"))) {
    // For a lifetime lock the two numbers differ: change is what this run added, value is the
    // total that counts towards the lock.
    case kLockLifetime:
      change = StatRun(key);
      value = StatOr0(StatTotal(key));
      break;
    case kLockThisGame:
      change = value = StatRun(key);
      break;
    // Both kill helpers return 0, so a kill lock that needs more than 0 stays at no progress.
    case kLockKills:
      value = StatKillsTotal(key);
      change = StatKillsRun(key);
      break;
    case kLockKillsThisGame:
      change = value = StatKillsRun(key);
      break;
    default:
      break;
  }
  // Percent is a fraction here. A need of 50 with a value of 20 gives progress 20 and percent 0.4;
  // a value of 80 is held at 50 and 1. A need of 0 counts as complete with progress 0.
  const double need = engine::JsonNumber(*lock, "value");
  (*lock)["change"] = change;
  (*lock)["progress"] = std::clamp(value, 0.0, std::max(need, 0.0));
  (*lock)["percent"] = need > 0 ? std::clamp(value / need, 0.0, 1.0) : 1.0;
  return change;
}

std::vector<UnlockProgress> ItemsAffectedByStats() {
  std::vector<UnlockProgress> out;
  Config* c = GetConfig();
  if (!c || !c->items.is_array()) return out;
  for (Json& item : c->items) {
    if (!item.is_object() || !item.value("itemLocked", false)) continue;
    const double change = ItemUpdateUnlockProgress(item);
    const Json* lock = engine::JsonFind(item, "itemLock");
    // The refresh just above must come first, since percent is read from the record it wrote.
    // Items whose stat did not move in this run, or that have no progress at all, are dropped.
    if (!lock || change == 0 || engine::JsonNumber(*lock, "percent") <= 0) continue;
    UnlockProgress e;
    e.change = change;
    e.percent = engine::JsonNumber(*lock, "percent");
    e.stat = engine::JsonString(*lock, "key");
    e.progress = engine::JsonNumber(*lock, "progress");
    e.value = engine::JsonNumber(*lock, "value");
    e.name = engine::JsonString(item, "itemLockLabel");
    e.sort = e.percent * 100;
    // The clamp gives exactly 1 once the stat reaches its goal, so comparing for equality works.
    // This only reports the state; the record stays locked until ItemsCheckUnlocks releases it.
    e.unlocked = e.percent == 1;
    e.sprite = engine::gfx::SpriteHandle::Named(engine::JsonString(item, "itemIconSet"));
    e.icon = static_cast<int>(engine::JsonNumber(item, "itemIcon"));
    e.ID = engine::JsonString(item, "itemId");
    out.push_back(std::move(e));
  }
  // Entries with equal progress keep their table order because the sort is stable.
  std::stable_sort(out.begin(), out.end(),
                   [](const UnlockProgress& a, const UnlockProgress& b) { return a.sort > b.sort; });
  return out;
}

// The first player with the index wins if several share it; nullptr when none has it.
Player* PlayerByIndex(int index) {
  Player* found = nullptr;
  engine::GetWorld().Each<Player>([&](Player& p) {
    if (!found && p.index == index) found = &p;
  });
  return found;
}

// A player with upToNpc set counts as engaged too. The result is nullptr only when there are no
// players.
Player* PlayerGetEngaged() {
  Player *first = nullptr, *engaged = nullptr;
  engine::GetWorld().Each<Player>([&](Player& p) {
    if (!first) first = &p;
    if (!engaged && (p.engaged || p.upToNpc)) engaged = &p;
  });
  return engaged ? engaged : first;
}
