#pragma once
// A stat bonus of the earlier fighting game ("health", "speed", "crit", "dodge"). Characters keep
// a list of the ones acting on them; nothing in the restaurant fills it.
#include <string>
#include <utility>

struct ItemBuff {
  std::string ID;
  int icon = -1;
  double baseValue = 0;
  double value = 0;
  double scale = 1;
  ItemBuff() = default;
  explicit ItemBuff(std::string id, double base = 0, int ic = -1)
      : ID(std::move(id)), icon(ic), baseValue(base), value(base) {}
};
