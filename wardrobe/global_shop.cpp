#include "wardrobe/global_shop.h"

#include "engine/core/log.h"
#include "frame/config.h"
#include "frame/standin.h"
#include "wardrobe/services.h"

Json* ItemGetById(const std::string& id) {
  Config* c = GetConfig();
  if (!c || !c->items.is_array()) return nullptr;
  for (Json& item : c->items) {
    if (item.is_object() && item.value("itemId", Json()) == id) return &item;
  }
  return nullptr;
}

Json* ItemById(const std::string& id) { return ItemGetById(id); }

bool GlobalShopBuyItem(Json& item, bool free) {
  StandIn("GlobalShopBuyItem");
  if (!item.is_object()) {
    engine::LogLine("shop: " + engine::JsonDump(item) + " is not an item; nothing is bought");
    return false;
  }
  const std::string id = engine::JsonString(item, "itemId");
  if (!free) {
    // Paying is not here yet; only items given away are handed over.
    engine::LogLine("shop: buying \"" + id + "\" for coins is not possible yet");
    return false;
  }
  item["itemOwned"] = true;
  if (!id.empty()) ItemUnlock(id);
  return true;
}

void ItemItemShowOwned(const Json&) { StandIn("ItemItemShowOwned"); }
