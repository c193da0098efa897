#pragma once
// Dressing characters: the one road from an item record to the sprite rig, emptying a slot, the
// temporary faces, and dressing a chef from its saved outfit.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json.h"

using Json = engine::Json;
class Character;

// The outfit slots a character wears pieces in: the index of Character::worn.
enum class OutfitSlot : std::uint8_t { kHead, kGlasses, kNeck, kPants };
inline constexpr std::array<const char*, 4> kOutfitSlotNames{"head", "glasses", "neck", "pants"};
// The slot of a name; nothing for a name that is no outfit slot ("skill1", "weapon1").
std::optional<OutfitSlot> OutfitSlotOf(std::string_view name);

// Puts the record on the character. Unless preview, the slot keeps its id and level. A
// chef with a saved outfit (player index 0-3, local game, no temporary face) stores the id there,
// and with save asks for a data-file write when the stored id changed. A glasses item with
// tempFrames > 0 is a temporary face: it comes off after that many frames. An "itemNone" record
// empties the slot. False when it did nothing or only emptied the slot.
bool ItemEquip(Character& c, const Json* item, bool preview = false, bool save = true,
               int tempFrames = 0);
// The record of the id, with the defaults; nothing for an unknown id.
bool ItemEquip(Character& c, const std::string& id);
// Takes off what the slot ("head", "neck", "pants", "glasses") holds; with save a chef's choice of
// nothing goes into its saved outfit.
void InventoryUnequipSlot(Character& c, const std::string& slot, bool save = true);
// Recomputes which face parts show under the outfit (hat, glasses, ears, snout, eyes).
void RigUpdateOutfit(Character& c);

// Temporary faces: the eyes item for that many frames, never stored.
void CharSetHappyFace(Character& c, int frames = 120);
void CharSetSleepyFace(Character& c, int frames = 60);
// Ends a temporary face now: the chosen glasses come back, or none.
void CharSetDefaultFace(Character& c);

// Dresses a chef from the saved outfit of its player index (animal kind, then each slot). A
// preview dresses only the rig: nothing is stored (portraits).
void ItemsUpdate(Character& chef, bool preview = false);
// The earlier game's skill slots; nothing here equips one.
void ItemEquipById(Character& c, const std::string& slot, const std::string& id);
// A quick dressing of the rig's sprites only (no face, nothing stored).
bool ItemEquipDummy(Character& c, Json item, int level);

// Queries on a character's worn items.
std::string ItemIdInSlotOfChar(const Character& c, const std::string& slot);
// The catalogue's record of what the slot wears ("itemNone" / nullptr when nothing is).
Json ItemInSlot(const Character& c, const std::string& slot);
const Json* ItemInSlotForPlayer(const Character& c, const std::string& slot);
bool ItemIsNoneInSlot(const Character& c, const std::string& slot);
int ItemLevelAtSlot(const Character& c, const std::string& slot);
void ItemClearSlot(Character& c, const std::string& slot);
// Room for any id in every slot, made now: dressing later copies into it.
void InventoryReserve(Character& c);
// Nothing worn in any slot, keeping the room of the ids; the rig is not touched.
void InventoryEmpty(Character& c);

// Worn outfit by slot and the face, for the state dump.
void OutfitDumpFields(const Character& c, Json& out);
