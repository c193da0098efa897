#include "legacy/services.h"

#include "frame/standin.h"

void ItemSelectHideAll() { StandIn("ItemSelectHideAll"); }
engine::Json RuneGet(const std::string& id) {
  StandIn("RuneGet");
  // Placeholders until the runes' table exists: the boost pop-up shows these.
  static const engine::Json kRunes = {
      {"runeMeleeDamage", {{"itemId", "runeMeleeDamage"}, {"itemTitle", "Melee"}, {"itemIcon", 0}}},
      {"runeRangedDamage", {{"itemId", "runeRangedDamage"}, {"itemTitle", "Ranged"}, {"itemIcon", 1}}},
      {"runeCritical", {{"itemId", "runeCritical"}, {"itemTitle", "Critical"}, {"itemIcon", 2}}},
      {"runeDodge", {{"itemId", "runeDodge"}, {"itemTitle", "Dodge"}, {"itemIcon", 3}}}};
  return kRunes.contains(id) ? kRunes[id] : engine::Json::object();
}

void MenuShowOutfitMenu() { StandIn("MenuShowOutfitMenu"); }
bool WorkshopItemClicked(UiElement&) {
  StandIn("WorkshopItemClicked");
  return false;
}
