#pragma once
// The hired worker, as the zones need it until workers are built: it is placed, sleeps and
// wakes, stands and is drawn. Its tasks come with the workers.
#include <string>

#include "characters/character.h"

class Minion : public Character {
  FD_KIND(Minion, Character)

 public:
  bool isHired = true;  // false for the sleeping candidate of a hiring zone
  int energyBase = 8;
  int energyMax = 8;
  int energy = 8;

  void OnCreate() override;
  void OnBeginStep() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(Json& out) const override;
};

// A worker of the product at the grid cell.
Minion* SpawnMinion(double col, double row, const std::string& product = "apple", int level = 1);
