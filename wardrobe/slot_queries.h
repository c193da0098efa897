#pragma once
// Queries over the item table by slot, the unlock progress of locked items, and player lookups.
#include <string>
#include <vector>

#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"

using Json = engine::Json;
class Player;

// The slot's records in table order (ids without a record are skipped).
std::vector<Json*> ItemArrayBySlot(const std::string& slot);
// The same, only those not owned.
std::vector<Json*> ItemsBySlotLocked(const std::string& slot);
// Ids of the slot's owned records.
std::vector<std::string> ItemIdsBySlotUnlocked(const std::string& slot);
// The slot's records as the wardrobe lists them: owned, then buyable, then locked, each group
// in table order. Writes each record's "sortValue".
std::vector<Json*> ItemsBySlotForList(const std::string& slot);

// Progress of a locked item against the stats.
struct UnlockProgress {
  double change = 0;
  double percent = 0;
  std::string stat;
  double progress = 0;
  double value = 0;
  std::string name;
  double sort = 0;
  bool unlocked = false;
  engine::gfx::SpriteHandle sprite;  // the icon sheet
  int icon = 0;
  std::string ID;
};
// Refreshes the record's lock progress; the run's change of its stat.
double ItemUpdateUnlockProgress(Json& item);
// Locked items that moved in this run, furthest along first.
std::vector<UnlockProgress> ItemsAffectedByStats();

Player* PlayerByIndex(int index);
// The first engaged player, else the first player.
Player* PlayerGetEngaged();
