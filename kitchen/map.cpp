#include "kitchen/map.h"

#include "frame/camera.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/standin.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/station.h"
#include "kitchen/station_setup.h"

namespace {
constexpr double kCell = 100;
double GameWidth() {
  const Camera* cam = GetCamera();
  return cam ? cam->gameRight : 5120;
}
double GameHeight() {
  const Camera* cam = GetCamera();
  return cam ? cam->gameBottom : 4096;
}
}  // namespace

double col_from_x(double x) { return (x - GameWidth() / 2) / kCell; }
double row_from_y(double y) { return (y - GameHeight() / 2) / kCell; }
double x_from_grid(double col) { return GameWidth() / 2 + col * kCell; }
double y_from_grid(double row) { return GameHeight() / 2 + row * kCell; }

int SpawnIndex() {
  Game* g = GetGame();
  return g ? ++g->spawnIndex : 0;
}

int UidAssign() { return SpawnIndex(); }

Station* SpawnStation(double col, double row, const std::string& ID, int level) {
  const StationInfo* info = StationById(ID);
  if (!info) return nullptr;
  const double x = x_from_grid(col), y = y_from_grid(row);
  Station* s = InstanceCreate<Station>(x, y);
  s->uid = UidAssign();
  s->ID = ID;
  s->col = col;
  s->row = row;
  s->groundSprite = info->groundSprite;
  s->sprite = info->sprite;
  s->scale = info->scale;
  s->yOff = -200;  // falls in
  StationSetup(*s);
  StationUpgrade(*s, level);
  ObjectSetSize(*s, 260, 260);
  return s;
}

// The stations of the fresh "forest" map; its zones, starting coins and first customers come
// with the zones and the customers.
void CookingSpawnTest() {
  StandIn("CookingSpawnTest");
  StatTotalChange("newStarts", 1, true);
  StatTotalSet("coins", 0, true);
  SpawnStation(-0.7, 3, "cashStack");
  SpawnStation(-14, 10, "cashStack");
  if (Station* tree = SpawnStation(0, -3, "appleTree")) tree->waitForPlayer = true;
  SpawnStation(5, -9, "tent");
  SpawnStation(8, 7, "recyclingBin");
  SpawnStation(0, 11, "entrance");
}

void SpawnMap(const std::string& mapId) {
  StandIn("SpawnMap");
  if (Game* g = GetGame()) g->mapId = mapId;
  Log("SPAWN MAP: " + mapId);
  if (mapId == "forest") CookingSpawnTest();
}
