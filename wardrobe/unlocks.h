#pragma once
// Who owns which cosmetic item. Config.unlocks maps an item id to 1 (unlocked) or 3 (bought);
// it goes into the data file whole. Free items are owned from the start, items priced 1 by
// watching an advert, the rest with the current game's coins. Items may carry a stat lock.
#include <string>
#include <vector>

#include "engine/io/json.h"

using Json = engine::Json;

bool ItemIsUnlockedById(const std::string& id);
bool GlobalShopItemInStash(const Json& item);
// Unlocked by id, or free and not behind a lock.
bool ItemIsOwned(const Json& item);
// The record's "itemPrice" when it is a number.
bool ItemPriceIsNumber(const Json& item);

// Marks the record owned, posts the unlock notice (its banner shows when asked for) and records
// 1 for the id (ids without a record are still recorded).
void ItemUnlock(const std::string& id, bool showBanner = false, bool markUnread = false);
// Records the value and asks for a data-file write.
void ItemMarkUnlock(const std::string& id, int value = 1);
// "winter": the Santa coat, hat and bag; any other name does nothing.
void ItemUnlockSet(const std::string& set);

// Where a stat lock reads its stat (`source`; saved as "lockStats").
inline constexpr int kLockLifetime = 0;
inline constexpr int kLockBest = 1;
inline constexpr int kLockThisGame = 2;
inline constexpr int kLockKills = 3;
inline constexpr int kLockKillsThisGame = 4;

// A stat lock: the stat must reach the value in the source's store.
struct Lock {
  std::string key;
  double value = 0;
  int source = kLockLifetime;
  double change = 0, percent = 0, progress = 0;
};
Lock ItemCreateUnlockCondition(const std::string& key, double value, int source = kLockLifetime);
Lock LockCreate(const std::string& key, double value, int source);
Lock TotalUnlock(const std::string& key, double value);
Lock KillUnlock(const std::string& key, double value, int source = kLockKills);
Lock ItemCreateKillUnlock(const std::string& key, double value, int source = kLockKills);
Json LockToJson(const Lock& lock);
Lock LockFromJson(const Json& j);
// Gives the record the lock (stored under "itemLock") and locks it.
Json& ItemSetUnlockCondition(Json& item, const Lock& lock);
const Json& StatMapBySrc(int source);
bool IsThisLockActive(const Json* lock, const Json& stats);
bool ItemIsLocked(const Json& item);
// Releases the locks that are met, refreshes the lock texts, then its notice (the wardrobe's
// sheet listens).
void ItemsCheckUnlocks();
void ItemUpdateUnlockStr(Json& item);
std::string ItemGetLockString(const Json* item);
double ItemCountUnlockPercent(const Json& item);
// Locked records in table order, and their ids with their lifetime progress (0..100).
struct LockedEntry {
  std::string id;
  double priority;
};
void ItemsGetLocked(std::vector<const Json*>& list, std::vector<LockedEntry>& queue);

// The unread tracker keeps nothing: its marks do nothing and it never reports anything new.
void ItemMarkUnreadUnlock(const std::string& id);
void ItemsClearUnreadSlot(const std::string& slot);
void ItemInfoGroupsReset();
void ItemInfoCountItems();
void ItemInfoRecount();
bool ItemWasRecentlyUnlocked(const std::string& id);
bool ItemIsUnseen(const std::string& id);
int ItemGetUnseenCount(const std::string& group);
int ItemsGetUnreadUnlockCount(const std::string& group);
struct ItemInfoOld {};
bool SlotIsClothing(const std::string& slot);

class Player;
// The winter event's dressing: empty head and outfit slots get the Santa hat and coat.
void ChristmasEquip(Player& chef);
