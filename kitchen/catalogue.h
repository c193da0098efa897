#pragma once
// The fixed content of the kitchen: goods, item kinds, character types, recipes and station
// kinds, plus the requirement records, station discovery and the settings of a freshly spawned
// good. The inputs and outputs that stations and customers share are frame/goods.h's.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite_info.h"
#include "engine/world/instance.h"
#include "engine/world/ref.h"
#include "frame/goods.h"

struct Stack;  // kitchen/stacks.h
class Item;    // kitchen/item.h

using SpriteId = engine::gfx::SpriteId;

// Every catalogue record has an ID, an icon and a type text. Character types keep their number
// in charType and an empty ID, so no good lookup ever finds them.
struct ContentRecord {
  ContentRecord() = default;
  ContentRecord(const ContentRecord&) = default;
  ContentRecord(ContentRecord&&) = default;
  ContentRecord& operator=(const ContentRecord&) = default;
  ContentRecord& operator=(ContentRecord&&) = default;
  virtual ~ContentRecord() = default;  // the catalogue owns its records through this base

  std::string ID;
  int charType = kCharNone;
  SpriteId icon = engine::gfx::kNoSprite;
  std::string type;
};

struct Ingredient : ContentRecord {
  int bagHeight = 32;
};

struct ItemInfo : ContentRecord {};

struct CharType : ContentRecord {};

// Adds no fields, so it can live in a list of Input.
struct ObjectInput : Input {
  explicit ObjectInput(int charType, int count = 0, int uses = 0, int limit = 0);
};

struct Recipe : ContentRecord {
  std::vector<Input> inputs;
  int cookingTime = 180;
  int price = 10;
};

struct StationInfo : ContentRecord {
  std::string name;
  std::string object = "Station";  // or "Converter"
  SpriteId sprite = engine::gfx::kNoSprite;
  SpriteId unlockIcon = engine::gfx::kNoSprite;
  bool isDiscovered = false;
  bool canBeDiscovered = false;
  SpriteId groundSprite = engine::gfx::kNoSprite;
  double scale = 1;
};

// type 0 run stat, 1 total stat, 2 carried by all chefs, 3 placed stations, 4 produced count.
// Requirement types: what the value is compared with.
inline constexpr int kReqRunStat = 0, kReqTotalStat = 1, kReqBagCount = 2, kReqStationCount = 3,
                     kReqProduced = 4;

struct Req {
  std::string key;
  double value = 0;
  int type = kReqRunStat;
};

struct DiscoveryInfo {
  bool hide = false;
  SpriteId icon = engine::gfx::kNoSprite;
  std::string title;
  double titleWidth = 0;
  int titleLen = 0;
  std::string titleSub;
  int titleLetters = 0;
  int titleFreq = 30;
  std::vector<SpriteId> teases;
  double mainScale = 1, bgScale = 0, scaleBump = 0;
  int hideTime = 60;
  double beamAngle = 0;
  int time = 180;
};

// The tables; records live as long as the catalogue (CookingInit rebuilds it whole).
struct Catalogue {
  std::vector<std::unique_ptr<ContentRecord>> content;  // construction order
  std::vector<Ingredient*> ingredients;
  std::vector<CharType*> charTypes;
  std::vector<Recipe*> recipes;
  std::vector<StationInfo*> stations;
  std::vector<ItemInfo*> cookItems;
};
const Catalogue& GetCatalogue();

// Builds every table. Safe to run again: the tables start over, so nothing doubles.
void CookingInit();
void RecipeInputAdd(Recipe& recipe, const std::string& ID, int count = 1, bool optional = false);

// Lookups: the first match, or nullptr ("any" finds nothing).
const ContentRecord* ContentById(std::string_view ID);
const ContentRecord* ContentByCharType(int charType);
const Recipe* RecipeById(std::string_view ID);
const Recipe* DishById(std::string_view ID);
StationInfo* StationById(std::string_view ID);
const Ingredient* IngredientById(std::string_view ID);
template <typename T>
T* array_find_by_id(const std::vector<T*>& list, std::string_view ID) {
  for (T* r : list)
    if (r && r->ID == ID) return r;
  return nullptr;
}
// The icon of the first content record with the ID, else none.
SpriteId ContentIcon(std::string_view ID);

// An absent requirement is met; an unknown type is not.
bool ReqIsMet(const Req* req);
bool ReqIsMet(const Req& req);
bool ReqsAreMet(const std::vector<Req>& reqs);

void StationDiscover(std::string_view ID, bool silent = false);
// Up to two kinds that can still be discovered, in random order.
std::vector<StationInfo*> StationFindTeasers();
void ShowDiscovery(std::string_view ID);

// A pooled Item at (x, y) with its ground position, ID and sprite (the good's icon when none is
// given), set up afresh.
Item* SpawnItemAtPosition(double x, double y, const std::string& ID,
                          SpriteId sprite = engine::gfx::kNoSprite);
void ItemSetup(Item& item);
