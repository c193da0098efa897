#pragma once
// The customer, as far as the chef and the trigger callbacks read it until customers are built.
#include "characters/character.h"

// A customer's order: 0 waiting for dishes, 1 all received (eating), 2 eaten (waiting to pay),
// 3 paid.
struct Order {
  int state = 0;
  int timeout = 60;
  double price = 0;
  double waitTime = 0;  // seconds
  double patience = 0;  // seconds
};

class Guest : public Character {
  FD_KIND(Guest, Character)

 public:
  // 2 heading for the entrance queue, 3 looking for a table, 4 seated, 6 leaving, 7 teasing
  // near a table, 8 shopping, 9 heading for the tip jar.
  int goalIndex = 0;
  bool hasOrder = false;
  Order order;
  engine::Ref<GameObject> station;  // the table or stand it belongs to
  bool earlyGuest = false;
  bool isVip = false;
  double spent = 0;   // its last order's price, without the VIP doubling
  double waited = 0;  // its last order's waiting time

  void OnCreate() override;
};
