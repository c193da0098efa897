#pragma once
// The pause menu: co-op, resume, restart with its stock tag, outfits.

void MenuShowPause();
void RestartButtonClicked();
