/*
 * Each banner request only passes its own name to StandIn and ignores its arguments.
 */
#include "wardrobe/popups.h"

#include "frame/standin.h"

void PopUnlockItem(const std::string&) { StandIn("PopUnlockItem"); }
void PopMessage(const std::string&, const std::string&) { StandIn("PopMessage"); }
void PopQuickInfo(const std::string&, const std::string&) { StandIn("PopQuickInfo"); }
