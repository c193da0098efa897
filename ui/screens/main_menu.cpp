#include "ui/screens/main_menu.h"

#include <string>

#include "progress/xp.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "wardrobe/items.h"

namespace {

// The lock's stat: the lock record keeps it under "key"; an older lock form named it "stat".
std::string LockStat(const engine::Json& lock) {
  std::string stat = engine::JsonString(lock, "key");
  return stat.empty() ? engine::JsonString(lock, "stat") : stat;
}

}  // namespace

const engine::Json* ItemFindByXpLevel(int level) {
  const Config* c = GetConfig();
  if (!c || !c->itemIds.is_array()) return nullptr;
  for (const engine::Json& id : c->itemIds) {
    if (!id.is_string()) continue;
    const engine::Json* item = ItemGetById(id.get<std::string>());
    const engine::Json* lock = item ? engine::JsonFind(*item, "itemLock") : nullptr;
    if (!lock || !lock->is_object() || LockStat(*lock) != "statXpLevel") continue;
    const engine::Json* value = engine::JsonFind(*lock, "value");
    if (value && value->is_number() && value->get<double>() == level) return item;
  }
  return nullptr;
}

void WidgetSetUnlockItem(WidgetXpBar& bar, int level) {
  const engine::Json* item = ItemFindByXpLevel(level);
  if (!item) {
    bar.hasUnlock = false;
    bar.unlockId.clear();
    bar.nextUnlockSprite = engine::gfx::kNoSprite;
    bar.nextUnlockIndex = -1;
    return;
  }
  bar.unlockId = engine::JsonString(*item, "itemId");
  const std::string icons = engine::JsonString(*item, "itemIconSet");
  bar.nextUnlockSprite = icons.empty() ? engine::gfx::kNoSprite : engine::gfx::SpriteFind(icons);
  bar.nextUnlockIndex = static_cast<int>(engine::JsonNumber(*item, "itemIcon", 0));
  bar.hasUnlock = true;
  bar.unlockSwitch = true;
}
