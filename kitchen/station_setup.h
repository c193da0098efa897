#pragma once
// What a placed station gets from its kind: triggers, inputs, outputs, stacks, recipe, limits.
class Station;

// Runs on the station being placed, its ID already set.
void StationSetup(Station& station);
