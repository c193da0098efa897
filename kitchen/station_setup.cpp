/*
 * Fits out a placed station by its ID. StationSetup sets the common fields, looks the ID up in
 * kRows and runs that row's function, which sets drawing values and adds triggers, inputs, outputs
 * and recipe. A stack is joined through the reference that the add call returns, which has to be
 * used before the next add. The limit of a stacked input or output equals the number of places in
 * its stack, so the two numbers change together.
 */
#include "kitchen/station_setup.h"

#include <memory>
#include <string_view>

#include "kitchen/breakdown.h"
#include "kitchen/catalogue.h"
#include "kitchen/converter.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "customers/order_callbacks.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/triggers.h"

namespace {

using engine::gfx::SpriteFind;

const std::vector<int> kCustomers{kCharCustomer};

engine::Ref<GameObject> Self(Station& s) { return engine::Ref<GameObject>(&s); }

// Later places of the stack draw behind the earlier ones.
template <typename S>
std::shared_ptr<Stack> Behind(std::shared_ptr<S> stack) {
  stack->depthDir = -1;
  return stack;
}

// Returns the added trigger so that the caller can still change it: tipJar and stand replace the
// callback, recyclingBin sets standingOnly. Left alone, it keeps StationTriggerActivated from its
// constructor.
Trigger& Circle(Station& s, double radius, int first, double xo, double yo, int role,
                const std::vector<int>& types = {kCharChef, kCharWorker}) {
  return StationAddTrigger(s, std::make_shared<ProximityTrigger>(radius, first, xo, yo), role,
                           types);
}

void Breakable(Station& s) { StationMaintenance(s, 5, 8); }

void SetIconOffset(Station& s, double offset) {
  if (s.IsA<Converter>()) static_cast<Converter&>(s).inputIconOffset = offset;
}

// One banner for the input just added (converters only).
void Indicator(Station& s) {
  if (!s.IsA<Converter>()) return;
  // Points at the last input, so the call has to follow StationAddInput directly; another input
  // added in between would get the banner instead.
  const int at = static_cast<int>(s.inputs.size()) - 1;
  static_cast<Converter&>(s).indicators.push_back(MakeInputIndicator(s, at, 0));
}

// The customer input of a station: customers wait in its places.
void CustomerInput(Station& s, int limit, std::shared_ptr<Stack> places) {
  InputConnectStack(StationAddObjectInput(s, kCharCustomer, 0, 0, limit), std::move(places));
}

void TipJar(Station& s) {
  s.depthOffset = 30;
  Circle(s, 100, 10, 0, 50, kRoleEnter, kCustomers).callback = &TipTriggerActivated;
}

void Juicer(Station& s) {
  s.depthOffset = 30;
  SetIconOffset(s, 200);
  s.yShad = 10;
  s.shadScale = 3;
  StationAddRecipe(s, "juice");
  OutputConnectStack(StationAddOutput(s, "juice", 0, 3),
                     Behind(std::make_shared<StackRegular>(Self(s), 3, 220, 20, 60)));
  Breakable(s);
}

void Stand(Station& s) {
  s.depthOffset = 30;
  SetIconOffset(s, 250);
  s.shadScale = 2.5;
  s.yShad = 10;
  Circle(s, 100, 30, 0, 50, kRoleEnter, kCustomers).callback = &ShoppingTriggerActivated;
  for (const char* good : {"juice", "honey"}) {
    // The flag is set through the returned reference, before Indicator uses the input. If the list
    // starts empty, juice is input 0 and honey input 1, the numbers given to their banners.
    StationAddInput(s, good, 0, 0, 1).optional = true;
    Indicator(s);
  }
  CustomerInput(s, 3, std::make_shared<StackArc>(Self(s), 3, 160, 180, 270, 0, 90));
  OutputConnectStack(StationAddOutput(s, "any", 0, 4),
                     Behind(std::make_shared<StackLine>(Self(s), 4, -75, -80, 50)));
}

void CashStack(Station& s) {
  s.drawShadow = false;
  OutputConnectStack(StationAddOutput(s, "coin", 0, 90),
                     std::make_shared<StackCash>(Self(s), 90, 0, 0, 9));
}

void Entrance(Station& s) {
  s.yShad = 20;
  s.drawInputs = false;
  // Keeps the default callback, so arriving customers join the input added next. With its four
  // places taken, a fifth is refused, loses its goal and gets an actionDelay of 30.
  Circle(s, 200, 10, 0, 50, kRoleEnter, kCustomers);
  CustomerInput(s, 4, std::make_shared<StackArc>(Self(s), 4, 160, 180, 270, 0, 90));
}

void GuestTable(Station& s) {
  s.shadScale = 2.5;
  s.yShad = 10;
  s.drawInputs = false;
  // The rectangle is centred 60 above the station: it reaches 150 to either side, and from y - 185
  // to y + 65.
  StationAddTrigger(s, std::make_shared<RectTrigger>(300, 250, 10, 0, -60), kRoleOwnCallback)
      .callback = &TableTriggerActivated;
  Circle(s, 180, 10, 0, -40, kRoleEnter, kCustomers);
  CustomerInput(s, 1, std::make_shared<StackTable>(Self(s), 1, 150, 180, 90, 0, 90));
  s.maxLevel = 3;
}

// The bread makers: a board and an oven share the recipe and the column.
void BreadLine(Station& s) {
  StationAddRecipe(s, "bread");
  OutputConnectStack(StationAddOutput(s, "bread", 0, 3),
                     std::make_shared<StackRegular>(Self(s), 3, 220, 0, 50));
}

void Board(Station& s) {
  s.depthOffset = 30;
  SetIconOffset(s, 200);
  s.yShad = 10;
  s.shadScale = 3.6;
  BreadLine(s);
}

void BreadOven(Station& s) {
  s.yShad = 60;
  s.shadScale = 3;
  s.outputIcon = SpriteFind("sprite_dish_bread");
  BreadLine(s);
  Breakable(s);
  s.upgradeOptions = Json::array({"outputCap", "outputSpeed"});
}

void PieOven(Station& s) {
  s.yShad = 60;
  s.shadScale = 3;
  s.outputIcon = SpriteFind("sprite_dish_apple_pie");
  StationAddRecipe(s, "applePie");
  OutputConnectStack(StationAddOutput(s, "applePie", 0, 3),
                     std::make_shared<StackRegular>(Self(s), 3, 225, 0, 40));
  Breakable(s);
}

void Tent(Station& s) {
  s.yShad = 10;
  s.shadScale = 3.5;
}

void FirePan(Station& s) {
  s.depthOffset = 30;
  StationAddRecipe(s, "shrooms");
  OutputConnectStack(StationAddOutput(s, "shrooms", 0, 3),
                     std::make_shared<StackRegular>(Self(s), 3, -190, -30, 40));
}

// No recipe and no input here: honey has a timeMax of 360, where the outputs cooked from a recipe
// have 0.
void Hive(Station& s) {
  OutputConnectStack(StationAddOutput(s, "honey", 360, 3),
                     std::make_shared<StackRegular>(Self(s), 3, 150, 20, 55));
}

// A field shows its one good in its own art, so it has no stack.
void Field(Station& s, const char* good, int period) {
  s.drawShadow = false;
  s.scale = 1;
  // kRoleTakeOutput reaches the default branch of StationTriggerActivated, where a character able
  // to pick up takes the good.
  Circle(s, 120, 10, 0, 0, kRoleTakeOutput);
  StationAddOutput(s, good, period, 1);
}

void WheatField(Station& s) { Field(s, "flour", 240); }
void CarrotField(Station& s) { Field(s, "carrot", 180); }

void ShroomField(Station& s) {
  OutputConnectStack(StationAddOutput(s, "shroom", 360, 1),
                     std::make_shared<StackRegular>(Self(s), 1, 0, -30, 40));
}

void RecyclingBin(Station& s) {
  s.drawInputs = false;
  // Each firing hands over one good, and the "any" input matches whatever the bag holds.
  // standingOnly keeps a chef who merely walks across the bin from losing goods.
  Circle(s, 140, 20, 0, 0, kRoleHandOver).standingOnly = true;
  StationAddInput(s, "any", 0, 0, 0);
}

void AppleTree(Station& s) {
  s.outputIcon = SpriteFind("sprite_ing_apple");
  OutputConnectStack(StationAddOutput(s, "apple", 240, 3),
                     std::make_shared<StackArc>(Self(s), 3, 160, 150, 270, 0, -20));
  s.upgradeOptions = Json::array({"outputCap", "outputSpeed"});
}

struct Row {
  std::string_view ID;
  void (*setup)(Station&);
};

// A new kind needs a function and a row with its exact ID. The IDs are distinct, so the order of
// rows is free; a misspelt one raises no error and leaves the station bare.
constexpr Row kRows[] = {
    {"tipJar", &TipJar},           {"juicer", &Juicer},
    {"stand", &Stand},             {"cashStack", &CashStack},
    {"entrance", &Entrance},       {"guestTable", &GuestTable},
    {"board", &Board},             {"breadOven", &BreadOven},
    {"pieOven", &PieOven},         {"tent", &Tent},
    {"firePan", &FirePan},         {"hive", &Hive},
    {"wheatField", &WheatField},   {"carrotField", &CarrotField},
    {"shroomField", &ShroomField}, {"recyclingBin", &RecyclingBin},
    {"appleTree", &AppleTree},
};

}  // namespace

// Run it once per station: the rows add to its lists, so a second run would double the inputs,
// outputs and triggers.
void StationSetup(Station& s) {
  s.visible = true;
  s.canBreak = false;
  if (const StationInfo* info = StationById(s.ID)) s.name = info->name;
  for (const Row& row : kRows) {
    if (row.ID != s.ID) continue;
    row.setup(s);
    return;
  }
  // A kind without a row is a bare station that only draws itself.
}
