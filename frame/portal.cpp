#include "frame/portal.h"

#include "frame/standin.h"

void QeloInitCallbacks() { StandIn("QeloInitCallbacks"); }
void QeloGameplayStart() { StandIn("QeloGameplayStart"); }
void QeloGameplayStop() { StandIn("QeloGameplayStop"); }
void QeloEvent(const std::string&, const std::string&) { StandIn("QeloEvent"); }
