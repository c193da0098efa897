#pragma once
// The sound panel: the sound and music toggles.

void MenuShowSoundSettings();
