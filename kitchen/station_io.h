#pragma once
// Goods in and out of stations (and customers, who hold inputs too), as the station object
// calls them until the exchange rules are built.
#include <string>

#include "frame/game_object.h"
#include "kitchen/catalogue.h"

// Refreshes isEmpty, isFull and freeRoom (and count from items for character inputs).
void UpdateCounts(Input& input);
void UpdateCounts(Output& output);
// The output with the ID gains `amount`; false when the station has no such output.
bool StationAddItemToOutputs(GameObject& station, const std::string& ID, int amount = 1);
