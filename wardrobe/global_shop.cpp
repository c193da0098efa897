/*
 * Sells wardrobe items for the current game's coins and marks their records as owned. A refused
 * purchase returns before the record or the coins are touched; a successful one pays first, then
 * marks, counts and announces the item, and last checks for further unlocks.
 */
#include "wardrobe/global_shop.h"

#include "frame/log.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "wardrobe/unlocks.h"

bool ShopHasCoins(double price) { return price <= StatRun("coins"); }
bool CanAfford(double price) { return ShopHasCoins(price); }

bool GlobalShopBuyItem(Json& item, bool free) {
  if (!item.is_object()) {
    Log("shop: " + engine::JsonDump(item) + " is not an item; nothing is bought");
    return false;
  }
  const std::string id = engine::JsonString(item, "itemId");
  if (!free) {
    if (!ItemPriceIsNumber(item)) {
      Log("shop: \"" + id + "\" has no price in coins; it cannot be bought");
      return false;
    }
    const double price = item["itemPrice"].get<double>();
    if (!CoinsAvailable(price)) return false;
    CoinsChange(-price);
  }
  item["itemOwned"] = true;
  StatInc("itemsBought");
  PlaySoundAtGain("snd_kaching", 0.5);
  StatUpdateStrings();
  // The notice carries the address of a local string, so a listener that needs the id later has to
  // copy it.
  NoticePost({NoticeKind::kItemBought, &id});
  ItemMarkUnlock(id, 3);
  ItemsCheckUnlocks();
  return true;
}

void ItemItemShowOwned(Json& item) {
  if (!item.is_object()) return;
  item["itemOwned"] = true;
  item["itemSecret"] = false;
  const std::string id = engine::JsonString(item, "itemId");
  NoticePost({NoticeKind::kItemShownOwned, &id});
}
