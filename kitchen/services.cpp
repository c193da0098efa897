/*
 * Prices a restart stock (four game upgrades make it 400 coins) and tests the stock count.
 */
#include "kitchen/services.h"

#include "frame/standin.h"
#include "frame/stats.h"

double CoinsPerStock() { return 300 + 25 * StatRun("gameUpgrades"); }
bool StockIsAvailable(int count) { return GameStat("stocks") >= count; }
