#include "kitchen/map_save.h"

#include <vector>

#include "customers/guest.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/standin.h"
#include "kitchen/grass.h"
#include "kitchen/item.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"

bool IsSpawningSave() {
  const Game* g = GetGame();
  return g && g->saveSpawns;
}

void SaveRequest() {
  if (Game* g = GetGame()) g->needsSaving = true;
}

bool GameSpawnLoadedMap(const std::string&) {
  StandIn("GameSpawnLoadedMap");
  return false;
}

void GameDestroy() {
  Log("GameDestroy()");
  engine::World& w = engine::GetWorld();
  // Collected first: destroying while walking the kind would skip neighbours.
  static std::vector<engine::Instance*> doomed;
  doomed.clear();
  w.Each<Grass>([](Grass& g) { doomed.push_back(&g); });
  w.Each<Zone>([](Zone& z) { doomed.push_back(&z); });
  w.Each<Station>([](Station& s) { doomed.push_back(&s); });
  for (engine::Instance* inst : doomed) w.Destroy(inst);
  doomed.clear();
  w.Each<Guest>([](Guest& g) { doomed.push_back(&g); });
  w.Each<Item>([](Item& i) { doomed.push_back(&i); });
  for (engine::Instance* inst : doomed) InstanceRemove(inst);
  doomed.clear();
}
