#pragma once
// The restart question, with the stocks the coins buy and the coins the next stock needs.

void MenuShowRestart();
// Starts over from an empty map, carrying the stocks.
void RestartConfirmed();
void RestartCancelled();
