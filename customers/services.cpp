/*
 * Installs the task hook, empties the configured missions and reads the first-play flag,
 * tolerating an absent Config.
 */
#include "customers/services.h"

#include "progress/tasks.h"
#include "frame/config.h"
#include "frame/game.h"

void MissionsReload() {
  TasksHookInstall();
  if (Config* c = GetConfig()) c->missions.clear();
}
bool IsFirstPlay() { return GetConfig() && GetConfig()->firstPlayEver; }
