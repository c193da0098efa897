#include "frame/portal.h"

#include "frame/standin.h"

void QeloInitCallbacks() { StandIn("QeloInitCallbacks"); }
void QeloGameplayStart() { StandIn("QeloGameplayStart"); }
void QeloGameplayStop() { StandIn("QeloGameplayStop"); }
