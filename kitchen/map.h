#pragma once
// Map layout and spawning: the grid, identifiers and placing stations.
#include <string>

class Station;

// Cells are 100 px, counted from the centre of the game area; cells may be fractional.
double col_from_x(double x);
double row_from_y(double y);
double x_from_grid(double col);
double y_from_grid(double row);
int SpawnIndex();
// The running instance's uid from the spawn counter.
int UidAssign();
// Places a station of a kind at a cell; nullptr when the kind is not in the catalogue.
Station* SpawnStation(double col, double row, const std::string& ID, int level = 1);
void SpawnMap(const std::string& mapId);
void CookingSpawnTest();
