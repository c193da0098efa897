/*
 * Passes gameplay state and events to the portal, using the config's stored state to suppress
 * repeats.
 */
#include "frame/portal.h"

#include "engine/engine.h"
#include "engine/services/portal_sdk.h"
#include "frame/config.h"
#include "frame/log.h"

void QeloInitCallbacks() { engine::portal::RegisterCallback(kPortalCallback); }

bool QeloStateSet(int state) {
  Config* cfg = GetConfig();
  if (!cfg || cfg->qeloState == state) return false;
  cfg->qeloState = state;
  return true;
}

void QeloGameplayStart() {
  // The permission test comes first: storing the running state on a refused start would make the
  // later, allowed start look like a repeat.
  if (CanFireGameplayStart() && QeloStateSet(kQeloRunning)) engine::portal::Gameplay("gameStart");
}

void QeloGameplayStop() {
  if (QeloStateSet(kQeloStopped)) engine::portal::Gameplay("gameOver");
}

void QeloEvent(const std::string& category, const std::string& what, const std::string& action) {
  Log("EVENT: " + category + " " + what + " " + action);
  engine::portal::CustomEvent(category, what, action);
}
