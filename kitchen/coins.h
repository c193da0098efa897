#pragma once
// The coin count of the run.

// Adds (or with a negative amount spends) coins.
void CoinsChange(double amount);

// n coins onto the cash stack nearest the chef, as items of 5 (and one of the rest) appearing
// one every 3 frames after the delay; false for 0 coins or when no cash stack is placed.
bool CashZoneFill(double n, int delay = 30);
