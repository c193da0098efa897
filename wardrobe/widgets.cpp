#include "wardrobe/widgets.h"

#include "frame/standin.h"

void WidgetItemsUpdate() { StandIn("WidgetItemsUpdate"); }
