#pragma once
// A seated customer's order: one or two dishes of one to three units, drawn from what the placed
// stations can make. Each ordered dish becomes an input on the customer itself, so chefs and
// workers deliver into it as into any station input; serving, completing and the table's
// level-ups follow from the deliveries.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/instance.h"
#include "frame/game_object.h"
#include "kitchen/catalogue.h"

class Character;
class Guest;
struct Input;
struct Stack;
struct Trigger;

// An order item's state; the numbers are in the dump.
inline constexpr int kItemWanted = 0, kItemServed = 1;
// An order's state: waiting for dishes, all served (eating), eaten (waiting to pay), paid.
inline constexpr int kOrderWaiting = 0, kOrderEating = 1, kOrderEaten = 2, kOrderPaid = 3;

struct OrderItem {
  OrderItem() = default;
  explicit OrderItem(const std::string& dishId, int units = 1);

  std::string ID;
  const Recipe* dish = nullptr;
  int count = 1;     // units ordered
  int received = 0;  // units served
  int remaining = 1;
  SpriteId icon = engine::gfx::kNoSprite;
  double price = 0;  // the recipe's price times count
  std::string countStrFull;  // "x" and remaining, under the bubble
  bool drawCount = false;    // more than one unit still wanted
  bool isInPlayerBag = false;
  int state = kItemWanted;
};

struct Order {
  std::vector<OrderItem> items;
  std::vector<int> activeItems;  // indices into items still wanted
  int activeCount = 0;
  double price = 0;
  int timeout = 60;
  int state = kOrderWaiting;
  double patience = 10;  // seconds it waits and still tips
  double waitTime = 0;   // seconds spent waiting for dishes
};

// The dishes the placed stations can make for this customer (bunnies and bears differ).
std::vector<std::string> GuestOrderDishPool(const Guest& guest);
// A new order for the customer, or none when no placed station yields a dish.
std::optional<Order> GuestOrderGenerate(Guest& guest);
// One input per item on the customer itself; true when the customer has an order.
bool GuestPlaceOrder(Guest& guest, GameObject* station = nullptr);
void GuestSetOrder(Guest& guest, const Order& order);

void OrderAddItem(Order& order, const std::string& dishId, int units = 1);
void OrderItemsUpdate(Order& order);
void OrderItemReceived(OrderItem& item, int units = 1);
bool OrderAllItemsReceived(const Order& order);
OrderItem* OrderItemById(Order& order, std::string_view dishId, int state = kItemWanted);
bool OrderContainsItem(const Order& order, std::string_view dishId);
bool OrderContainsWaitingItem(const Order& order, std::string_view dishId);

// The customer has an order line for the good.
bool GuestOrderContains(const engine::Instance& guest, std::string_view ID);
// One second of waiting for every order of the kind's customers that still waits for dishes.
void OrderAddWaitTime(const engine::KindInfo& customers);
void OrderAddWaitTime(const std::vector<Guest*>& customers);

// Serves one unit of the dish; false when the order has no unit of it still wanted.
bool GuestTakeOrderedItem(Guest& guest, std::string_view dishId, GameObject* station = nullptr);
// Hands one carried dish that the customer ordered over and serves it; false when nothing fits.
bool PlayerDeliverItemToGuest(Character& chr, Guest& guest);
// The customer's own serving trigger.
void GuestTriggerActivated(GameObject& guest, Character& chr, Trigger& trigger);
// The customer seated in the stack nearest to the character for whom it carries something;
// the first found wins a tie.
Guest* GuestStackFindClosestForDelivery(const Character& chr, const Stack& stack);

// Called for every delivery into a customer's input. Customers are never seated at themselves,
// so there is nothing here to serve: the serving happens where the dish is handed over.
bool GuestGotOrderOnStation(GameObject& station, const Input& input);

class Character;
// One second of waiting for every open order of customers.
void OrderAddWaitTime();
// Each waiting customer's order lines note whether the chef's bag holds their dish.
void OrdersMarkBagItems(const Character& chef);
int GuestsCountWaitingForFood();
bool GuestHaveOrderedThisItem(const std::string& ID);
