#include "customers/boosts.h"

#include "frame/standin.h"

void BoostApply(GameObject*, const std::string&) { StandIn("BoostApply"); }
