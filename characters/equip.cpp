#include "characters/equip.h"

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/kinds.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/stats.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"

namespace gfx = engine::gfx;

namespace {


// The ear the animal kind wears under no hat.
gfx::SpriteId KindEar(const Character& c) {
  if (c.charKind.is_object()) {
    const auto it = c.charKind.find("ear");
    if (it != c.charKind.end() && it->is_string())
      return gfx::SpriteFind(it->get_ref<const std::string&>());
    if (it != c.charKind.end() && it->is_number_integer()) return it->get<int>();
  }
  return gfx::SpriteFind("sprite_char_ear_1");
}

gfx::SpriteId ItemSprite(const Json& item) {
  const Json* s = engine::JsonFind(item, "itemSprite");
  if (s && s->is_string()) return gfx::SpriteFind(s->get_ref<const std::string&>());
  if (s && s->is_number_integer()) return s->get<gfx::SpriteId>();
  return gfx::kNoSprite;
}

int Depth(const Json& item) { return static_cast<int>(engine::JsonNumber(item, "itemDepth", 0)); }

// A chef whose choices go into one of the four saved outfits.
bool KeepsSavedOutfit(const Character& c) {
  return c.isPlayer && !c.isOnline && c.index >= 0 && c.index <= 3;
}

// A record leaving the inventory stays with the character: the next piece it wears is copied
// into its strings and members instead of new ones.
void Retire(Character& c, Json& record) {
  if (record.is_object()) c.spareRecords.push_back(std::move(record));
}

// The slot's record to copy a piece into: the one it holds, else a retired one.
Json& SlotRecord(Character& c, const std::string& slot) {
  Json& rec = engine::JsonMember(c.inventory, slot);
  if (rec.is_null() && !c.spareRecords.empty()) {
    rec = std::move(c.spareRecords.back());
    c.spareRecords.pop_back();
  }
  return rec;
}

void UnequipSlot(Character& c, const std::string& slot, bool save, bool byChoice) {
  if (c.inventory.is_object()) {
    const auto it = c.inventory.find(slot);
    if (it != c.inventory.end()) {
      Retire(c, *it);
      c.inventory.erase(it);
    }
  }
  if (c.isPlayer) RunStats()[slot] = "itemNone";  // the winter dressing fills empty slots
  if (slot == "head") {
    c.hatSprite = -1;
    c.hatDepth = 0;
    c.earSprite = KindEar(c);
    c.hasHat = false;
  } else if (slot == "neck") {
    c.neckSprite = -1;
    c.neckDepth = 0;
    c.hasNeck = false;
  } else if (slot == "pants") {
    c.pantsSprite = -1;
    c.hasPants = false;
  } else if (slot == "glasses") {
    c.glassDepth = 0;
    c.glassSprite = -1;
    c.hasGlasses = false;
    // Taking the glasses off by choice means no glasses come back after a face.
    if (byChoice) c.defaultEyes = "itemNone";
  } else {
    engine::LogOnce("unequip-slot:" + slot, "InventoryUnequipSlot: no slot '" + slot + "'");
    return;
  }
  if (save && KeepsSavedOutfit(c)) {
    const bool changed = InvItemId(c.index, slot) != "itemNone";
    InvSaveItem(c.index, slot, "itemNone");
    if (changed) InventorySave(c.index);
  }
  RigUpdateOutfit(c);
}

}  // namespace

bool ItemEquip(Character& c, const Json* item, bool preview, bool save, int tempFrames) {
  if (!item || !item->is_object()) return false;
  const Json* slotJ = engine::JsonFind(*item, "itemSLot");
  if (!slotJ || !slotJ->is_string()) return false;
  const std::string slot = slotJ->get<std::string>();
  static const std::string kNoId;
  const Json* idJ = engine::JsonFind(*item, "itemId");
  const std::string& id = idJ && idJ->is_string() ? idJ->get_ref<const std::string&>() : kNoId;
  if (id == "itemNone") {
    InventoryUnequipSlot(c, slot, save);
    return false;
  }
  if (!preview) engine::JsonAssign(SlotRecord(c, slot), *item);
  if (slot == "head") {
    c.earSprite = KindEar(c);
    c.hatSprite = ItemSprite(*item);
    c.hatWiggle = ItemProp(*item, kPropHatWiggle);
    c.hatAnim = engine::JsonNumber(*item, "itemAnimation", 0);
    c.hatDepth = Depth(*item);
    if (c.hatDepth <= -2) c.earSprite = -1;
    c.hatHasAnim = c.hatAnim > 0;
    c.hasHat = true;
  } else if (slot == "neck") {
    c.neckSprite = ItemSprite(*item);
    c.neckAnim = engine::JsonNumber(*item, "itemAnimation", 0);
    c.neckDepth = Depth(*item);
    c.hasNeck = true;
  } else if (slot == "pants") {
    c.pantsSprite = ItemSprite(*item);
    c.hasPants = true;
  } else if (slot == "glasses") {
    if (tempFrames > 0) c.tempEyesTime = tempFrames;
    else c.defaultEyes = id;
    c.glassSprite = ItemSprite(*item);
    c.glassDepth = Depth(*item);
    c.hasGlasses = true;
  }
  if (!preview && tempFrames == 0 && KeepsSavedOutfit(c)) {
    const bool changed = InvItemId(c.index, slot) != id;
    InvSaveItem(c.index, slot, id);
    if (save && changed) InventorySave(c.index);
  }
  RigUpdateOutfit(c);
  return true;
}

bool ItemEquip(Character& c, const std::string& id) {
  const Json* item = ItemGetById(id);
  if (!item) {
    engine::LogOnce("equip-unknown:" + id, "ItemEquip: no item \"" + id + "\"");
    return false;
  }
  return ItemEquip(c, item);
}

void InventoryUnequipSlot(Character& c, const std::string& slot, bool save) {
  UnequipSlot(c, slot, save, true);
}

void RigUpdateOutfit(Character& c) {
  c.hasHat = c.hatSprite != -1;
  c.drawEars = c.earSprite != -1;
  c.drawSnout = c.glassDepth != -2 && c.hatDepth != -3 && c.hatDepth != 2 && c.hatDepth != -5;
  c.drawEyes = c.eyeSprite != -1 && c.glassDepth != -1 && c.hatDepth != 2;
  c.hasGlasses = c.glassSprite != -1;
  InventoryUpdate(c);
}

namespace {
void TempFace(Character& c, const char* id, int frames) {
  if (const Json* item = ItemGetById(id)) ItemEquip(c, item, false, false, frames);
}
}  // namespace

void CharSetHappyFace(Character& c, int frames) { TempFace(c, "itemHappyEyes", frames); }
void CharSetSleepyFace(Character& c, int frames) { TempFace(c, "itemSleepyEyes", frames); }

void CharSetDefaultFace(Character& c) {
  c.tempEyesTime = 0;
  const Json* chosen = c.defaultEyes == "itemNone" ? nullptr : ItemGetById(c.defaultEyes);
  if (chosen) ItemEquip(c, chosen, false, false);
  else UnequipSlot(c, "glasses", false, false);
}

void ItemsUpdate(Character& chef, bool preview) {
  const Config* cfg = GetConfig();
  if (!cfg) return;
  for (const std::string& key : cfg->invSlots) {
    const Json value = InvItemId(chef.index, key);
    const std::string id = value.is_string() ? value.get<std::string>() : "itemNone";
    if (key == "char") {
      CharSet(chef, id);
    } else if (const Json* item = ItemGetById(id)) {
      ItemEquip(chef, item, preview);
    } else {
      ItemEquipById(chef, key, id);
    }
  }
  if (Player* p = dynamic_cast<Player*>(&chef)) p->equipped = true;
}

void ItemEquipById(Character&, const std::string& slot, const std::string& id) {
  if (slot != "skill1" && slot != "passive1" && slot != "passive2" && slot != "passive3") return;
  // No skills in the restaurant: nothing to equip.
  engine::LogOnce("equip-skill:" + id, "ItemEquipById: no skill \"" + id + "\"");
}

bool ItemEquipDummy(Character& c, Json item, int level) {
  if (!item.is_object()) return false;
  const Json* slotJ = engine::JsonFind(item, "itemSLot");
  if (!slotJ || !slotJ->is_string()) return false;
  const std::string slot = slotJ->get<std::string>();
  if (level != -1) item["itemLevel"] = level;
  const gfx::SpriteId sprite = ItemSprite(item);
  if (slot == "head") {
    c.hatSprite = sprite;
    if (item.contains("itemDepth")) c.hatDepth = Depth(item);
  } else if (slot == "neck") {
    c.neckSprite = sprite;
  } else if (slot == "pants") {
    c.pantsSprite = sprite;
  } else if (slot == "glasses") {
    c.glassSprite = sprite;
  }
  c.inventory[slot] = std::move(item);
  return true;
}

std::string ItemIdInSlotOfChar(const Character& c, const std::string& slot) {
  const Json* e = engine::JsonFind(c.inventory, slot);
  if (!e) return "itemNone";
  if (e->is_string()) return e->get<std::string>();
  if (e->is_object()) return engine::JsonString(*e, "itemId", "itemNone");
  return "itemNone";
}

Json ItemInSlot(const Character& c, const std::string& slot) {
  const Json* e = engine::JsonFind(c.inventory, slot);
  return e ? *e : Json("itemNone");
}

const Json* ItemInSlotForPlayer(const Character& c, const std::string& slot) {
  return engine::JsonFind(c.inventory, slot);
}

bool ItemIsNoneInSlot(const Character& c, const std::string& slot) {
  const Json* e = engine::JsonFind(c.inventory, slot);
  if (!e) return true;
  Log(*e);
  return *e == "itemNone";
}

int ItemLevelAtSlot(const Json& inventory, const std::string& slot) {
  const Json* e = inventory.is_object() ? engine::JsonFind(inventory, slot) : nullptr;
  return e && e->is_object() ? static_cast<int>(engine::JsonNumber(*e, "itemLevel", 0)) : 0;
}

void ItemClearSlot(Character& c, const std::string& slot) {
  if (!c.inventory.contains(slot)) return;
  Json& rec = c.inventory[slot];
  Retire(c, rec);
  rec = nullptr;
}

void InventoryReserve(Character& c) {
  constexpr std::size_t kSlots = 4;       // head, glasses, neck, pants
  constexpr std::size_t kTextRoom = 32;   // longer than any item's id or sprite name
  if (!c.inventory.is_object()) c.inventory = Json::object();
  c.inventory.get_ref<Json::object_t&>().reserve(kSlots);
  c.spareRecords.reserve(kSlots);
  const Config* cfg = GetConfig();
  if (!cfg || !cfg->items.is_array() || cfg->items.empty() || !cfg->items[0].is_object()) return;
  // Every catalogue record has the same members: a copy of one takes any piece in place.
  while (c.spareRecords.size() + c.inventory.size() < kSlots) {
    Json rec = cfg->items[0];
    for (auto& [key, field] : rec.get_ref<Json::object_t&>())
      if (field.is_string()) field.get_ref<std::string&>().reserve(kTextRoom);
    c.spareRecords.push_back(std::move(rec));
  }
}

void InventoryEmpty(Character& c) {
  if (!c.inventory.is_object()) {
    c.inventory = Json::object();
    return;
  }
  auto& slots = c.inventory.get_ref<Json::object_t&>();
  for (auto& [slot, rec] : slots) Retire(c, rec);
  slots.clear();
}

void OutfitDumpFields(const Character& c, Json& out) {
  Json worn = Json::object();
  for (const char* slot : {"head", "glasses", "neck", "pants"}) worn[slot] = ItemIdInSlotOfChar(c, slot);
  out["worn"] = std::move(worn);
  out["face"] = {{"defaultEyes", c.defaultEyes}, {"tempEyesTime", c.tempEyesTime},
                 {"drawEars", c.drawEars},       {"drawEyes", c.drawEyes},
                 {"drawSnout", c.drawSnout}};
}
