/*
 * Both routines only pass their own name to StandIn.
 */
#include "frame/game_restart.h"

#include "frame/standin.h"

void GameEndless() { StandIn("GameEndless"); }
void GameRestart() { StandIn("GameRestart"); }
