#include "legacy/services.h"

#include "frame/standin.h"

void DialogShowDailies() { StandIn("DialogShowDailies"); }
void MenuShowLevelSelect() { StandIn("MenuShowLevelSelect"); }
bool FeatureIsLocked(const std::string&) {
  StandIn("FeatureIsLocked");
  return false;
}
bool IsHost() {
  StandIn("IsHost");
  return true;
}
bool NetServerCanBePaused() {
  StandIn("NetServerCanBePaused");
  return false;
}
bool NetStateRunning() {
  StandIn("NetStateRunning");
  return false;
}
void NetworkGameRestart() { StandIn("NetworkGameRestart"); }
void NetworkGameLeave() { StandIn("NetworkGameLeave"); }
