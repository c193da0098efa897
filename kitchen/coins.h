#pragma once
// Coins: the run's coin count (the stat "coins", which buys zones and upgrades), the coin items
// that payments put on cash stacks for the chef to collect, and the restart stocks that coins
// turn into when a game is restarted.
#include <string>

class Station;
namespace engine {
class Instance;
}

// Adds (or, negative, spends) the whole part of n, rounded down; only gains count as collected.
// Then the coins notice (the HUD, the upgrade cards and the item sheet listen) and a save request.
void CoinsChange(double n, bool unused = true);
// The count holds at least n.
bool CoinsAvailable(double n);
// n coins as items of 5 (and one of the rest) on the cash stack nearest (x, y). What finds no
// place on a full stack goes straight to the count.
void CoinsPlaceToCashZone(double n, double x, double y);
// n coins onto the cash stack nearest the chef, the items of 5 appearing one every 3 frames after
// the delay; false for 0 coins.
bool CashZoneFill(double n, int delay = 30);
// One coin item of the value on the station's coin stack, hidden for delay frames; false for 0
// and when the stack is full (the caller keeps the coins).
bool StationAddCoins(Station& station, int value, int delay = 0);
// The floating "$n" over a payment.
engine::Instance* PopCoins(double x, double y, double n, bool boosted = false);

// Coins that buy one stock.
double CoinsPerStock();
// The stocks the current coins are worth.
int RestartStocksCalculate();
// Coins still missing for one more stock.
double CoinsToNextStock();
// At least this many stocks are held.
bool StockIsAvailable(int count);
// Moves the stocks, then the stocks notice (the HUD and the upgrade cards listen).
void StockChange(double n);
