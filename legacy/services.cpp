#include "legacy/services.h"


engine::Json RuneGet(const std::string& id) {
  // The restart boosts have no table of their own: these records are what the boost pop-up
  // shows, looked up quietly as often as it asks.
  static const engine::Json kRunes = {
      {"runeMeleeDamage", {{"itemId", "runeMeleeDamage"}, {"itemTitle", "Melee"}, {"itemIcon", 0}}},
      {"runeRangedDamage", {{"itemId", "runeRangedDamage"}, {"itemTitle", "Ranged"}, {"itemIcon", 1}}},
      {"runeCritical", {{"itemId", "runeCritical"}, {"itemTitle", "Critical"}, {"itemIcon", 2}}},
      {"runeDodge", {{"itemId", "runeDodge"}, {"itemTitle", "Dodge"}, {"itemIcon", 3}}}};
  return kRunes.contains(id) ? kRunes[id] : engine::Json::object();
}
