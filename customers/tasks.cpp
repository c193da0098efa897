/*
 * Passes the call's name to StandIn and ignores the reported progress.
 */
#include "customers/tasks.h"

#include "frame/standin.h"

void GameTasksUpdate(int, const engine::Json&, double) { StandIn("GameTasksUpdate"); }
