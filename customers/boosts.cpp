/*
 * Each boost call only reports its name through StandIn; values read as 0.
 */
#include "customers/boosts.h"

#include "frame/standin.h"

void BoostApply(GameObject*, const std::string&) { StandIn("BoostApply"); }

double BoostGetValue(const GameObject*, const std::string&) {
  StandIn("BoostGetValue");
  return 0;
}

void BoostsInit() { StandIn("BoostsInit"); }
