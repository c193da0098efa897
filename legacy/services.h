#pragma once
// The earlier game's screens, as the interface calls them.
#include <string>

#include "engine/io/json.h"

// The dailies dialog.
void DialogShowDailies();
// Every daily card shows and answers, or neither.
void DailyItemsShow(bool shown);
// The level select.
void MenuShowLevelSelect();
// The record of a restart boost ("itemId", "itemTitle", "itemIcon") by its id.
engine::Json RuneGet(const std::string& id);
