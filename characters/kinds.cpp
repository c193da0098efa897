/*
 * Fills Config.pigs with one record per table row and dresses characters from those records.
 * CharKindsInit has to run before CharSet, since a lookup finds nothing until the list is filled
 * and CharSet then returns without effect. CharSet copies the record into the character, refreshes
 * its sprites, outfit and hands, and can pass the ID on to the inventory.
 */
#include "characters/kinds.h"

#include "characters/character.h"
#include "characters/rig.h"
#include "frame/config.h"
#include "kitchen/bag.h"
#include "characters/equip.h"
#include "wardrobe/inventory.h"

namespace {

struct KindRow {
  const char* ID;
  const char* body;
  const char* eye;
  const char* ear;
  const char* snout;
  const char* leg;
  const char* hands;
};

constexpr KindRow kKinds[] = {
    {"pig", "sprite_char_1", "sprite_char_eye_1", "sprite_char_ear_1", "sprite_char_snout_1",
     "sprite_char_leg_1", "sprite_hands_pig_both"},
    {"bunny", "sprite_char_bunny_body", "sprite_char_bunny_eye", "sprite_char_bunny_ear",
     "sprite_char_bunny_snout", "sprite_char_bunny_leg", "sprite_hands_bunny_both"},
    {"bear", "sprite_char_bear_body", "sprite_char_bear_eye", "sprite_char_bear_ear",
     "sprite_char_bear_snout", "sprite_char_bear_leg", "sprite_hands_bear_both"},
};

// Every record gets the pig's parts unless its own row names others.
engine::Json KindRecord(const KindRow& row, int index) {
  return {{"ID", row.ID},     {"locked", false}, {"lock", nullptr},   {"body", row.body},
          {"eye", row.eye},   {"ear", row.ear},  {"snout", row.snout}, {"leg", row.leg},
          {"hands", row.hands}, {"index", index}};
}

}  // namespace

void CharKindsInit() {
  Config* c = GetConfig();
  if (!c) return;
  c->pigs = engine::Json::array();
  // The list's size before the push becomes the index, so pig gets 0, bunny 1 and bear 2.
  for (const KindRow& row : kKinds)
    c->pigs.push_back(KindRecord(row, static_cast<int>(c->pigs.size())));
}

// The pointer aims into Config.pigs, so running CharKindsInit again leaves it dangling. PigById
// returns a copy instead, a null Json when nothing matches.
const engine::Json* PigFind(std::string_view ID) {
  const Config* c = GetConfig();
  if (!c || !c->pigs.is_array()) return nullptr;
  for (const engine::Json& rec : c->pigs) {
    const engine::Json* id = engine::JsonFind(rec, "ID");
    if (id && id->is_string() && id->get_ref<const std::string&>() == ID) return &rec;
  }
  return nullptr;
}

engine::Json PigById(const std::string& ID) {
  const engine::Json* rec = PigFind(ID);
  return rec ? *rec : engine::Json();
}

void CharSet(Character& c, const std::string& ID, bool save) {
  const std::string_view want = ID.empty() || ID == "itemNone" ? std::string_view("pig") : ID;
  // Read where it is kept: a customer is dressed at every spawn.
  const engine::Json* rec = PigFind(want);
  // Nothing has been written yet, so an unknown ID leaves the old kind whole.
  if (!rec) return;
  c.charId = want;
  engine::JsonAssign(c.charKind, *rec);
  RigSpritesReset(c, *rec);
  // Saves charId rather than ID, so "itemNone" is stored as "pig".
  if (save) CharSetByIndex(c.index, c.charId);
  RigUpdateOutfit(c);
  static const std::string kPigHands = "sprite_hands_pig_both";
  const engine::Json* hands = engine::JsonFind(*rec, "hands");
  BagSetHands(c, hands && hands->is_string() ? hands->get_ref<const std::string&>() : kPigHands);
}

void CharSetByIndex(int playerIndex, const std::string& ID) {
  InvSaveItem(playerIndex, "char", ID);
  InventorySave(playerIndex);
}

void LockContent(engine::Json&, const engine::Json&) {}
