#pragma once
// The earlier game's screens, as the interface calls them.

// The dailies dialog.
void DialogShowDailies();
// The level select.
void MenuShowLevelSelect();
