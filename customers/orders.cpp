/*
 * Builds a customer's order, lays it out as inputs on the customer, and moves it on as dishes
 * arrive. GuestOrderGenerate draws from the dish pool and adds each line through OrderAddItem,
 * then GuestPlaceOrder registers one input per line. A delivery takes the dish from the chef
 * against the input first, then GuestTakeOrderedItem books it on the matching order line. When the
 * last wanted line is served, the order turns to eating and the table counts it. The list of
 * active items is derived from the line states, so it is rebuilt after they change.
 */
#include "customers/orders.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "characters/character.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "customers/guest.h"
#include "progress/onboarding.h"
#include "engine/core/log.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "characters/equip.h"

namespace {

constexpr int kEatFrames = 180;

int Coin() { return static_cast<int>(engine::Rng().IntRange(0, 1)); }

void RefreshCountText(OrderItem& item) {
  item.remaining = item.count - item.received;
  // Formatted in place: GCC 12 at -O2 misreads any string concatenation here as an overlap.
  char text[16];
  // The longest int takes 11 characters, so with the "x" and the terminator 13 of the 16 bytes are
  // used.
  std::snprintf(text, sizeof text, "x%d", item.remaining);
  item.countStrFull = text;
  item.drawCount = item.remaining > 1;
}

// A table levels up after its 5th order (from level 1) and again after its 25th.
void TableOrderCompleted(GameObject& table) {
  // The count goes up before the type check, so an object that is no station still keeps its
  // tally.
  const double special = ObjStatChange(table, "special", 1);
  if (!table.IsA<Station>()) return;
  auto& station = static_cast<Station&>(table);
  // The fifth order upgrades only a level 1 table, while the 25th asks for level 3 whatever the
  // level is.
  if (special == 5 && station.level == 1)
    StationUpgrade(station, 2);
  else if (special == 25)
    StationUpgrade(station, 3);
}

}  // namespace

OrderItem::OrderItem(const std::string& dishId, int units) : ID(dishId), count(units) {
  dish = DishById(dishId);
  // An unknown dish still makes a wanted line, with no icon and a price of 0, and is logged under
  // its own key.
  if (!dish) engine::LogOnce("OrderItem:" + dishId, "OrderItem: no dish " + dishId);
  icon = dish ? dish->icon : engine::gfx::kNoSprite;
  price = dish ? static_cast<double>(dish->price) * count : 0;
  // Nothing is received yet, so this sets remaining to the full count: 3 units show "x3", and a
  // single unit draws no count.
  RefreshCountText(*this);
}

// Tests each dish against the stations it depends on. Bread needs both its oven and the wheat
// field, and cooked shrooms need the field and the pan. Customer kind adds carrots for bunnies and
// honey for bears, and keeps cooked shrooms from bunnies.
std::vector<std::string> GuestOrderDishPool(const Guest& guest) {
  const bool bunny = guest.charId == "bunny";
  const bool bear = guest.charId == "bear";
  std::vector<std::string> pool;
  if (StationIsActive("appleTree")) pool.emplace_back("apple");
  if (StationIsActive("pieOven")) pool.emplace_back("applePie");
  if (StationIsActive("breadOven") && StationIsActive("wheatField")) pool.emplace_back("bread");
  if (StationIsActive("carrotField") && bunny) pool.emplace_back("carrot");
  if (StationIsActive("hive") && bear) pool.emplace_back("honey");
  if (StationIsActive("juicer")) pool.emplace_back("juice");
  if (StationIsActive("shroomField")) pool.emplace_back("shroom");
  if (StationIsActive("shroomField") && StationIsActive("firePan") && !bunny)
    pool.emplace_back("shrooms");
  return pool;
}

std::optional<Order> GuestOrderGenerate(Guest& guest) {
  std::vector<std::string> pool = GuestOrderDishPool(guest);
  if (pool.empty()) return std::nullopt;

  // A second dish is possible only with two or more in the pool, so the index into the pool below
  // stays in range.
  const int dishes = 1 + (pool.size() > 1 ? Coin() : 0);
  // Taking the first entries of a shuffled pool gives different dishes without a check for
  // repeats.
  engine::Rng().Shuffle(pool);
  const bool regulars = StatRun("ordersCompleted") > 3;
  Order order;
  for (int i = 0; i < dishes; ++i) {
    // Until four orders are completed the coin is left out. After that a VIP whose coin gives 1
    // wants 1 + 1 + 1 = 3 units.
    const int units = 1 + (regulars ? Coin() : 0) + (guest.isVip ? 1 : 0);
    OrderAddItem(order, pool[static_cast<std::size_t>(i)], units);
  }
  return order;
}

bool GuestPlaceOrder(Guest& guest, GameObject*) {
  if (!guest.hasOrder) return false;
  for (const OrderItem& item : guest.order.items)
    StationAddInput(guest, item.ID, 0, item.count, 0, engine::Ref<engine::Instance>(&guest));
  // Runs once the inputs exist, since a chef may already be carrying a dish that has just become
  // wanted.
  engine::GetWorld().Each<Player>([](Player& chef) { PlayerBagChanged(chef); });
  return true;
}

void GuestSetOrder(Guest&, const Order&) {}

void OrderAddItem(Order& order, const std::string& dishId, int units) {
  order.items.emplace_back(dishId, units);
  // The line's price already covers all its units, so it is added once and not multiplied again.
  order.price += order.items.back().price;
  // Patience starts at 10, so an order of 2 and 3 units ends at 10 + 4 + 6 = 20 seconds.
  order.patience += 2.0 * units;
  OrderItemsUpdate(order);
}

// The list holds indices rather than pointers, so it survives the growth of items. It is rebuilt
// whole each time.
void OrderItemsUpdate(Order& order) {
  order.activeItems.clear();
  for (std::size_t i = 0; i < order.items.size(); ++i)
    if (order.items[i].state == kItemWanted) order.activeItems.push_back(static_cast<int>(i));
  order.activeCount = static_cast<int>(order.activeItems.size());
}

void OrderItemReceived(OrderItem& item, int units) {
  item.received += units;
  RefreshCountText(item);
  // Remaining may drop below zero when more units come than were ordered; the line counts as
  // served then too.
  if (item.remaining <= 0) item.state = kItemServed;
}

// An order without lines counts as fully received.
bool OrderAllItemsReceived(const Order& order) {
  for (const OrderItem& item : order.items)
    if (item.state == kItemWanted) return false;
  return true;
}

// The pointer leads into the order's item vector, so adding another item can invalidate it.
OrderItem* OrderItemById(Order& order, std::string_view dishId, int state) {
  for (OrderItem& item : order.items)
    if (item.ID == dishId && item.state == state) return &item;
  return nullptr;
}

bool OrderContainsItem(const Order& order, std::string_view dishId) {
  for (const OrderItem& item : order.items)
    if (item.ID == dishId) return true;
  return false;
}

bool OrderContainsWaitingItem(const Order& order, std::string_view dishId) {
  for (const OrderItem& item : order.items)
    if (item.ID == dishId && item.state == kItemWanted) return true;
  return false;
}

// Lines already served count as well, unlike in OrderContainsWaitingItem. An instance that is no
// customer gives false.
bool GuestOrderContains(const engine::Instance& guest, std::string_view ID) {
  if (!guest.IsA<Guest>()) return false;
  const auto& g = static_cast<const Guest&>(guest);
  return g.hasOrder && OrderContainsItem(g.order, ID);
}

void OrderAddWaitTime(const engine::KindInfo& customers) {
  engine::GetWorld().Each(customers, [](engine::Instance& inst) {
    if (!inst.IsA<Guest>()) return;
    auto& g = static_cast<Guest&>(inst);
    if (g.hasOrder && g.order.state == kOrderWaiting) g.order.waitTime += 1;
  });
}

void OrderAddWaitTime(const std::vector<Guest*>& customers) {
  for (Guest* g : customers)
    if (g && g->hasOrder && g->order.state == kOrderWaiting) g->order.waitTime += 1;
}

// Books one unit. Two breads and a juice take three calls, adding 3 to dishesServed and 1 to
// ordersCompleted. Once all lines are served the lookup finds no wanted line, so the completion
// steps run once per order.
bool GuestTakeOrderedItem(Guest& guest, std::string_view dishId, GameObject* station) {
  if (!guest.hasOrder) return false;
  Order& order = guest.order;
  OrderItem* item = OrderItemById(order, dishId, kItemWanted);
  if (!item) return false;
  CharAddItemToBag(guest, item->ID, kEatFrames);
  OrderItemReceived(*item, 1);
  BagSetAnim(guest);
  PlaySound("snd_bite", 0.6);
  CharSetHappyFace(guest, 120);
  StatInc("dishesServed");
  // Must follow the receipt, which may have just turned the line to served.
  OrderItemsUpdate(order);
  if (!OrderAllItemsReceived(order)) return true;
  order.state = kOrderEating;
  PartCircle("psFront", guest.x, guest.y - 50, "pHearts", 3);
  StatInc("ordersCompleted");
  if (station) TableOrderCompleted(*station);
  return true;
}

bool PlayerDeliverItemToGuest(Character& chr, Guest& guest) {
  if (!PlayerHasItemForStation(chr, guest)) return false;
  // The customer's input and the order line are separate records: the hand-over deals with the
  // input and reports the dish, and the next call books that dish on the order.
  std::string dish;
  if (!StationTakeItemFomChar(guest, chr, &dish)) return false;
  GuestTakeOrderedItem(guest, dish, guest.station.Get());
  PlaySound("snd_click_pop", 0.1);
  return true;
}

void GuestTriggerActivated(GameObject& guest, Character& chr, Trigger&) {
  if (guest.IsA<Guest>()) PlayerDeliverItemToGuest(chr, static_cast<Guest&>(guest));
}

Guest* GuestStackFindClosestForDelivery(const Character& chr, const Stack& stack) {
  Guest* best = nullptr;
  double bestDist = std::numeric_limits<double>::max();
  for (const ObjPos& place : stack.positions) {
    GameObject* o = place.obj.Get();
    // A place may be empty or hold something other than a customer, so both are ruled out before
    // the cast below.
    if (!o || !o->IsA<Guest>() || !PlayerHasItemForStation(chr, *o)) continue;
    const double d = std::hypot(o->basex - chr.basex, o->basey - chr.basey);
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<Guest*>(o);
    }
  }
  return best;
}

bool GuestGotOrderOnStation(GameObject&, const Input&) { return false; }

namespace {
// A customer's held order lines that still wait for a dish.
bool GuestIsWaiting(const Guest& g) {
  for (const Input& line : g.inputs)
    if (!line.IsCharInput() && !line.completed) return true;
  return false;
}
}  // namespace

void OrdersMarkBagItems(const Character& chef) {
  engine::GetWorld().Each<Guest>([&](Guest& g) {
    // A customer with no open line is passed over, so its lines keep the marks they had.
    if (!GuestIsWaiting(g)) return;
    for (Input& line : g.inputs)
      if (!line.IsCharInput()) line.isInPlayerBag = PlayerCountBagItems(chef, line.ID) > 0;
  });
}

int GuestsCountWaitingForFood() {
  int n = 0;
  engine::GetWorld().Each<Guest>([&](Guest& g) {
    if (g.hasOrder && g.order.state == kOrderWaiting) ++n;
  });
  return n;
}

bool GuestHaveOrderedThisItem(const std::string& ID) {
  bool found = false;
  engine::GetWorld().Each<Guest>([&](Guest& g) {
    // The walk cannot be left early, so the found flag spares the remaining customers the search.
    if (!found && g.hasOrder && g.order.state == kOrderWaiting && OrderContainsWaitingItem(g.order, ID))
      found = true;
  });
  return found;
}

void OrderAddWaitTime() { OrderAddWaitTime(Guest::StaticKind()); }

namespace {
// The bag's questions about orders, answered from here.
const bool kBagQueries = (BagSetOrderQueries({&OrdersMarkBagItems, &GuestHaveOrderedThisItem,
                                              &GuestsCountWaitingForFood}),
                          true);
}  // namespace
