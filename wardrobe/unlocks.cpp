/*
 * Decides which items are owned and releases stat locks. Ownership is read from Config.unlocks,
 * which ItemMarkUnlock writes, while a free item with no active lock is owned without an entry. A
 * lock compares one stat, from the store its source selects, with a needed value.
 * ItemsCheckUnlocks walks the locked records, passes those whose goal is met to ItemUnlock and
 * refreshes the text of the others, so lock texts are only as fresh as its last run.
 */
#include "wardrobe/unlocks.h"

#include <algorithm>

#include "characters/chef.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "characters/equip.h"
#include "wardrobe/items.h"

namespace {

// A missing key and a value that is not a boolean both read as false, so a stored number 1 does
// not set a flag.
bool Flag(const Json& item, const char* key) {
  const Json* v = engine::JsonFind(item, key);
  return v && v->is_boolean() && v->get<bool>();
}

// A stat that was never recorded counts as 0, which keeps a lock with a positive goal closed.
double StatIn(const Json& stats, const std::string& key) {
  const Json* v = stats.is_object() ? engine::JsonFind(stats, key) : nullptr;
  return v && v->is_number() ? v->get<double>() : 0;
}

const Json* LockOf(const Json& item) {
  const Json* lock = item.is_object() ? engine::JsonFind(item, "itemLock") : nullptr;
  return lock && lock->is_object() ? lock : nullptr;
}

}  // namespace

// An entry counts when it is true or a number above 0, so 1 and 3 both mean unlocked and a stored
// 0 does not.
bool ItemIsUnlockedById(const std::string& id) {
  const Config* c = GetConfig();
  if (!c || !c->unlocks.is_object()) return false;
  const Json* v = engine::JsonFind(c->unlocks, id);
  if (!v) return false;
  if (v->is_number()) return v->get<double>() > 0;
  return v->is_boolean() && v->get<bool>();
}

bool GlobalShopItemInStash(const Json& item) {
  return ItemIsUnlockedById(engine::JsonString(item, "itemId"));
}

bool ItemPriceIsNumber(const Json& item) {
  const Json* p = item.is_object() ? engine::JsonFind(item, "itemPrice") : nullptr;
  return p && p->is_number();
}

// A price of 0 is not enough while the item's lock is still active. The record's itemOwned flag is
// not consulted here.
bool ItemIsOwned(const Json& item) {
  if (!item.is_object()) return false;
  if (GlobalShopItemInStash(item)) return true;
  return ItemPriceIsNumber(item) && item["itemPrice"].get<double>() == 0 && !ItemIsLocked(item);
}

void ItemMarkUnlock(const std::string& id, int value) {
  Config* c = GetConfig();
  if (!c) return;
  // Anything other than an object is replaced by an empty one before the id is written.
  if (!c->unlocks.is_object()) c->unlocks = Json::object();
  c->unlocks[id] = value;
  c->saveNeeded = true;
}

void ItemUnlock(const std::string& id, bool showBanner, bool markUnread) {
  // This flag lives only in the record, which is rebuilt at start; the entry made by
  // ItemMarkUnlock below is what lasts.
  if (Json* rec = ItemGetById(id)) (*rec)["itemOwned"] = true;
  if (markUnread) ItemMarkUnreadUnlock(id);
  // The notice carries the address of id and not a copy, so it must not be kept beyond the life of
  // the caller's string.
  Notice notice{NoticeKind::kUnlock, &id};
  notice.banner = showBanner;
  NoticePost(notice);
  ItemMarkUnlock(id);
}

void ItemUnlockSet(const std::string& set) {
  if (set != "winter") return;
  for (const char* id : {"santaCoat", "santaHat", "weaponSantaBag"}) ItemUnlock(id);
}

// ---------------------------------------------------------------- locks

Lock ItemCreateUnlockCondition(const std::string& key, double value, int source) {
  // Change, percent and progress stay 0 here. ItemUpdateUnlockProgress later fills them in the
  // record's JSON, not in this struct.
  Lock l;
  l.key = key;
  l.value = value;
  l.source = source;
  return l;
}
Lock LockCreate(const std::string& key, double value, int source) {
  return ItemCreateUnlockCondition(key, value, source);
}
Lock TotalUnlock(const std::string& key, double value) {
  return ItemCreateUnlockCondition(key, value, kLockLifetime);
}
Lock KillUnlock(const std::string& key, double value, int source) {
  return ItemCreateUnlockCondition(key, value, source);
}
Lock ItemCreateKillUnlock(const std::string& key, double value, int source) {
  return ItemCreateUnlockCondition(key, value, source);
}

Json LockToJson(const Lock& l) {
  return {{"key", l.key},       {"value", l.value},     {"source", l.source},
          {"change", l.change}, {"percent", l.percent}, {"progress", l.progress}};
}

Lock LockFromJson(const Json& j) {
  Lock l;
  l.key = engine::JsonString(j, "key");
  l.value = engine::JsonNumber(j, "value");
  l.source = static_cast<int>(engine::JsonNumber(j, "source"));
  l.change = engine::JsonNumber(j, "change");
  l.percent = engine::JsonNumber(j, "percent");
  l.progress = engine::JsonNumber(j, "progress");
  return l;
}

// The source is stored twice and both copies must agree: ItemIsLocked and ItemsCheckUnlocks pick
// the store by lockStats, while ItemUpdateUnlockStr and ItemUpdateUnlockProgress use the source
// inside the lock.
Json& ItemSetUnlockCondition(Json& item, const Lock& lock) {
  item["itemLock"] = LockToJson(lock);
  item["lockStats"] = lock.source;
  item["itemLockable"] = true;
  item["itemLocked"] = true;
  return item;
}

// Every source other than this-game and best, including the kill sources and unknown numbers,
// reads the lifetime totals.
const Json& StatMapBySrc(int source) {
  if (source == kLockThisGame) return RunStats();
  if (source == kLockBest) return BestStats();
  return TotalStats();
}

// Reaching the goal exactly is enough: with a goal of 50, a stat of 49 keeps the lock active and
// 50 ends it. A missing lock is never active.
bool IsThisLockActive(const Json* lock, const Json& stats) {
  if (!lock || !lock->is_object()) return false;
  return StatIn(stats, engine::JsonString(*lock, "key")) < engine::JsonNumber(*lock, "value");
}

// Both flags must be set, and the stat is then compared afresh. An item whose goal has just been
// met therefore reads as not locked even before ItemsCheckUnlocks clears its flag.
bool ItemIsLocked(const Json& item) {
  if (!item.is_object() || !Flag(item, "itemLockable") || !Flag(item, "itemLocked")) return false;
  const Json* lock = LockOf(item);
  if (!lock) return false;
  return IsThisLockActive(lock, StatMapBySrc(static_cast<int>(engine::JsonNumber(item, "lockStats"))));
}

void ItemsCheckUnlocks() {
  Log("ItemsCheckUnlocks");
  Config* c = GetConfig();
  if (c && c->items.is_array()) {
    for (std::size_t i = 0; i < c->items.size(); ++i) {
      Json& item = c->items[i];
      // "itemLocked" first: it sits earlier in a record, and is false for most items.
      if (!item.is_object() || !Flag(item, "itemLocked") || !Flag(item, "itemLockable")) continue;
      const Json* lock = LockOf(item);
      if (!lock) continue;
      const int src = static_cast<int>(engine::JsonNumber(item, "lockStats"));
      if (!IsThisLockActive(lock, StatMapBySrc(src))) {
        // Clearing the flag makes later passes skip this record, so the same release is not
        // announced at each check.
        item["itemLocked"] = false;
        ItemUnlock(engine::JsonString(item, "itemId"));
      } else {
        ItemUpdateUnlockStr(item);
      }
    }
  }
  // Posted even when no lock was released, because the lock texts may have changed.
  NoticePost({NoticeKind::kUnlocksChecked});
}

// The kill wording becomes part of the label, so it also reaches itemLockLabel, while the one-run
// suffix appears only in itemLockString. The full text is the label and a colon, then on a second
// line the current number, a slash, the goal and the suffix.
void ItemUpdateUnlockStr(Json& item) {
  const Json* lock = LockOf(item);
  if (!lock) return;
  const std::string key = engine::JsonString(*lock, "key");
  const int src = static_cast<int>(engine::JsonNumber(*lock, "source"));
  std::string label = Str(key), suffix;
  if (src == kLockBest || src == kLockThisGame) suffix = " (IN ONE RUN)";
  else if (src == kLockKills) label += " KILLS";
  else if (src == kLockKillsThisGame) label += " RUN KILLS";
  const double have = StatIn(StatMapBySrc(src), key);
  item["itemLockString"] = label + ":\n" + NumberText(have) + "/" +
                           NumberText(engine::JsonNumber(*lock, "value")) + suffix;
  // ItemsAffectedByStats shows this label as the entry's name, so it has to be written before that
  // list is built.
  item["itemLockLabel"] = label;
}

std::string ItemGetLockString(const Json* item) {
  if (!item || !item->is_object()) return "";
  const Json* s = engine::JsonFind(*item, "itemLockString");
  return s && s->is_string() ? s->get<std::string>() : "";
}

// The result is on a 0 to 100 scale but is not capped: 75 towards a goal of 50 gives 150. A goal
// of 0 or less gives 0, unlike in ItemUpdateUnlockProgress, where it counts as complete.
double ItemCountUnlockPercent(const Json& item) {
  const Json* lock = LockOf(item);
  if (!lock) return 0;
  const double need = engine::JsonNumber(*lock, "value");
  if (need <= 0) return 0;
  const Json& stats = StatMapBySrc(static_cast<int>(engine::JsonNumber(item, "lockStats")));
  return StatIn(stats, engine::JsonString(*lock, "key")) / need * 100;
}

// Appends to both containers without clearing them, one entry in each per item. Only the flags are
// tested, so an item whose goal is met but not yet released is still listed. The pointers in list
// refer into Config.items and end with it.
void ItemsGetLocked(std::vector<const Json*>& list, std::vector<LockedEntry>& queue) {
  const Config* c = GetConfig();
  if (!c || !c->items.is_array()) return;
  for (const Json& item : c->items) {
    if (!item.is_object() || !Flag(item, "itemLockable") || !Flag(item, "itemLocked")) continue;
    const Json* lock = LockOf(item);
    if (!lock) continue;
    const double need = engine::JsonNumber(*lock, "value");
    // Progress is taken from the lifetime totals whatever the lock's source; 30 towards 40 gives
    // 75.
    const double have = StatIn(TotalStats(), engine::JsonString(*lock, "key"));
    queue.push_back({engine::JsonString(item, "itemId"),
                     need > 0 ? std::min(have / need * 100, 100.0) : 100.0});
    list.push_back(&item);
  }
}

// ---------------------------------------------------------------- unread tracker

void ItemMarkUnreadUnlock(const std::string&) {}
void ItemsClearUnreadSlot(const std::string&) {}
void ItemInfoGroupsReset() {}
void ItemInfoCountItems() {}
void ItemInfoRecount() {}
bool ItemWasRecentlyUnlocked(const std::string&) { return false; }
bool ItemIsUnseen(const std::string&) { return false; }
int ItemGetUnseenCount(const std::string&) { return 0; }
int ItemsGetUnreadUnlockCount(const std::string&) { return 0; }
// These are the same four slots that ProfileSprite dresses.
bool SlotIsClothing(const std::string& slot) {
  return slot == "head" || slot == "neck" || slot == "glasses" || slot == "pants";
}

// ---------------------------------------------------------------- winter

void ChristmasEquip(Player& chef) {
  if (!IsChristmas()) return;
  // A run stat that is missing or is not text reads as itemNone, which the checks below treat as
  // an empty slot.
  auto runText = [](const char* key) {
    const Json* v = engine::JsonFind(RunStats(), key);
    return v && v->is_string() ? v->get<std::string>() : std::string("itemNone");
  };
  std::string head = runText("head"), pants = runText("pants"), weapon = runText("weapon1");
  if (head == "itemNone") head = "santaHat";
  if (pants == "itemNone") pants = "santaCoat";
  // Only the bat is swapped for the bag; another weapon is kept and equipped again below.
  if (weapon == "weaponBat") weapon = "weaponSantaBag";
  // The whole set is unlocked even when the chef keeps its own clothes and weapon.
  ItemUnlockSet("winter");
  // An empty weapon slot is still itemNone at this point; it has no record, so the lookup skips
  // it.
  for (const std::string& id : {head, pants, weapon})
    if (ItemGetById(id)) ItemEquip(chef, id);
  CfgSet("cfgChristmasReward", true, true);
}
