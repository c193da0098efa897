/*
 * Hands each upgrade call's name to StandIn; the value query then answers 0.
 */
#include "customers/upgrades.h"

#include "frame/standin.h"

void UpgradeItemUpdate() { StandIn("UpgradeItemUpdate"); }

double ObjUpgradeGetValue(const GameObject*, const std::string&) {
  StandIn("ObjUpgradeGetValue");
  return 0;
}

void UpgradesInit() { StandIn("UpgradesInit"); }
void ObjectUpgradesUpdate(GameObject&) { StandIn("ObjectUpgradesUpdate"); }
