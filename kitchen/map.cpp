/*
 * Builds a map out of stations, zones and grass, either from a save or from a fresh layout.
 * SpawnMap is the entry: it clears the world, tries the saved map and falls back to
 * CookingSpawnTest or CookingSpawnSide. Those place things by grid cell through the Spawn
 * functions, which turn cells into world positions, hand out ids and attach triggers. Hiring,
 * upgrade, select and work zones all start as a purchase zone and are then rewritten, so a change
 * to SpawnPurchaseZone reaches them too. While a save is being spawned, no new ids are drawn from
 * the game's counter.
 */
#include "kitchen/map.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "characters/chef.h"
#include "frame/particles.h"
#include "customers/guest_spawn.h"
#include "customers/select_mode.h"
#include "customers/services.h"
#include "engine/core/log.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "kitchen/converter.h"
#include "kitchen/grass.h"
#include "kitchen/item.h"
#include "kitchen/map_save.h"
#include "kitchen/station.h"
#include "kitchen/station_setup.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/zones.h"
#include "wardrobe/shop.h"

namespace {

constexpr double kCell = 100;
constexpr double kGrassClearRadius = 180;

// Without a camera the fixed size stands in, so grid conversion still gives usable positions.
double GameWidth() {
  const Camera* cam = GetCamera();
  return cam ? cam->gameRight : 5120;
}
double GameHeight() {
  const Camera* cam = GetCamera();
  return cam ? cam->gameBottom : 4096;
}

// Rounds to a whole number and never shows less than zero: 59.6 due reads "60", and an overpaid
// price reads "0".
std::string PriceText(double due) {
  return std::to_string(static_cast<long long>(std::llround(std::max(0.0, due))));
}

// Fires once per stay and starts as already fired, so standing on it when it appears does not
// use it.
void MakeSingleShot(Trigger& t, int role, int cooldown) {
  t.singleTrigger = true;
  t.wasTriggered = true;
  t.cooldownFirst = t.cooldownMax = t.cooldown = t.wait = cooldown;
  t.type = role;
}

// Two tufts at random half-cell steps around the zone.
void GrassAround(double col, double row) {
  // Sign and step are drawn separately for each axis: s = 1, k = 2 moves the column by 1, and t =
  // -1.5, m = 2 moves the row by -1.5. Neither offset can be zero, so a tuft does not land on the
  // zone's own centre.
  for (int i = 0; i < 2; ++i) {
    const double s = ChooseRand(1.0, -1.0);
    const double t = ChooseRand(1.5, -1.5);
    const int k = 1 + RandInt(3);
    const int m = 1 + RandInt(3);
    SpawnGrass(col + s * k * 0.5, row + t * m * 0.5);
  }
}

// Gives null when no character has the uid; with duplicates the first one visited wins.
GameObject* FindCharacterByUid(int uid) {
  GameObject* found = nullptr;
  engine::GetWorld().Each<Character>([&](Character& c) {
    if (!found && c.uid == uid) found = &c;
  });
  return found;
}

// The requirement forms of the layout tables.
Req Placed(const char* station, double n) { return {station, n, 3}; }
Req Made(const char* good, double n) { return {good, n, 4}; }
Req RunStat(const char* key, double n) { return {key, n, 0}; }

enum class Spawn { kPurchase, kHiring, kUpgrade, kStation };

// One line of a layout. The target is null for the upgrade row, which aims at the chef instead. A
// lock disables the zone until dealt with elsewhere, while a tease only adds a requirement. Price,
// lock and tease have no effect on kStation rows, since these make no zone.
struct LayoutRow {
  Spawn kind;
  double col, row;
  const char* target;
  double price;
  std::optional<Req> lock;
  std::optional<Req> tease;
};

// The fresh "forest" after its first cash stack, top to bottom. The rows that need more than a
// plain spawn (tree, entrance, tip jar, first table) are finished by CookingSpawnTest.
const std::vector<LayoutRow>& ForestRows() {
  // Order matters: rows are spawned from top to bottom and draw their uids in that order, and the
  // first guestTable row gets the special first-table treatment.
  static const std::vector<LayoutRow> rows{
      {Spawn::kPurchase, -10, -4.5, "breadOven", 60, Placed("juicer", 1), Placed("guestTable", 2)},
      {Spawn::kPurchase, -15, 3, "pieOven", 200, Placed("wheatField", 2), Placed("breadOven", 1)},
      {Spawn::kPurchase, -10, 3, "juicer", 40, Placed("carrotField", 1), Placed("guestTable", 2)},
      {Spawn::kPurchase, -10, 10, "stand", 150, Made("juice", 5), Placed("juicer", 1)},
      {Spawn::kStation, -14, 10, "cashStack", 0, {}, {}},
      {Spawn::kPurchase, -18, 10, "hive", 250, Placed("stand", 1), Placed("breadOven", 1)},
      {Spawn::kHiring, -18, 12, "honey", 200, Made("honey", 5), Placed("hive", 1)},
      {Spawn::kPurchase, -15, -5, "wheatField", 20, Placed("breadOven", 1), {}},
      {Spawn::kHiring, -18, -5, "flour", 150, Placed("wheatField", 2), Placed("wheatField", 1)},
      {Spawn::kPurchase, -15, -2, "wheatField", 60, Placed("wheatField", 1), {}},
      {Spawn::kPurchase, -18, -2, "wheatField", 120, Placed("wheatField", 2), {}},
      {Spawn::kStation, 0, -3, "appleTree", 0, {}, {}},
      {Spawn::kPurchase, 0, -9, "appleTree", 100, Placed("juicer", 1), {}},
      {Spawn::kStation, 5, -9, "tent", 0, {}, {}},
      {Spawn::kUpgrade, 5, -7, nullptr, 0, Placed("guestTable", 2), {}},
      {Spawn::kPurchase, 5, 0, "carrotField", 40, RunStat("workersHired", 1),
       Placed("guestTable", 2)},
      {Spawn::kPurchase, 5, -3, "carrotField", 80, Made("carrot", 5), Made("carrot", 3)},
      {Spawn::kStation, 8, 7, "recyclingBin", 0, {}, {}},
      {Spawn::kPurchase, 8, 11, "tipJar", 250, RunStat("coinsCollected", 250),
       RunStat("coinsCollected", 200)},
      {Spawn::kPurchase, 13, 3, "firePan", 250, Placed("shroomField", 1), {}},
      {Spawn::kPurchase, 10, 0, "shroomField", 100, Placed("breadOven", 1),
       Placed("carrotField", 1)},
      {Spawn::kPurchase, 10, -3, "shroomField", 100, Made("shroom", 10), Placed("shroomField", 1)},
      {Spawn::kPurchase, 13, 0, "shroomField", 100, Placed("shroomField", 2), {}},
      {Spawn::kHiring, 13, -3, "shroom", 300, Placed("firePan", 1), Placed("firePan", 1)},
      {Spawn::kHiring, -4, -6, "apple", 50, Placed("guestTable", 2), Placed("guestTable", 1)},
      {Spawn::kStation, 0, 11, "entrance", 0, {}, {}},
      {Spawn::kPurchase, 3.5, 5, "guestTable", 25, RunStat("coinsCollected", 15), {}},
      {Spawn::kPurchase, -3.5, 4.8, "guestTable", 50, RunStat("ordersCompleted", 1),
       Placed("guestTable", 1)},
      {Spawn::kPurchase, 3.5, 8.5, "guestTable", 200, Placed("juicer", 1),
       Placed("guestTable", 2)},
      {Spawn::kPurchase, -3.5, 8.5, "guestTable", 400, Placed("guestTable", 3), {}},
  };
  return rows;
}

}  // namespace

// The grid's origin is the middle of the game area and a cell is 100 wide. With the fallback size,
// column 5 is x = 2560 + 500 = 3060 and row -3 is y = 2048 - 300 = 1748. Columns and rows may be
// fractions.
double col_from_x(double x) { return (x - GameWidth() / 2) / kCell; }
double row_from_y(double y) { return (y - GameHeight() / 2) / kCell; }
double x_from_grid(double col) { return GameWidth() / 2 + col * kCell; }
double y_from_grid(double row) { return GameHeight() / 2 + row * kCell; }

// Raises the counter before returning it, so two calls never share a number while a game exists.
// Without a game the answer is 0.
int SpawnIndex() {
  Game* g = GetGame();
  return g ? ++g->spawnIndex : 0;
}

int UidAssign() { return IsSpawningSave() ? 0 : SpawnIndex(); }

// Leaves the object's uid as it is while a save is being spawned, where the other overload answers
// 0.
void UidAssign(GameObject& obj) {
  if (!IsSpawningSave()) obj.uid = SpawnIndex();
}

// Returns null for an unknown kind, logged once per ID, so a caller that uses the result must test
// it. ID, cell and sprites are filled in before StationSetup and StationUpgrade receive the
// station; keep that order.
Station* SpawnStation(double col, double row, const std::string& ID, int level) {
  const StationInfo* info = StationById(ID);
  if (!info) {
    engine::LogOnce("SpawnStation:" + ID, "SpawnStation: no station kind " + ID);
    return nullptr;
  }
  const double x = x_from_grid(col), y = y_from_grid(row);
  // The kind's table entry picks the class; whatever is not "Converter" becomes a plain Station.
  Station* s = info->object == "Converter" ? InstanceCreate<Converter>(x, y)
                                           : InstanceCreate<Station>(x, y);
  PartCircle("psFront", x, y, "cloudParticle", 5);
  UidAssign(*s);
  s->ID = ID;
  s->col = col;
  s->row = row;
  s->groundSprite = info->groundSprite;
  s->sprite = info->sprite;
  s->scale = info->scale;
  s->yOff = -200;  // falls in from above
  StationSetup(*s);
  StationUpgrade(*s, level);
  SaveRequest();
  ObjectSetSize(*s, 260, 260, true);
  s->ApplyPose();
  // A saved map holds the tip jar's cash stack already.
  if (ID == "tipJar" && !IsSpawningSave()) SpawnStation(col + 2, row - 1, "cashStack");
  return s;
}

// Takes no uid here, so scattering tufts does not shift the numbers given to stations and zones.
Grass* SpawnGrass(double col, double row) {
  Grass* g = InstanceCreate<Grass>(x_from_grid(col), y_from_grid(row));
  g->col = col;
  g->row = row;
  return g;
}

Zone* ZoneInstanceCreate(double x, double y) {
  Zone* z = InstanceCreate<Zone>(x, y);
  UidAssign(*z);
  return z;
}

// The base of most zones here. Passing no icon lets ZoneSetup take the target station's icon,
// whereas an icon passed in is kept. Outside select mode it also scatters grass, which therefore
// appears around the zone kinds built on top of it as well.
Zone* SpawnPurchaseZone(double col, double row, const std::string& targetId, double price,
                        SpriteId icon, bool standingOnly) {
  Zone* z = ZoneInstanceCreate(x_from_grid(col), y_from_grid(row));
  z->ID = "purchaseZone";
  z->type = kZonePurchase;
  z->col = col;
  z->row = row;
  if (!InSelectMode()) GrassAround(col, row);
  z->price = price;
  z->priceType = kPriceCoins;
  z->targetId = targetId;
  z->cooldownMax = 3;
  z->icon = icon;
  z->priceStr = PriceText(z->price - z->paid);
  // A hiring zone keeps this paying trigger unchanged; upgrade, select and work zones fetch it
  // again with GetTrigger and give it another role.
  Trigger& t =
      StationAddTrigger(*z, std::make_shared<ProximityTrigger>(160, 20), kRolePay, {kCharChef});
  t.cooldownMax = 3;
  t.standingOnly = standingOnly;
  ZoneSetup(*z);
  return z;
}

// The type changes only after SpawnPurchaseZone has run ZoneSetup, so an icon found there for a
// station of the same name is overwritten below.
Zone* SpawnHiringZone(double col, double row, const std::string& targetId, double price,
                      SpriteId icon) {
  Zone* z = SpawnPurchaseZone(col, row, targetId, price, icon);
  z->ID = "hiringZone";
  z->type = kZoneHiring;
  z->icon = engine::gfx::SpriteFind("sprite_icon_work");  // whatever icon was passed
  return z;
}

Zone* SpawnUpgradeZone(double col, double row, const engine::Json& targetId, int targetType) {
  Zone* z = SpawnPurchaseZone(col, row, "", 0);
  z->ID = "upgradeZone";
  z->type = kZoneUpgrade;
  z->targetId = targetId;
  z->targetType = targetType;
  z->icon = z->iconInactive = engine::gfx::SpriteFind("sprite_icon_upgrade_inactive");
  z->iconActive = engine::gfx::SpriteFind("sprite_icon_upgrade");
  if (Trigger* t = GetTrigger(*z)) MakeSingleShot(*t, kRoleUpgrade, 60);
  // ZoneSetup already ran inside SpawnPurchaseZone, but as a purchase and without this target. It
  // has to run again now that type, targetId and targetType are set, or altIcon would not be
  // looked up.
  ZoneSetup(*z);
  return z;
}

// The price argument is ignored, and a null callback falls back to SelectZoneActivated. ID stays
// "purchaseZone", so tell this zone by its type.
Zone* SpawnSelectZone(double col, double row, const engine::Json& targetId, double /*price*/,
                      TriggerCallback callback) {
  Zone* z = SpawnPurchaseZone(col, row, "", 0);
  z->type = kSelectZone;
  z->icon = engine::gfx::SpriteFind("sprite_action_arrow_icon");
  z->iconAngle = 90;
  z->standalone = false;
  z->targetId = targetId;
  if (Trigger* t = GetTrigger(*z)) {
    MakeSingleShot(*t, kRoleOwnCallback, 60);
    t->callback = callback ? callback : &SelectZoneActivated;
  }
  return z;
}

// Takes world coordinates, not a grid cell as the other zone spawners do. It is built directly, so
// it gets no price and no grass.
Zone* SpawnInputZone(double x, double y, GameObject& owner) {
  Zone* z = ZoneInstanceCreate(x, y);
  z->ID = "inputZone";
  z->standalone = false;
  z->owner = engine::Ref<engine::Instance>(&owner);
  z->icon = engine::gfx::SpriteFind("sprite_action_arrow_icon");
  z->iconAngle = 90;
  Trigger& t = StationAddTrigger(*z, std::make_shared<ProximityTrigger>(120, 15), kRoleHandOver);
  t.owner = engine::Ref<GameObject>(&owner);  // the goods go into the converter
  return z;
}

// A work zone belongs to its owner station and runs WorkstationZoneTriggered instead of taking
// payment. As with select zones, type and not ID marks it.
Zone* SpawnWorkZone(double col, double row, GameObject& owner) {
  Zone* z = SpawnPurchaseZone(col, row, "", 0);
  z->type = kZoneWork;
  z->icon = engine::gfx::SpriteFind("sprite_icon_cutting_board");
  z->standalone = false;
  z->owner = engine::Ref<engine::Instance>(&owner);
  z->item = "knife";
  if (Trigger* t = GetTrigger(*z)) {
    t->standingOnly = false;
    // Unlike MakeSingleShot, the starting wait (15) differs from cooldownMax (30), and the trigger
    // is left free to fire repeatedly.
    t->cooldownFirst = t->cooldown = t->wait = 15;
    t->cooldownMax = 30;
    t->callback = &WorkstationZoneTriggered;
    t->type = kRoleOwnCallback;
  }
  return z;
}

// Rebuilds a zone from its kind name. A target that is not a string becomes empty text for hiring
// and purchase zones, while an upgrade zone gets the raw value because its target may be a
// character's uid. Upgrade zones also ignore the price. The result is null for "inputZone" and for
// unknown kinds.
Zone* SpawnZone(double col, double row, const std::string& kind, const engine::Json& targetId,
                double price) {
  const std::string target = targetId.is_string() ? targetId.get<std::string>() : std::string();
  if (kind == "hiringZone") return SpawnHiringZone(col, row, target, price);
  if (kind == "purchaseZone") return SpawnPurchaseZone(col, row, target, price);
  if (kind == "upgradeZone") return SpawnUpgradeZone(col, row, targetId);
  // Converters make their own input zones; anything else is not a saved kind.
  if (kind != "inputZone") engine::LogLine("SpawnZone: unknown zone kind " + kind);
  return nullptr;
}

// Fills in icons that depend on the target. It can be run again: a purchase icon already set is
// kept. For an upgrade zone the chef or character must already be in the world, otherwise altIcon
// stays as it was.
void ZoneSetup(Zone& zone) {
  const int type = ZoneType(zone);
  if (type == kZonePurchase && zone.icon == engine::gfx::kNoSprite && zone.targetId.is_string()) {
    if (const StationInfo* info = StationById(zone.targetId.get<std::string>()))
      zone.icon = info->icon;
  } else if (type == kZoneUpgrade) {
    const GameObject* target = nullptr;
    if (zone.targetType == kTargetChef) {
      target = engine::GetWorld().First<Player>();
    } else if (zone.targetType == kTargetCharacter && zone.targetId.is_number()) {
      target = FindCharacterByUid(zone.targetId.get<int>());
    }
    if (target) zone.altIcon = target->icon;
  }
}

// Each call adds one more requirement, so a zone can carry several. TeaseZone leaves enabled
// alone.
void LockZone(Zone& zone, const Req& req) {
  zone.enabled = false;
  zone.reqs.push_back(req);
}

void TeaseZone(Zone& zone, const Req& req) { zone.teaseReqs.push_back(req); }

// Removes the tufts within 180 of the zone, the edge included: one at offset (108, 144) is exactly
// 180 away and goes. They are destroyed directly rather than through GrassCut, so they neither
// count as cleared nor roll for a coin.
void ZoneClearArea(Zone& zone) {
  PartCircle("psFront", zone.x, zone.y - 60, "pLeaves", 6 + RandInt(3));
  // Tufts are collected first so that the world is not changed while Each walks it. The list is
  // static to reuse its memory, and is emptied at both ends so no pointer to a destroyed tuft
  // stays in it.
  static std::vector<Grass*> cut;
  cut.clear();
  const double r2 = kGrassClearRadius * kGrassClearRadius;
  engine::GetWorld().Each<Grass>([&](Grass& g) {
    const double dx = g.x - zone.x, dy = g.y - zone.y;
    if (dx * dx + dy * dy <= r2) cut.push_back(&g);
  });
  for (Grass* g : cut) {
    PartCircle("psFront", g->x, g->y - 30, "pLeaves", 4 + RandInt(3));
    engine::GetWorld().Destroy(g);
  }
  cut.clear();
}

// The list is fixed before the first purchase, so zones that appear during the buying are not
// bought. Locked zones are included, as enabled is not checked.
void DevPurchaseAllZones() {
  std::vector<Zone*> zones;
  engine::GetWorld().Each<Zone>([&](Zone& z) {
    const int type = ZoneType(z);
    if (type != kZoneInput && type != kZoneUpgrade) zones.push_back(&z);
  });
  for (Zone* z : zones) ZonePurchased(*z);
}

void DevUnnlockAllZones() {}

void AdsShowBreakIfAvailable(const std::string& placement) {
  if (IsSpawningSave() || LevelControlOnHold()) return;
  AdsShow(placement);
}

int ItemsGetCount(const std::string& ID) {
  int n = 0;
  // Counts objects, not worth: a single coin item with value 5 adds 1.
  engine::GetWorld().Each<Item>([&](Item& i) { n += i.ID == ID ? 1 : 0; });
  return n;
}

// Lays out the fresh "forest": resets the coin total, puts down the starting cash, then walks
// ForestRows. Each row yields a station or a zone, and the switch adds what a plain row cannot
// express.
void CookingSpawnTest() {
  StatTotalChange("newStarts", 1, true);
  StatTotalSet("coins", 0, true);
  SpawnStation(-0.7, 3, "cashStack");
  CashZoneFill(120, 60);
  Zone* firstTable = nullptr;
  for (const LayoutRow& r : ForestRows()) {
    const std::string target = r.target ? r.target : "";
    Zone* z = nullptr;
    switch (r.kind) {
      case Spawn::kStation: {
        Station* s = SpawnStation(r.col, r.row, target);
        if (!s) break;
        if (target == "appleTree") {
          SpawnGrass(-0.7, -2.4);
          SpawnGrass(0.8, -2.2);
          s->waitForPlayer = true;  // grows nothing until the level's hold ends
        } else if (target == "entrance") {
          SpawnGuest(s->x - 200, s->y + 100);
          SpawnGuest(s->x + 500, s->y + 100);
        }
        break;
      }
      case Spawn::kPurchase: {
        // Only the first guestTable row, priced 25, matches. It gets standingOnly off, target
        // level 2 and a starting wait of 3; later tables are ordinary purchase zones.
        const bool isFirstTable = !firstTable && target == "guestTable";
        z = SpawnPurchaseZone(r.col, r.row, target, r.price, engine::gfx::kNoSprite,
                              !isFirstTable);
        if (isFirstTable) {
          firstTable = z;
          z->targetLevel = 2;
          z->isTease = true;
          if (Trigger* t = GetTrigger(*z)) t->cooldownFirst = t->cooldown = t->wait = 3;
        } else if (target == "tipJar") {
          z->icon = engine::gfx::SpriteFind("sprite_station_icon_tip_jar");
          // Outside the release 10 build one rewarded advert buys it.
          if (!ReleaseIs(kReleaseDesktopStore)) {
            z->price = 1;
            z->priceType = kPriceAdvert;
            // SpawnPurchaseZone wrote the text from the table's price, so it must be made again
            // after the change: with nothing paid it goes from "250" to "1".
            z->priceStr = PriceText(z->price - z->paid);
          }
        }
        break;
      }
      case Spawn::kHiring:
        z = SpawnHiringZone(r.col, r.row, target, r.price);
        break;
      case Spawn::kUpgrade:
        z = SpawnUpgradeZone(r.col, r.row, 0, kTargetChef);
        break;
    }
    // Station rows leave z null and stop here, before the lock and tease are applied.
    if (!z) continue;
    if (r.lock) LockZone(*z, *r.lock);
    if (r.tease) TeaseZone(*z, *r.tease);
  }
  if (IsTest()) DevPurchaseAllZones();
  // Done after all rows, because the random tufts of zones spawned later may also land near the
  // first table.
  if (firstTable) ZoneClearArea(*firstTable);
}

// Places finished stations at given levels, with no zones to buy and no requirements.
void CookingSpawnSide() {
  struct Placed {
    double col, row;
    const char* ID;
    int level;
  };
  static constexpr Placed kSide[] = {
      {-3, 0, "cashStack", 1},  {5, -3, "appleTree", 1},   {0, -3, "wheatField", 1},
      {-6, -3, "pieOven", 1},   {-3, -3, "carrotField", 1}, {5, 7, "guestTable", 2},
      {5, 10, "entrance", 1},   {-3, 5, "recyclingBin", 1},
  };
  for (const Placed& p : kSide) SpawnStation(p.col, p.row, p.ID, p.level);
  CashZoneFill(100, 30);
}

// Replaces the current map. The world is emptied before mapId changes, and an id with neither a
// save nor a layout leaves it without stations, with only a log line.
void SpawnMap(const std::string& mapId) {
  GameDestroy();
  if (Game* g = GetGame()) g->mapId = mapId;
  Log("SPAWN MAP: " + mapId);
  if (!GameSpawnLoadedMap(mapId)) {
    // Clears again, so anything a failed load may have spawned does not mix with the fresh layout.
    GameDestroy();
    if (mapId == "forest") {
      CookingSpawnTest();
    } else if (mapId == "side") {
      CookingSpawnSide();
    } else {
      Log("SPAWN MAP: no layout for " + mapId);
    }
  }
  // Sits outside the fallback on purpose of order: a forest from a save and a fresh one both get
  // the wardrobe spot, after their stations are in place.
  if (mapId == "forest") WardrobeSpotPlace();
  GuestControlSetSpawnAlarm(10);
}
