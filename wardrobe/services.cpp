#include "wardrobe/services.h"

#include "characters/game_menu.h"
#include "frame/standin.h"

#include "frame/config.h"

void ItemsInit() { StandIn("ItemsInit"); }
void ItemUnlock(const std::string& id) {
  Config* c = GetConfig();
  if (!c) return;
  c->unlocks[id] = 1;
  c->saveNeeded = true;
}
void ItemsCheckUnlocks() { StandIn("ItemsCheckUnlocks"); }
void InventoriesCreateDefault() {
  Config* c = GetConfig();
  if (!c) return;
  const char* chars[] = {"pig", "bear", "bunny"};
  for (std::size_t i = 0; i < c->inventories.size(); ++i) {
    if (i < 3) c->inventories[i]["char"] = chars[i];
    c->inventories[i]["head"] = "cookHat";
    c->inventories[i]["pants"] = "cookOutfit";
  }
}
void InventoryLoad(const Json& list) {
  Config* c = GetConfig();
  if (!c) return;
  for (std::size_t i = 0; i < 4; ++i) {
    Json slot = Json::object();
    const Json* stored = list.is_array() && i < list.size() && list[i].is_object() ? &list[i] : nullptr;
    for (const std::string& key : c->invSlots) {
      if (stored && stored->contains(key) && !(*stored)[key].is_null()) slot[key] = (*stored)[key];
      else slot[key] = "itemNone";
    }
    if (i < c->inventories.size()) c->inventories[i] = slot;
    else c->inventories.push_back(slot);
  }
}
void HideCoopButton() { CoopButtonsHide(); }
