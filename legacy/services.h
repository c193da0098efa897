#pragma once
// The earlier game's screens, as the interface calls them.
#include <string>

#include "engine/io/json.h"
#include "legacy/dailies.h"
#include "legacy/level_select.h"

// The record of a restart boost ("itemId", "itemTitle", "itemIcon") by its id.
engine::Json RuneGet(const std::string& id);
