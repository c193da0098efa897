#pragma once
// The earlier game's screens, as the interface calls them.
#include <string>

#include "engine/io/json.h"

// The dailies dialog.
void DialogShowDailies();
// The level select.
void MenuShowLevelSelect();
// A feature of the XP chain is still locked.
bool FeatureIsLocked(const std::string& featureId);
// The network game, as its pause screen asks about it.
bool IsHost();
bool NetServerCanBePaused();
bool NetStateRunning();
void NetworkGameRestart();
void NetworkGameLeave();
// The record of a restart boost ("itemId", "itemTitle", "itemIcon") by its id.
engine::Json RuneGet(const std::string& id);
