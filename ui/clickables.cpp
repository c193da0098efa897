/*
 * Stores a scale kick in one HUD clickable, replacing any earlier one.
 */
#include "ui/clickables.h"

#include "ui/hud.h"

void ClickableBump(int index, double amount) {
  if (index < 0 || index >= kClickCount) return;
  Hud().clicks[static_cast<std::size_t>(index)].scaleBump = amount;
}
