#pragma once
// The network game's end: the host's restart and everyone's leave.

void MenuShowOnlineGameOver();
