#pragma once
// The network game's pause screen: resume for everyone, restart for the host, leave.

class Button;
class Menu;

// The argument is not used.
void MenuShowOnlinePause(int unused = 0);
bool NetGameCanBePaused();
void NetworkGameResume();
// The host's restart, then everyone's leave; returns the first of them. The game-over screen
// ends with the same two.
Button* NetMenuAddRestartAndLeave(Menu& menu);
