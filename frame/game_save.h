#pragma once
// The game save.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void GameSave();
// Deletes the game save file.
void GameSaveDelete();
