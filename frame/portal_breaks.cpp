#include "frame/portal_breaks.h"

#include "frame/standin.h"

void QeloCommercialBreak() { StandIn("QeloCommercialBreak"); }
void QeloRewardedBreak(const std::string&) { StandIn("QeloRewardedBreak"); }
