/*
 * One function-local catalogue owns the records for goods, recipes, character types and station
 * kinds, and typed lists of raw pointers into it serve the lookups. CookingInit fills it and has
 * to run before inputs, outputs or items are made, because their icons are looked up by ID at
 * construction. On top of the tables sit requirement checks against stats and counts, and station
 * discovery, which flips a flag in the record and hands a filled DiscoveryInfo to the guest
 * control. Spawning takes a pooled item, gives it its ID and picture and then resets the rest of
 * its state in ItemSetup.
 */
#include "kitchen/catalogue.h"

#include <algorithm>
#include <utility>

#include "customers/guest_control.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/item.h"
#include "kitchen/station.h"

namespace {

// Built on the first call, so code that runs during static initialisation doesn't depend on file
// order.
Catalogue& Cat() {
  static Catalogue catalogue;
  return catalogue;
}

// An empty name stands for "no picture" and skips the sprite lookup.
SpriteId Spr(std::string_view name) {
  return name.empty() ? engine::gfx::kNoSprite : engine::gfx::SpriteFind(name);
}

// Ownership goes to content, and the typed pointer returned is what the callers put in their own
// list. It stays valid while content grows, because the vector moves the unique_ptr and not the
// record behind it.
template <typename T>
T* Add(std::unique_ptr<T> rec) {
  T* raw = rec.get();
  Cat().content.push_back(std::move(rec));
  return raw;
}

void AddIngredient(std::string id, std::string_view icon) {
  auto r = std::make_unique<Ingredient>();
  r->ID = std::move(id);
  r->icon = Spr(icon);
  r->type = "ingredient";
  Cat().ingredients.push_back(Add(std::move(r)));
}

void AddCharType(int id) {
  auto r = std::make_unique<CharType>();
  r->charType = id;
  r->icon = Spr("sprite_icon_exclamation");
  r->type = "charType";
  Cat().charTypes.push_back(Add(std::move(r)));
}

void AddItemInfo(std::string id, std::string_view icon) {
  auto r = std::make_unique<ItemInfo>();
  r->ID = std::move(id);
  r->icon = Spr(icon);
  r->type = "item";
  Cat().cookItems.push_back(Add(std::move(r)));
}

Recipe* AddRecipe(std::string id, std::string_view icon, int price, int cookingTime = 180) {
  auto r = std::make_unique<Recipe>();
  r->ID = std::move(id);
  r->icon = Spr(icon);
  r->price = price;
  r->cookingTime = cookingTime;
  r->type = "dish";
  Recipe* raw = Add(std::move(r));
  Cat().recipes.push_back(raw);
  return raw;
}

StationInfo* AddStation(std::string id, std::string name, std::string_view sprite,
                        std::string_view icon, std::string_view unlockIcon) {
  auto r = std::make_unique<StationInfo>();
  r->ID = std::move(id);
  r->name = std::move(name);
  r->sprite = Spr(sprite);
  r->icon = Spr(icon);
  r->unlockIcon = Spr(unlockIcon);
  // A kind with no unlock picture can't be discovered: "entrance" passes an empty name, gets
  // kNoSprite and so stays out of the teasers.
  r->canBeDiscovered = r->unlockIcon != engine::gfx::kNoSprite;
  r->type = "station";
  StationInfo* raw = Add(std::move(r));
  Cat().stations.push_back(raw);
  return raw;
}

// Per-kind settings of a spawned good: depth offset, baggable, shadow offset and scale.
struct ItemKindSetup {
  const char* ID;
  double depthOffset;
  bool baggable;
  double xShadow, yShadow, xShadScale, yShadScale;
};
// A good without a row here keeps the defaults of ItemSetup; "carrot", for one, stays baggable
// with a shadow scale of 1.
constexpr ItemKindSetup kItemKinds[] = {
    {"gift", -30, false, 0, 60, 1.8, 1.6}, {"coin", 50, false, 0, 12, 1.1, 1.6},
    {"juice", 0, true, 0, 20, 1.2, 1.2},   {"honey", 0, true, 0, 24, 1, 1},
    {"apple", 0, true, 0, 25, 1, 1},       {"shroom", 0, true, 0, 35, 1, 1.2},
    {"shrooms", 0, true, 0, 20, 1.8, 1.3}, {"applePie", 0, true, 0, 22, 1.8, 1.5},
    {"bread", 0, true, 0, 22, 1.6, 1.4},
};

}  // namespace

const Catalogue& GetCatalogue() { return Cat(); }

// The icon is looked up with the member ID, since the parameter has been moved from by then.
// Members initialise in declaration order, so ID must stay declared before icon. An ID that the
// catalogue doesn't hold yet leaves the input without a picture.
Input::Input(std::string id, int count_, int uses_, int limit_)
    : ID(std::move(id)),
      icon(ContentIcon(ID)),
      baseLimit(limit_),
      limit(limit_),
      count(count_),
      uses(uses_) {}

// A character input is told apart by charType and has no good's ID, so its icon comes from the
// character records. With no matching record the icon keeps its default.
ObjectInput::ObjectInput(int type_, int count_, int uses_, int limit_) {
  charType = type_;
  if (const ContentRecord* r = ContentByCharType(type_)) icon = r->icon;
  limit = baseLimit = limit_;
  count = count_;
  uses = uses_;
  hasItems = true;
}

// A timeMax of 0 makes an output that doesn't generate by itself. As in Input, the icon needs the
// member ID to be initialised first.
Output::Output(std::string id, int timeMax_, int limit_)
    : ID(std::move(id)),
      timeMax(timeMax_),
      isGenerating(timeMax_ != 0),
      limit(limit_),
      baseLimit(limit_),
      icon(ContentIcon(ID)) {}

void RecipeInputAdd(Recipe& recipe, const std::string& ID, int count, bool optional) {
  Input in(ID, count);
  in.optional = optional;
  recipe.inputs.push_back(std::move(in));
}

// Order matters here. Ingredients come before recipes because RecipeInputAdd builds an Input,
// which fetches its icon at once, and because ContentById returns the first record when an
// ingredient and a recipe share an ID. Rebuilding destroys the old records, so pointers from
// earlier lookups must be fetched again, and the isDiscovered flags start at false.
void CookingInit() {
  // Everything starts over, so a second call neither doubles kinds nor leaves stale records.
  Cat() = Catalogue{};

  AddIngredient("apple", "sprite_ing_apple");
  AddIngredient("carrot", "sprite_ing_carrot");
  AddIngredient("shroom", "sprite_ing_shroom");
  AddIngredient("flour", "sprite_ing_flour");
  AddIngredient("honey", "sprite_ing_honey");
  AddIngredient("juice", "sprite_dish_juice");
  AddIngredient("clock", "sprite_item_clock");
  AddIngredient("wrench", "sprite_icon_wrench");
  AddIngredient("knife", "sprite_item_knife");

  for (int t = 1; t <= 3; ++t) AddCharType(t);

  AddItemInfo("coin", "sprite_item_coin");
  AddItemInfo("gift", "sprite_icon_gift");

  RecipeInputAdd(*AddRecipe("apple", "sprite_ing_apple", 4), "apple");
  RecipeInputAdd(*AddRecipe("carrot", "sprite_ing_carrot", 6), "carrot");
  // Both inputs are marked optional, unlike the two of the pie below, which are both required.
  Recipe* juice = AddRecipe("juice", "sprite_dish_juice", 8);
  RecipeInputAdd(*juice, "apple", 1, true);
  RecipeInputAdd(*juice, "carrot", 1, true);
  RecipeInputAdd(*AddRecipe("shroom", "sprite_ing_shroom", 10), "shroom");
  RecipeInputAdd(*AddRecipe("honey", "sprite_ing_honey", 15), "honey");
  // Two of the same good make one input with count 2, not two inputs.
  RecipeInputAdd(*AddRecipe("shrooms", "sprite_dish_shrooms", 25), "shroom", 2);
  RecipeInputAdd(*AddRecipe("bread", "sprite_dish_bread", 15), "flour");
  Recipe* pie = AddRecipe("applePie", "sprite_dish_apple_pie", 30);
  RecipeInputAdd(*pie, "apple");
  RecipeInputAdd(*pie, "flour");

  AddStation("cashStack", "Cash", "", "", "")->canBeDiscovered = false;
  AddStation("appleTree", "Apple Tree", "sprite_station_tree", "sprite_ing_apple",
             "sprite_station_icon_apple_tree");
  // The three fields leave the station sprite empty and put their picture in groundSprite instead.
  AddStation("carrotField", "Carrot Field", "", "sprite_ing_carrot",
             "sprite_station_icon_carrot_field")
      ->groundSprite = Spr("sprite_zone_ground_carrot");
  AddStation("hive", "Hive", "sprite_station_hive", "sprite_ing_honey",
             "sprite_station_icon_bee_hive");
  AddStation("tipJar", "Tip Jar", "sprite_station_tip_jar", "sprite_item_coin",
             "sprite_station_icon_tip_jar");
  AddStation("entrance", "Entrance", "sprite_station_entrance", "", "");
  AddStation("board", "Board", "sprite_station_board", "", "sprite_station_icon_cutting_board")
      ->object = "Converter";
  AddStation("juicer", "Juicer", "sprite_station_juicer", "sprite_dish_juice",
             "sprite_station_icon_juicer")
      ->object = "Converter";
  AddStation("tent", "Tent", "sprite_station_tent", "", "sprite_station_icon_tent");
  AddStation("recyclingBin", "Trash Can", "sprite_station_bin", "", "sprite_station_icon_bin");
  AddStation("pieOven", "Pie Oven", "sprite_station_oven", "sprite_dish_apple_pie",
             "sprite_station_icon_pie_oven")
      ->object = "Converter";
  AddStation("breadOven", "Bread Oven", "sprite_station_oven", "sprite_dish_bread",
             "sprite_station_icon_bread_oven")
      ->object = "Converter";
  AddStation("firePan", "Shroom Pan", "sprite_station_fire_pan", "sprite_dish_shrooms",
             "sprite_station_icon_shrooms")
      ->object = "Converter";
  AddStation("wheatField", "Wheat Field", "", "sprite_ing_flour", "sprite_station_icon_wheat_field")
      ->groundSprite = Spr("sprite_zone_ground");
  AddStation("shroomField", "Shroom Field", "", "sprite_ing_shroom",
             "sprite_station_icon_shoom_field")
      ->groundSprite = Spr("sprite_station_shroom_patch");
  AddStation("guestTable", "Table", "sprite_station_table", "sprite_icon_table",
             "sprite_station_icon_table")
      ->scale = 1.5;
  StationInfo* stand = AddStation("stand", "Stand", "sprite_station_stand", "sprite_item_coin",
                                  "sprite_station_icon_stand");
  stand->object = "Converter";
  stand->scale = 1;
}

// Searches in construction order, so "apple" yields the ingredient and not the recipe of the same
// ID; RecipeById gets the recipe. Character types are skipped, as their number is their key.
const ContentRecord* ContentById(std::string_view ID) {
  if (ID.empty()) return nullptr;
  for (const auto& r : Cat().content)
    if (r->charType == kCharNone && r->ID == ID) return r.get();
  return nullptr;
}

const ContentRecord* ContentByCharType(int charType) {
  for (const auto& r : Cat().content)
    if (r->charType != kCharNone && r->charType == charType) return r.get();
  return nullptr;
}

SpriteId ContentIcon(std::string_view ID) {
  const ContentRecord* r = ContentById(ID);
  return r ? r->icon : engine::gfx::kNoSprite;
}

const Recipe* RecipeById(std::string_view ID) { return array_find_by_id(Cat().recipes, ID); }
const Recipe* DishById(std::string_view ID) { return RecipeById(ID); }
StationInfo* StationById(std::string_view ID) { return array_find_by_id(Cat().stations, ID); }
const Ingredient* IngredientById(std::string_view ID) {
  return array_find_by_id(Cat().ingredients, ID);
}

bool ReqIsMet(const Req* req) { return !req || ReqIsMet(*req); }

bool ReqIsMet(const Req& req) {
  switch (req.type) {
    case kReqRunStat:
      return Stat(req.key) >= req.value;
    case kReqTotalStat: {
      // A total that has no value counts as 0, so such a requirement is met only when its value is
      // 0 or less.
      const std::optional<double> t = Total(req.key);
      return t.value_or(0) >= req.value;
    }
    case kReqBagCount: {
      // Without the chef kind the carried count is 0 and the comparison below still decides.
      const engine::KindInfo* chef = engine::KindByName("PlayerFighter");
      const int carried = chef ? PlayerCountBagItems(*chef, req.key) : 0;
      return carried >= req.value;
    }
    case kReqStationCount:
      return StationGetCount(req.key) >= req.value;
    case kReqProduced:
      return StatOut(req.key) >= req.value;
    default:
      return false;
  }
}

// An empty list counts as met. ReqIsMet stands left of the && on purpose: the other way round,
// short-circuiting would skip the calls after the first failure.
bool ReqsAreMet(const std::vector<Req>& reqs) {
  bool met = true;
  for (const Req& r : reqs) met = ReqIsMet(r) && met;  // every entry is evaluated
  return met;
}

void StationDiscover(std::string_view ID, bool silent) {
  StationInfo* info = StationById(ID);
  if (!info) {
    Log("StationDiscover: unknown station kind " + std::string(ID));
    return;
  }
  // Discovering a kind twice does nothing, so its announcement isn't shown again.
  if (info->isDiscovered || !info->canBeDiscovered) return;
  // Set before ShowDiscovery, which asks StationFindTeasers for kinds still undiscovered; the
  // other order could list the new kind as its own teaser.
  info->isDiscovered = true;
  if (!silent) ShowDiscovery(ID);
}

std::vector<StationInfo*> StationFindTeasers() {
  std::vector<StationInfo*> list;
  for (StationInfo* s : Cat().stations)
    if (s->canBeDiscovered && !s->isDiscovered) list.push_back(s);
  // Shuffled before the cut, otherwise the teasers would be the first two in catalogue order each
  // time. With one or no kind left the list is simply shorter.
  engine::Rng().Shuffle(list);
  if (list.size() > 2) list.resize(2);
  return list;
}

void ShowDiscovery(std::string_view ID) {
  DiscoveryInfo info;
  info.title = std::string(ID);
  info.titleWidth = engine::gfx::TextWidth(info.title);
  info.titleLen = static_cast<int>(info.title.size());
  if (const StationInfo* s = StationById(ID)) info.icon = s->unlockIcon;
  for (const StationInfo* t : StationFindTeasers()) info.teases.push_back(t->unlockIcon);
  // The whole record is replaced, so fields not filled above, such as titleLetters and time,
  // restart from their defaults.
  GuestControlDiscovery() = std::move(info);
  PlaySound("snd_fu", 0.1);
}

// Returns nullptr when no instance could be made, so callers have to check. The ID must be stored
// before ItemSetup runs, because the setup picks the good's row in kItemKinds by it.
Item* SpawnItemAtPosition(double x, double y, const std::string& ID, SpriteId sprite) {
  Item* item = InstanceCreate<Item>(x, y);
  if (!item) return nullptr;
  item->basex = x;
  item->basey = y;
  item->ID = ID;
  // A reused item would otherwise keep the last good's picture.
  if (sprite == engine::gfx::kNoSprite) sprite = ContentIcon(ID);
  if (sprite == engine::gfx::kNoSprite) sprite = engine::gfx::SpriteFind("sprite_item_coin");
  item->sprite = sprite;
  ItemSetup(*item);
  return item;
}

void ItemSetup(Item& item) {
  // Pooled items skip their creation event, so everything the spawners rely on is set here.
  item.isDecoration = false;
  item.visible = true;
  item.highlight = false;
  item.isPicked = false;
  item.isDragged = false;
  item.target.Reset();
  item.rotAngle = 0;
  item.baseAngle = 0;
  item.angle = 0;
  item.dropSpd = 5;
  item.enterAnim = true;
  item.scale = 0.1;
  item.scaleBump = 0;
  item.scaleTarget = 1;
  item.xscale = item.yscale = 1;
  item.alpha = 1;
  item.imageIndex = 0;
  item.yOff = -128;
  item.draw = true;
  item.delayFor = 0;
  item.delayed = false;
  item.freezeFor = 0;
  item.dragPickDist = 30;
  // A reused item must not keep its link to the stack of its last use.
  item.stack.reset();
  item.stackIndex = 0;
  ObjectSetSize(item, 64, 64, true);
  item.drawShadow = true;
  item.isBaggable = true;
  item.owner.Reset();
  item.pickupRadius = 150;
  item.canBePicked = false;
  item.value = 1;
  item.depthOffset = 0;
  item.xShadow = item.yShadow = 0;
  item.xShadScale = item.yShadScale = 1;
  // The defaults above have to come first, since only IDs with a row change them: a coin becomes
  // non-baggable with depth offset 50.
  for (const ItemKindSetup& k : kItemKinds) {
    if (item.ID != k.ID) continue;
    item.depthOffset = k.depthOffset;
    item.isBaggable = k.baggable;
    item.xShadow = k.xShadow;
    item.yShadow = k.yShadow;
    item.xShadScale = k.xShadScale;
    item.yShadScale = k.yShadScale;
    break;
  }
  // Asked once per setup, and only for apples; other goods keep the false set above.
  if (item.ID == "apple") item.highlight = GuestControlHighlightApples();
  // Comes after the table loop because it needs depthOffset. At y 300 a coin gets -10000 - 300 +
  // 50 = -10250 and a gift -10330; a larger y gives a lower depth.
  item.depth = -10000 - item.y + item.depthOffset;
}
