/*
 * Every function here only hands its own name to StandIn, ignoring any argument.
 */
#include "wardrobe/widgets.h"

#include "frame/standin.h"

void WidgetItemsUpdate() { StandIn("WidgetItemsUpdate"); }

bool WidgetHideItems() {
  StandIn("WidgetHideItems");
  // Constant false: callers are told no wardrobe was open.
  return false;
}

void WidgetItemShowOwned(const std::string&) { StandIn("WidgetItemShowOwned"); }

void WidgetShowClothingSelect(int) { StandIn("WidgetShowClothingSelect"); }
