/*
 * Turns item records into what a character wears. ItemEquip is the main path: it reads the slot
 * and id from the record, notes them in Character::worn, sets that slot's sprite and depth fields,
 * stores the id for a local chef, and ends in RigUpdateOutfit, which works out the face parts left
 * showing. UnequipSlot is the way back for one slot. State sits in three places, the worn list,
 * the rig fields and the saved outfit. Temporary faces use the same path and lean on defaultEyes
 * to find the chosen glasses again.
 */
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
  // The kind may name its ear sprite or give its number; a kind with neither falls back to
  // sprite_char_ear_1.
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

// Null for a name that is no outfit slot, such as "char" or "skill1", so callers test it before
// use.
WornPiece* SlotPiece(Character& c, std::string_view slot) {
  const std::optional<OutfitSlot> at = OutfitSlotOf(slot);
  return at ? &c.worn[static_cast<std::size_t>(*at)] : nullptr;
}
const WornPiece* SlotPiece(const Character& c, std::string_view slot) {
  const std::optional<OutfitSlot> at = OutfitSlotOf(slot);
  return at ? &c.worn[static_cast<std::size_t>(*at)] : nullptr;
}

// Assigned in place: an id fits the room InventoryReserve made, so dressing allocates nothing.
void Wear(WornPiece& piece, const std::string& id, int level) {
  piece.id = id;
  piece.level = level;
}
void TakeOff(WornPiece& piece) {
  // clear() keeps the string's storage, so the room from InventoryReserve lasts through changes of
  // outfit.
  piece.id.clear();
  piece.level = 0;
}

void UnequipSlot(Character& c, const std::string& slot, bool save, bool byChoice) {
  if (WornPiece* piece = SlotPiece(c, slot)) TakeOff(*piece);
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
    // An unknown slot leaves before the saving, so no stray key reaches the saved outfit.
    return;
  }
  if (save && KeepsSavedOutfit(c)) {
    // Compared before InvSaveItem overwrites the stored id; afterwards the two would match and no
    // file write would be asked for.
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
  // A named static gives both arms of the choice below an lvalue, so id refers straight into the
  // record without a copy.
  static const std::string kNoId;
  const Json* idJ = engine::JsonFind(*item, "itemId");
  const std::string& id = idJ && idJ->is_string() ? idJ->get_ref<const std::string&>() : kNoId;
  if (id == "itemNone") {
    InventoryUnequipSlot(c, slot, save);
    return false;
  }
  if (!preview)
    if (WornPiece* piece = SlotPiece(c, slot))
      Wear(*piece, id, static_cast<int>(engine::JsonNumber(*item, "itemLevel", 0)));
  if (slot == "head") {
    // KindEar comes first because the last hat may have hidden the ears; a depth of -2 or lower,
    // say -3, then hides them again.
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
    // A temporary face sets only the countdown and leaves defaultEyes, which is how
    // CharSetDefaultFace finds the chosen glasses later.
    if (tempFrames > 0) c.tempEyesTime = tempFrames;
    else c.defaultEyes = id;
    c.glassSprite = ItemSprite(*item);
    c.glassDepth = Depth(*item);
    c.hasGlasses = true;
  }
  // The id goes to the saved outfit even when save is false; save only decides whether a changed
  // id also asks for a file write.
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

// Depth values double as codes for what an item covers. A hat of depth 2 hides snout and eyes, one
// of -3 only the snout here, and glasses of -1 hide the eyes while -2 hide the snout. Call it
// after a change of sprite or depth, since the flags are worked out afresh from those fields.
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
  // The face already on only runs longer: a sleeper renews it every step without reading the
  // catalogue, and dressing it again would set the same sprites.
  const WornPiece& eyes = c.worn[static_cast<std::size_t>(OutfitSlot::kGlasses)];
  // A face of 120 frames with 30 left goes back to 120. The time is replaced, not added, so a
  // shorter request can also cut it.
  if (frames > 0 && c.tempEyesTime > 0 && eyes.id == id) {
    c.tempEyesTime = frames;
    return;
  }
  if (const Json* item = ItemGetById(id)) ItemEquip(c, item, false, false, frames);
}
}  // namespace

void CharSetHappyFace(Character& c, int frames) { TempFace(c, "itemHappyEyes", frames); }
void CharSetSleepyFace(Character& c, int frames) { TempFace(c, "itemSleepyEyes", frames); }

void CharSetDefaultFace(Character& c) {
  c.tempEyesTime = 0;
  const Json* chosen = c.defaultEyes == "itemNone" ? nullptr : ItemGetById(c.defaultEyes);
  // tempFrames stays 0 here, so the glasses count as the default again and no file write is asked
  // for.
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
      // The id was just read from the store, so ItemEquip finds it unchanged there and asks for no
      // file write.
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

// The record is taken by value because the level is written into it; -1 keeps the record's own
// level. RigUpdateOutfit is not called, so the draw flags stay as they were.
bool ItemEquipDummy(Character& c, Json item, int level) {
  if (!item.is_object()) return false;
  const Json* slotJ = engine::JsonFind(item, "itemSLot");
  if (!slotJ || !slotJ->is_string()) return false;
  const std::string slot = slotJ->get<std::string>();
  if (level != -1) item["itemLevel"] = level;
  if (WornPiece* piece = SlotPiece(c, slot)) {
    const std::string id = engine::JsonString(item, "itemId", "itemNone");
    if (id == "itemNone") TakeOff(*piece);
    else Wear(*piece, id, static_cast<int>(engine::JsonNumber(item, "itemLevel", 0)));
  }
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
  return true;
}

std::optional<OutfitSlot> OutfitSlotOf(std::string_view name) {
  // A name's place in the table is its enum value, so "neck" at 2 gives kNeck; the two lists must
  // keep the same order.
  for (std::size_t i = 0; i < kOutfitSlotNames.size(); ++i)
    if (name == kOutfitSlotNames[i]) return static_cast<OutfitSlot>(i);
  return std::nullopt;
}

std::string ItemIdInSlotOfChar(const Character& c, const std::string& slot) {
  const WornPiece* piece = SlotPiece(c, slot);
  // An empty slot holds an empty id and is reported as "itemNone", the form the records and the
  // saved outfit use.
  return piece && !piece->id.empty() ? piece->id : "itemNone";
}

Json ItemInSlot(const Character& c, const std::string& slot) {
  const Json* rec = ItemInSlotForPlayer(c, slot);
  return rec ? *rec : Json("itemNone");
}

const Json* ItemInSlotForPlayer(const Character& c, const std::string& slot) {
  const WornPiece* piece = SlotPiece(c, slot);
  // Null also for a worn id that the catalogue does not know, though ItemIdInSlotOfChar still
  // returns that id.
  return piece && !piece->id.empty() ? ItemGetById(piece->id) : nullptr;
}

bool ItemIsNoneInSlot(const Character& c, const std::string& slot) {
  return ItemIdInSlotOfChar(c, slot) == "itemNone";
}

int ItemLevelAtSlot(const Character& c, const std::string& slot) {
  const WornPiece* piece = SlotPiece(c, slot);
  return piece ? piece->level : 0;
}

void ItemClearSlot(Character& c, const std::string& slot) {
  if (WornPiece* piece = SlotPiece(c, slot)) TakeOff(*piece);
}

void InventoryReserve(Character& c) {
  constexpr std::size_t kIdRoom = 32;  // longer than any item's id
  for (WornPiece& piece : c.worn) piece.id.reserve(kIdRoom);
}

void InventoryEmpty(Character& c) {
  for (WornPiece& piece : c.worn) TakeOff(piece);
}

void OutfitDumpFields(const Character& c, Json& out) {
  Json worn = Json::object();
  for (const char* slot : kOutfitSlotNames) worn[slot] = ItemIdInSlotOfChar(c, slot);
  out["worn"] = std::move(worn);
  out["face"] = {{"defaultEyes", c.defaultEyes}, {"tempEyesTime", c.tempEyesTime},
                 {"drawEars", c.drawEars},       {"drawEyes", c.drawEyes},
                 {"drawSnout", c.drawSnout}};
}
