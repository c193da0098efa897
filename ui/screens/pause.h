#pragma once
// The screens over a running game: the pause menu, the restart question it leads to, the sound
// panel and the pause and game-over screens of a network game.
#include <string>

// The pause menu: co-op, resume, restart with its stock tag, outfits.
void MenuShowPause();
void RestartButtonClicked();
// The restart question, with the stocks the coins buy and the coins the next stock needs.
void MenuShowRestart();
// Starts over from an empty map, carrying the stocks.
void RestartConfirmed();
void RestartCancelled();
// The sound and music toggles.
void MenuShowSoundSettings();
// The network game's pause screen; the argument is not used.
void MenuShowOnlinePause(int unused = 0);
// The network game's end: the host's restart and everyone's leave.
void MenuShowOnlineGameOver();
bool NetGameCanBePaused();
void NetworkGameResume();
