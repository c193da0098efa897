/*
 * Scans the game's boost table and returns the first row with the ID, or null without a game or
 * table.
 */
#include "progress/boost_list.h"

#include "frame/game.h"

Json BoostById(const std::string& id) {
  const Game* g = GetGame();
  if (!g || !g->boostList.is_array()) return nullptr;
  for (const Json& boost : g->boostList) {
    if (boost.is_object() && boost.value("ID", Json()) == id) return boost;
  }
  return nullptr;
}
