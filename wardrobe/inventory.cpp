/*
 * Keeps the saved outfits of the player indexes in the config, one JSON object of slot to item id
 * for each. Writers go through Record, which repairs the array and creates what is missing, while
 * readers check the bounds themselves and change nothing. Changing an outfit does not mark it for
 * saving; InventorySave has to follow.
 */
#include "wardrobe/inventory.h"

#include "engine/core/log.h"
#include "frame/config.h"

namespace {

// The saved outfit of the index; nullptr outside 0-3 (such characters are dressed, never saved).
Json* Record(int playerIndex) {
  Config* c = GetConfig();
  if (!c) return nullptr;
  if (playerIndex < 0 || playerIndex >= kSavedOutfits) {
    engine::LogOnce("inv_index_" + std::to_string(playerIndex),
                    "Inventory: player " + std::to_string(playerIndex) + " has no saved outfit");
    return nullptr;
  }
  if (!c->inventories.is_array()) c->inventories = Json::array();
  // Filled up to the full count at once, so later calls do not grow the array and move records
  // that are already pointed at.
  while (c->inventories.size() < static_cast<std::size_t>(kSavedOutfits))
    c->inventories.push_back(Json::object());
  Json& rec = c->inventories[static_cast<std::size_t>(playerIndex)];
  if (!rec.is_object()) rec = Json::object();
  return &rec;
}

}  // namespace

void InventoriesCreateDefault() {
  Config* c = GetConfig();
  if (!c) return;
  // The fourth is dressed as the pig it falls back to, stored so that a load keeps it one.
  const char* chars[] = {"pig", "bear", "bunny", "pig"};
  for (int i = 0; i < kSavedOutfits; ++i) {
    Json* rec = Record(i);
    if (!rec) return;
    // In the shape a load gives (every slot, in order), so a fresh game writes what it reads.
    for (const std::string& slot : c->invSlots) (*rec)[slot] = "itemNone";
    (*rec)["char"] = chars[i];
    (*rec)["head"] = "cookHat";
    (*rec)["pants"] = "cookOutfit";
  }
}

// Rebuilds each outfit from the known slots: a missing or null entry becomes "itemNone", and keys
// outside invSlots are dropped. A short or invalid list still gives a full set of outfits.
void InventoryLoad(const Json& list) {
  Config* c = GetConfig();
  if (!c) return;
  for (int i = 0; i < kSavedOutfits; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Json* stored = list.is_array() && at < list.size() && list[at].is_object() ? &list[at] : nullptr;
    Json outfit = Json::object();
    for (const std::string& key : c->invSlots) {
      const Json* v = stored ? engine::JsonFind(*stored, key) : nullptr;
      outfit[key] = v && !v->is_null() ? *v : Json("itemNone");
    }
    if (Json* rec = Record(i)) *rec = std::move(outfit);
  }
}

// The fallback covers a missing record or key only. A stored "itemNone" or null comes back as it
// is, so callers check the type.
Json InvItemId(int playerIndex, const std::string& key, const Json& fallback) {
  const Config* c = GetConfig();
  if (!c || playerIndex < 0 || playerIndex >= kSavedOutfits || !c->inventories.is_array() ||
      static_cast<std::size_t>(playerIndex) >= c->inventories.size())
    return fallback;
  const Json& rec = c->inventories[static_cast<std::size_t>(playerIndex)];
  const Json* v = rec.is_object() ? engine::JsonFind(rec, key) : nullptr;
  return v ? *v : fallback;
}

void InvSaveItem(int playerIndex, const std::string& key, const Json& value) {
  if (Json* rec = Record(playerIndex)) (*rec)[key] = value;
}

void InventorySave(int) {
  // Only raises the config's flag, which covers all outfits, so the index does not matter.
  if (Config* c = GetConfig()) c->saveNeeded = true;
}

std::string CharGetByIndex(int playerIndex) {
  const Json v = InvItemId(playerIndex, "char", "pig");
  return v.is_string() ? v.get<std::string>() : "pig";
}

// The pointer leads into the config and holds only until the outfits are replaced; callers must
// not keep it.
const Json* InventoryForPlayerIndex(int playerIndex) {
  const Config* c = GetConfig();
  if (!c || playerIndex < 0 || playerIndex >= kSavedOutfits || !c->inventories.is_array() ||
      static_cast<std::size_t>(playerIndex) >= c->inventories.size())
    return nullptr;
  return &c->inventories[static_cast<std::size_t>(playerIndex)];
}

void InventorySetForPlayerIndex(int playerIndex, const Json& outfit) {
  if (!outfit.is_object()) return;
  // Replaces the whole record, so slots that the new outfit leaves out are gone and not merged.
  if (Json* rec = Record(playerIndex)) *rec = outfit;
}

void InventoryUpdate(Character&) {}
