#pragma once
// The older bonus list of a character: buffs summed by id. Nothing in this game adds one; the
// earlier game's coin drops and abilities read the sums.
#include <string>

struct Buff {
  Buff() = default;
  Buff(std::string id, double v) : ID(std::move(id)), value(v) {}
  std::string ID;
  double value = 0;
};
