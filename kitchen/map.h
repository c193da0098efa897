#pragma once
// Map layout and spawning: the grid, identifiers, placing stations, grass and zones, and the
// fresh layouts of the maps.
#include <string>

#include "engine/io/json.h"
#include "kitchen/catalogue.h"
#include "kitchen/triggers.h"
#include "kitchen/zones.h"

class GameObject;
class Grass;
class Station;
class Zone;

// Cells are 100 px, counted from the centre of the game area; cells may be fractional.
double col_from_x(double x);
double row_from_y(double y);
double x_from_grid(double col);
double y_from_grid(double row);
// Raises Game.spawnIndex and returns it.
int SpawnIndex();
// The next uid from the spawn counter; 0 while a save is spawned (the caller restores the
// saved one then).
int UidAssign();
// Gives the object that uid, except while a save is spawned (the caller restores it then).
void UidAssign(GameObject& obj);

// Places a station of a kind at a cell; nullptr (and nothing changed) when the kind is not in
// the catalogue.
Station* SpawnStation(double col, double row, const std::string& ID, int level = 1);
Grass* SpawnGrass(double col, double row);

// ---- Zones. Every function returns the new zone (nullptr where it says so).
Zone* ZoneInstanceCreate(double x, double y);
Zone* SpawnPurchaseZone(double col, double row, const std::string& targetId, double price = 0,
                        SpriteId icon = engine::gfx::kNoSprite, bool standingOnly = true);
Zone* SpawnHiringZone(double col, double row, const std::string& targetId, double price,
                      SpriteId icon = engine::gfx::kNoSprite);
// kTargetChef aims at a chef, kTargetCharacter at a worker found by its uid (targetId).
Zone* SpawnUpgradeZone(double col, double row, const engine::Json& targetId = 0,
                       int targetType = kTargetStation);
// The price is ignored; the callback defaults to the select zone's own.
Zone* SpawnSelectZone(double col, double row, const engine::Json& targetId, double price = 0,
                      TriggerCallback callback = nullptr);
// A converter's input zone at pixel x, y; its trigger's owner is the converter.
Zone* SpawnInputZone(double x, double y, GameObject& owner);
Zone* SpawnWorkZone(double col, double row, GameObject& owner);
// Re-creates a saved zone; nullptr for "inputZone" and unknown kinds.
Zone* SpawnZone(double col, double row, const std::string& kind, const engine::Json& targetId,
                double price = 0);
// The zone's icons from its target.
void ZoneSetup(Zone& zone);
// Locks the zone (disabled) until the requirement holds too.
void LockZone(Zone& zone, const Req& req);
// The zone becomes a tease once all its tease requirements hold.
void TeaseZone(Zone& zone, const Req& req);
// Leaves over the zone, and the grass within 180 px is cut away.
void ZoneClearArea(Zone& zone);
// Buys every zone but input and upgrade zones.
void DevPurchaseAllZones();
void DevUnnlockAllZones();
void AdsShowBreakIfAvailable(const std::string& placement = "resume");
int ItemsGetCount(const std::string& ID);

// Clears the world and lays out the map ("forest", "side"; any other stays empty).
void SpawnMap(const std::string& mapId);
// The fresh "forest" layout.
void CookingSpawnTest();
// The fresh "side" layout.
void CookingSpawnSide();
