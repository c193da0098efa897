#pragma once
// Converters wearing down and being repaired.
class Station;

// Wears the station down by amount; least form until breakdown is built.
void StationDecay(Station& station, int amount = 1);
// Makes the station breakable: durability, and base and maximum durability both max.
void StationMaintenance(Station& station, int durability, int max);
