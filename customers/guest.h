#pragma once
// The customer, as far as the chef's bump reads it until the customers are built.
#include "characters/character.h"

class Guest : public Character {
  FD_KIND(Guest, Character)

 public:
  // 2 heading for the entrance queue, 3 looking for a table, 4 seated, 6 leaving, 7 teasing
  // near a table, 8 shopping, 9 heading for the tip jar.
  int goalIndex = 0;

  void OnCreate() override;
};
