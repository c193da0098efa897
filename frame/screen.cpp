#include "frame/screen.h"

#include "frame/standin.h"

void ScreenCheck(bool) { StandIn("ScreenCheck"); }
