#pragma once
// The kitchen, as the frame calls it.
#include <string>

#include "engine/io/json.h"
#include "kitchen/catalogue.h"  // CookingInit

using Json = engine::Json;

// Coins that buy one stock.
double CoinsPerStock();
// At least this many stocks are held.
bool StockIsAvailable(int count);
