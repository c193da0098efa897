#include "frame/game_save.h"

#include "frame/standin.h"

void GameSave() { StandIn("GameSave"); }
void GameSaveDelete() { StandIn("GameSaveDelete"); }
