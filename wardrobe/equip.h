#pragma once
// Dressing characters: the chef's stored outfit and the temporary faces.
class Character;

// Dresses a chef from the inventory record of its player index (animal kind and outfit).
void ItemsUpdate(Character& chef);
// The sleepy eyes for that many frames, without saving.
void CharSetSleepyFace(Character& c, int frames = 60);
void CharSetDefaultFace(Character& c);

// ---- Added for pick-up: wears a face or item; a temporary one comes off after `frames`.
#include <string>
void ItemEquip(Character& c, const std::string& itemId, bool temporary = false, int frames = 0);
// The happy face for that many frames, without saving.
void CharSetHappyFace(Character& c, int frames = 60);
// Takes off what the slot ("head", "neck", "pants", "glasses") holds; with save a player's
// choice of nothing is stored.
void InventoryUnequipSlot(Character& c, const std::string& slot, bool save = true);
// Recomputes which face parts show under the outfit (hat, glasses, ears, snout, eyes).
void RigUpdateOutfit(Character& c);
