#include "frame/dev_keys.h"

#include "frame/standin.h"

void DevControls() { StandIn("DevControls"); }
void SecretControls() { StandIn("SecretControls"); }
