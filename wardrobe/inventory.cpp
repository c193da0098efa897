#include "wardrobe/inventory.h"

#include "engine/core/log.h"
#include "frame/config.h"
#include "frame/standin.h"

namespace {

Json* Record(int playerIndex, bool create) {
  Config* c = GetConfig();
  if (!c) return nullptr;
  if (playerIndex < 0 || playerIndex > 7) {
    engine::LogOnce("inv_index_" + std::to_string(playerIndex),
                    "Inventory: no player " + std::to_string(playerIndex));
    return nullptr;
  }
  if (!c->inventories.is_array()) c->inventories = Json::array();
  const auto i = static_cast<std::size_t>(playerIndex);
  if (i >= c->inventories.size()) {
    if (!create) return nullptr;
    while (c->inventories.size() <= i) c->inventories.push_back(Json::object());
  }
  Json& rec = c->inventories[i];
  if (!rec.is_object()) {
    if (!create) return nullptr;
    rec = Json::object();
  }
  return &rec;
}

}  // namespace

Json InvItemId(int playerIndex, const std::string& slot, const Json& fallback) {
  const Json* rec = Record(playerIndex, false);
  if (!rec) return fallback;
  auto it = rec->find(slot);
  return it == rec->end() ? fallback : *it;
}

void InvSaveItem(int playerIndex, const std::string& key, const Json& value) {
  if (Json* rec = Record(playerIndex, true)) (*rec)[key] = value;
}

void InventorySave(int) {
  if (Config* c = GetConfig()) c->saveNeeded = true;
}
void InventoryUpdate(Character&) { StandIn("InventoryUpdate"); }
