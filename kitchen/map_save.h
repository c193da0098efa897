#pragma once
// The map's side of the game save: the record of one map (its stations, zones, hired workers,
// coins and run stats), restoring a map from it, and clearing the map.
#include <string>

#include "engine/io/json.h"
#include "frame/game_save.h"  // SaveRequest, IsSpawningSave

class Minion;
class Station;
class Zone;

// Restores the record of the map from Game.maps. The run stats start from zero either way, so
// a fresh layout after a false starts clean. False when there is no record or it could not be
// restored (objects placed before the fault stay until the map is cleared).
bool GameSpawnLoadedMap(const std::string& mapId);
// Clears the current map: grass, stations and zones destroyed; customers, workers and goods
// parked.
void GameDestroy();

// The current map's record; the Into forms fill a record in place (see engine::JsonMember).
Json GameMapData();
void GameMapDataInto(Json& out);
void StationDataInto(Json& out, const Station& station);
void ZoneDataInto(Json& out, const Zone& zone);
void MinionDataInto(Json& out, const Minion& worker);
Json StationData(const Station& station);
Json ZoneData(const Zone& zone);
Json MinionData(const Minion& worker);
// The summed value of every coin item in the world: on cash stacks, on the ground, flying.
int GroundCoinsCount();
// Every zone's price text becomes its price minus what was paid.
void ZoneUpdateStrings();
