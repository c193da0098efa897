#include "wardrobe/popups.h"

#include "frame/standin.h"

void PopUnlockItem(const std::string&) { StandIn("PopUnlockItem"); }
