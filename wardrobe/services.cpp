/*
 * Copies the wardrobe's state from Config into the dump, adding nothing when there is no Config.
 */
#include "wardrobe/services.h"

#include "frame/config.h"

void WardrobeDumpFields(Json& out) {
  const Config* c = GetConfig();
  if (!c) return;
  out["itemCount"] = c->items.is_array() ? c->items.size() : 0;
  out["unlocks"] = c->unlocks;
  out["inventories"] = c->inventories;
}
