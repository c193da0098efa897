/*
 * Turns the static item table into JSON records in Config and answers lookups on them. Each record
 * goes into Config.items, while Config.itemIds and Config.itemStruct hold its id and array
 * position; creation extends the three together, and lookup by id relies on that position before
 * it falls back to a scan. Start-up fills the list first and counts it afterwards. The last part
 * handles stat bonuses: item records carry them as JSON, whereas characters carry ItemBuff values
 * that are summed or turned into health.
 */
#include "wardrobe/items.h"

#include <cmath>
#include <map>
#include <set>

#include "characters/chef.h"
#include "engine/engine.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "engine/gfx/draw.h"
#include "wardrobe/item_table.h"
#include "wardrobe/slot_queries.h"
#include "wardrobe/unlocks.h"

namespace {

// Trusts an index only if it is in range and the record there still has the expected id. After a
// reorder or removal in Config.items the result is null, so ItemGetById scans instead of returning
// the wrong item.
Json* Registered(Config& c, std::size_t index, const std::string& id) {
  if (!c.items.is_array() || index >= c.items.size()) return nullptr;
  Json& rec = c.items[index];
  return rec.is_object() && engine::JsonString(rec, "itemId") == id ? &rec : nullptr;
}

// Buff prices, and the buffs that do not grow with the item level.
std::map<std::string, double>& BuffPrices() {
  static std::map<std::string, double> prices;
  return prices;
}

std::set<std::string>& DontScale() {
  static std::set<std::string> s;
  return s;
}

}  // namespace

// Returns null when there is no Config or the id is already registered, so the first record with
// an id wins and callers must test the result. The unnamed int is ignored: every record starts at
// frame 0.
Json* ItemCreate(const std::string& id, const std::string& sprite, int, const std::string& slot,
                 const std::string& biome, const Json& price, int depth) {
  Config* c = GetConfig();
  if (!c) return nullptr;
  if (ItemGetById(id)) {
    Log("ItemCreate: an item \"" + id + "\" is already registered; the second one is left out");
    return nullptr;
  }
  Json rec = Json::object();
  rec["itemId"] = id;
  rec["itemSprite"] = sprite;
  rec["itemFrame"] = 0;
  rec["itemIconSet"] = sprite;
  rec["itemIcon"] = 0;
  rec["itemIconScale"] = 1;
  rec["source"] = "game";
  rec["itemTitle"] = id;
  rec["itemBiome"] = biome;
  // The capital L is part of the key, and ItemCreateEmpty writes the same spelling; a reader using
  // another spelling finds nothing.
  rec["itemSLot"] = slot;
  rec["itemLevel"] = 1;
  rec["itemAnimation"] = 0;
  rec["itemAvailable"] = false;
  rec["itemOwned"] = false;
  rec["itemAffordable"] = false;
  rec["sortValue"] = 0;
  rec["itemLocked"] = false;
  rec["itemSecret"] = false;
  rec["itemBasePrice"] = price;
  rec["itemPrice"] = price;
  rec["itemDepth"] = depth;
  rec["itemLockable"] = false;
  rec["itemLockString"] = "";
  rec["itemLockLabel"] = "";
  rec["itemMinLevel"] = 0;
  rec["itemMaxLevel"] = 999999;
  rec["itemProperties"] = Json::object();
  rec["buffs"] = Json::array();
  rec["itemBuffs"] = Json::array();
  rec["buffStr"] = "";
  ItemAddProperty(rec, kPropHatWiggle, 1);

  if (!c->items.is_array()) c->items = Json::array();
  if (!c->itemIds.is_array()) c->itemIds = Json::array();
  if (!c->itemStruct.is_object()) c->itemStruct = Json::object();
  // Must run before the push: the size is then the position the new record will get, e.g. 5 when
  // records 0-4 exist.
  c->itemStruct[id] = c->items.size();
  c->itemIds.push_back(id);
  c->items.push_back(std::move(rec));
  // Points into the array itself, so use it before the next ItemCreate, which may move the
  // records.
  return &c->items.back();
}

Json& ItemSetIcon(Json& item, const std::string& iconSprite, int frame, double scale) {
  item["itemIconSet"] = iconSprite;
  item["itemIcon"] = frame;
  item["itemIconScale"] = scale;
  return item;
}

// Does nothing for a value without an "itemProperties" object, such as the short records from
// ItemCreateEmpty. Number keys are stored as text, the form ItemProp looks up.
void ItemAddProperty(Json& item, int key, double value) {
  if (!item.is_object()) return;
  auto it = item.find("itemProperties");
  if (it == item.end() || !it->is_object()) return;
  (*it)[std::to_string(key)] = value;
}

// Null and -1 both mean "no item" and give 0 quietly. A real item lacking the property also gives
// 0, but logs an error.
double ItemProp(const Json& item, int key) {
  if (item.is_null() || item == -1) return 0;
  if (item.is_object()) {
    const Json* props = engine::JsonFind(item, "itemProperties");
    if (props && props->is_object()) {
      const Json* v = engine::JsonFind(*props, std::to_string(key));
      if (v && v->is_number()) return v->get<double>();
    }
  }
  Log("ERROR: can't find property ( " + std::to_string(key) + " ) in this item map " +
      (item.is_object() ? engine::JsonString(item, "itemId") : engine::JsonDump(item)));
  return 0;
}

double ItemGetPropertyFromMap(const Json& item, int key) { return ItemProp(item, key); }

void ItemSetLevels(Json& item, int minLevel, int maxLevel, int levelBoost) {
  item["itemMinLevel"] = minLevel;
  item["itemMaxLevel"] = maxLevel;
  item["itemLevelBoost"] = levelBoost;
}

void ItemsCalculatePricing() {}

Json* ItemGetById(const std::string& id) {
  Config* c = GetConfig();
  if (!c || id.empty() || !c->items.is_array()) return nullptr;
  if (c->itemStruct.is_object()) {
    const Json* at = engine::JsonFind(c->itemStruct, id);
    // Positions are stored from a size, hence unsigned; any other kind of value is passed over and
    // the scan below decides.
    if (at && at->is_number_unsigned())
      if (Json* rec = Registered(*c, at->get<std::size_t>(), id)) return rec;
  }
  // Records put in place by hand (tests, tools) have no index.
  for (Json& item : c->items)
    if (item.is_object() && engine::JsonString(item, "itemId") == id) return &item;
  return nullptr;
}

Json* ItemById(const std::string& id) { return ItemGetById(id); }

// Picks at random among the slot's locked items. The empty check has to come first, since the
// upper bound would otherwise be -1; with three items the bounds are 0 and 2.
Json* ItemFindReward(const std::string& slot) {
  std::vector<Json*> open = ItemsBySlotLocked(slot);
  if (open.empty()) return nullptr;
  return open[static_cast<std::size_t>(
      engine::Rng().IntRange(0, static_cast<std::int64_t>(open.size()) - 1))];
}

int ItemGetSlotIcon(const std::string& slot) {
  if (slot == "pants") return 0;
  if (slot == "head") return 1;
  if (slot == "neck") return 2;
  if (slot == "glasses") return 3;
  if (slot == "weapon1" || slot == "weapon2") return 4;
  if (slot == "nade") return 5;
  return -1;
}

std::string SlotLevelKey(const std::string& slot) { return slot + "_level"; }

// On the portal and phone releases the price becomes 1 whatever the row says: a 50-coin advert
// item gets 1 there and stays at 50 elsewhere.
int PriceAd(int n) { return ReleaseIs(kReleasePortal) || ReleaseIs(kReleasePhone) ? 1 : n; }

// A display record that is never added to Config.items. It has only these few keys, so code
// handling it can't count on a price or properties.
Json ItemCreateEmpty(const std::string& slot) {
  return {{"itemId", "itemNone"},         {"itemSLot", slot},      {"itemIconSet", "sprite_item_type_icons"},
          {"itemIcon", ItemGetSlotIcon(slot)}, {"itemOwned", true}, {"itemAffordable", true}};
}
Json ItemCreateWorkshop() {
  return {{"itemId", "itemNone"}, {"itemIconSet", "sprite_button_icons"}, {"itemIcon", 0},
          {"itemOwned", true},    {"itemAffordable", true}};
}
Json ItemCreateSteamWorkshop() {
  return {{"itemId", "itemNone"}, {"itemIconSet", "sprite_button_icons"}, {"itemIcon", 34},
          {"itemOwned", true},    {"itemAffordable", true}};
}
Json ItemCreateAd() {
  return {{"itemId", "btnAdRewardVideo"}, {"itemIconSet", "sprite_button_icons"},
          {"itemIcon", 17},               {"itemOwned", true},
          {"itemAffordable", true},       {"itemPrice", 50}};
}

void ItemsListCreateGrunthaven() {
  for (const ItemRow& row : ItemTableRows()) {
    const int price = row.kind == PriceKind::Free     ? 0
                      : row.kind == PriceKind::Advert ? PriceAd(row.price)
                                                      : row.price;
    Json* rec = ItemCreate(row.id, row.sprite, -1, row.slot, "levelAll", price, row.depth);
    // Null here usually means the id was already there; skipping it leaves the first record
    // unchanged.
    if (!rec) continue;
    if (row.still) ItemAddProperty(*rec, kPropHatWiggle, 0);
    if (row.anim != 0) (*rec)["itemAnimation"] = row.anim;
    // ItemCreate has already set the item's own sprite, frame 0 and scale 1, so only rows that
    // differ need this. The ponytail keeps its sprite but gets frame 30 at scale 0.9.
    if (row.iconSprite || row.iconFrame != 0 || row.iconScale != 1)
      ItemSetIcon(*rec, row.iconSprite ? row.iconSprite : row.sprite, row.iconFrame, row.iconScale);
  }
}

void ItemsInit() {
  ItemsListCreateGrunthaven();
  ItemInfoCountItems();
}

// ---------------------------------------------------------------- buffs of the earlier game

Json ItemBuffToJson(const ItemBuff& b) {
  return {{"ID", b.ID}, {"icon", b.icon}, {"baseValue", b.baseValue}, {"value", b.value},
          {"scale", b.scale}};
}

void ItemBuffAdd(Json& item, const ItemBuff& buff) {
  if (!item.is_object()) return;
  // Indexing a missing key adds it as null, which fails the array test and is then replaced by an
  // empty list.
  if (!item["buffs"].is_array()) item["buffs"] = Json::array();
  item["buffs"].push_back(ItemBuffToJson(buff));
}

std::vector<int> ItemGetBuffIcons(const Json& item) {
  std::vector<int> icons;
  const Json* buffs = item.is_object() ? engine::JsonFind(item, "buffs") : nullptr;
  if (!buffs || !buffs->is_array()) return icons;
  // A buff without an icon yields -1, keeping the result in step with the buff list.
  for (const Json& b : *buffs) icons.push_back(static_cast<int>(engine::JsonNumber(b, "icon", -1)));
  return icons;
}

// Fills "itemBuffs" and the text in "buffStr", not the "buffs" list that ItemGetBuffIcons reads.
// Entries in the text end with "#": "health" with 5 appends "health: 5#". Strings are taken raw,
// since a dump would put quotes round them.
void ItemAddBuff(Json& item, const std::string& buffId, const Json& baseValue) {
  if (!item.is_object()) return;
  if (!item["itemBuffs"].is_array()) item["itemBuffs"] = Json::array();
  item["itemBuffs"].push_back({{"itemProp", buffId}, {"itemPropBaseValue", baseValue}});
  const std::string value = baseValue.is_string() ? baseValue.get<std::string>() : engine::JsonDump(baseValue);
  item["buffStr"] = engine::JsonString(item, "buffStr") + buffId + ": " + value + "#";
}

void ItemAddPower(Json& item, const std::string& powerId) { ItemAddBuff(item, powerId, "ability"); }

// A repeated id overwrites the price, but a null `fixed` does not take an id back out of the
// non-scaling set.
void ItemBuffSetup(const std::string& buffId, const std::string&, double price, const Json& fixed) {
  BuffPrices()[buffId] = price;
  if (!fixed.is_null()) DontScaleAdd(buffId);  // fixed buffs do not grow with the item level
}

// An empty result means the buff was never set up, which differs from a price of 0.
std::optional<double> BuffPrice(const std::string& buffId) {
  const auto it = BuffPrices().find(buffId);
  if (it == BuffPrices().end()) return std::nullopt;
  return it->second;
}

bool CanScale(const std::string& property) {
  return property != "ability" && !DontScale().contains(property);
}

void DontScaleAdd(const std::string& property) { DontScale().insert(property); }

// Matches on "ID", the key ItemBuffToJson writes, not on "itemId". The pointer refers into the
// caller's list and lasts no longer than it.
const Json* ItemByIdInList(const Json& list, const std::string& id) {
  if (!list.is_array()) return nullptr;
  for (const Json& e : list)
    if (e.is_object() && engine::JsonString(e, "ID") == id) return &e;
  return nullptr;
}

// With a holder, sums that character's buffs alone; with null, sums over all players, so two
// players with 5 each give 10.
double BuffGetValue(const std::string& buffId, const Character* holder) {
  double sum = 0;
  auto add = [&](const Character& c) {
    for (const ItemBuff& b : c.itemBuffs)
      if (b.ID == buffId) sum += b.value;
  };
  if (holder) add(*holder);
  else engine::GetWorld().Each<Player>([&](Player& p) { add(p); });
  return sum;
}

// Keeps the health fraction while the maximum changes. A player with base 100, maximum 100 and 50
// hp who gains a "health" buff of 20 ends with maximum 120 and 60 hp. The maximum is rebuilt from
// hpBase, so calling again does not stack the bonus.
void InventoryBuffsApply(Character& c) {
  Player* p = dynamic_cast<Player*>(&c);
  const double hpBase = p ? p->hpBase : 100;
  double bonus = 0;
  // The value is a percentage of base health, rounded per buff: two buffs of 0.4 on base 100 add
  // 0, not 1.
  for (const ItemBuff& b : c.itemBuffs)
    if (b.ID == "health") bonus += std::round(hpBase * b.value * 0.01);
  const double hpMax = p ? p->hpMax : 100;
  // Needs the old maximum, so it comes before hpMax is overwritten. A maximum of 0 counts as full
  // health and avoids dividing by zero.
  const double fraction = hpMax > 0 ? c.hp / hpMax : 1;
  const double nextMax = hpBase + bonus;
  if (p) p->hpMax = nextMax;
  c.hp = std::round(nextMax * fraction);
  StatUpdateStrings();
}
