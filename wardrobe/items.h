#pragma once
// Cosmetic item records: one string-keyed map per item, built at start from the item table and
// registered in Config (items in table order, itemIds, itemStruct from id to its place in items).
// Records are rebuilt at every start; what survives a restart is Config.unlocks and the saved
// outfits.
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "wardrobe/item_buff.h"

using Json = engine::Json;

// Item property: how much a head piece bobs with the body (1 by default, 0 for hair).
constexpr int kPropHatWiggle = 15;

// Builds the record with every key at its starting value and registers it. A second record with
// an id already registered is refused (logged): the registries never disagree. Returns the
// registered record (valid until Config.items changes), nullptr when refused.
Json* ItemCreate(const std::string& id, const std::string& sprite, int unused,
                 const std::string& slot, const std::string& biome, const Json& price,
                 int depth = 0);
Json& ItemSetIcon(Json& item, const std::string& iconSprite, int frame = 0, double scale = 1);
// Does nothing on a map without properties (a pseudo record).
void ItemAddProperty(Json& item, int key, double value);
// The property, 0 for no record (null or -1); 0 and a log line when the record lacks it.
double ItemProp(const Json& item, int key);
double ItemGetPropertyFromMap(const Json& item, int key);
void ItemSetLevels(Json& item, int minLevel, int maxLevel = 999999, int levelBoost = 0);
void ItemsCalculatePricing();

// The registered record of the id, nullptr for none ("itemNone" included).
Json* ItemGetById(const std::string& id);
Json* ItemById(const std::string& id);
// One not-owned record of the slot, each equally likely; nullptr when every one is owned.
Json* ItemFindReward(const std::string& slot);

// Frame of sprite_item_type_icons for the slot, -1 for none.
int ItemGetSlotIcon(const std::string& slot);
std::string SlotLevelKey(const std::string& slot);
// 1 (watch an advert) where adverts carry the wardrobe, else n coins.
int PriceAd(int n);

// Pseudo records that item lists mix in; never registered.
Json ItemCreateEmpty(const std::string& slot);
Json ItemCreateWorkshop();
Json ItemCreateSteamWorkshop();
Json ItemCreateAd();

// The item table, then the unread count. Once, before the data file is read.
void ItemsInit();
void ItemsListCreateGrunthaven();

// The "just unlocked" and "new" marks of a wardrobe item button (ui/count_bubble.h shows them).
enum class ItemMark { None, FreshUnlock, Unseen };

// Stat bonuses of the earlier game; nothing in the restaurant gives one.
Json ItemBuffToJson(const ItemBuff& b);
void ItemBuffAdd(Json& item, const ItemBuff& buff);
std::vector<int> ItemGetBuffIcons(const Json& item);
void ItemAddBuff(Json& item, const std::string& buffId, const Json& baseValue);
void ItemAddPower(Json& item, const std::string& powerId);
void ItemBuffSetup(const std::string& buffId, const std::string& name, double price,
                   const Json& fixed = Json());
// The price a buff adds to an item (ItemBuffSetup's), none for a buff without one.
std::optional<double> BuffPrice(const std::string& buffId);
// Buff properties that grow with an item's level: all but "ability" and the no-scale set.
bool CanScale(const std::string& property);
// Marks a buff property as one that does not grow with the item's level.
void DontScaleAdd(const std::string& property);
const Json* ItemByIdInList(const Json& list, const std::string& id);

class Character;
// Sum of the buff's values over every chef (or the one character given).
double BuffGetValue(const std::string& buffId, const Character* holder = nullptr);
// Applies "health" buffs to the character's hit points, keeping its fraction of them.
void InventoryBuffsApply(Character& c);
