#include "kitchen/map_save.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

#include "customers/guest.h"
#include "customers/minion.h"
#include "customers/mover.h"
#include "progress/upgrades.h"
#include "engine/core/clock.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "frame/utils.h"
#include "kitchen/catalogue.h"
#include "kitchen/coins.h"
#include "kitchen/grass.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"

namespace {

// More coins than any played map holds; a larger number in a save is not a game's.
constexpr double kMaxSavedCoins = 1e6;
// Far beyond the game area on every side.
constexpr double kMaxCell = 1e4;

// A member of a saved record that is missing or of the wrong type. Caught by the restore,
// which then fails as a whole.
struct SaveRecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The start of a record, enough to find it in the file.
std::string Excerpt(const Json& rec) {
  std::string text = engine::JsonDump(rec);
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

[[noreturn]] void Fail(const Json& rec, const char* key, const char* what) {
  throw SaveRecordError(std::string(key) + " " + what + " in " + Excerpt(rec));
}

const Json& Member(const Json& rec, const char* key) {
  const Json* v = engine::JsonFind(rec, key);
  if (!v) Fail(rec, key, "missing");
  return *v;
}

double Number(const Json& rec, const char* key) {
  const Json& v = Member(rec, key);
  if (!v.is_number()) Fail(rec, key, "not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(rec, key, "not finite");
  return d;
}

int Whole(const Json& rec, const char* key) {
  const double d = Number(rec, key);
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    Fail(rec, key, "not a whole number");
  return static_cast<int>(d);
}

double Cell(const Json& rec, const char* key) {
  const double d = Number(rec, key);
  if (std::abs(d) > kMaxCell) Fail(rec, key, "out of the map");
  return d;
}

std::string Text(const Json& rec, const char* key) {
  const Json& v = Member(rec, key);
  if (!v.is_string()) Fail(rec, key, "not a text");
  return v.get<std::string>();
}

bool Flag(const Json& rec, const char* key) {
  const Json& v = Member(rec, key);
  if (!v.is_boolean()) Fail(rec, key, "not true or false");
  return v.get<bool>();
}

const Json& Array(const Json& rec, const char* key) {
  const Json& v = Member(rec, key);
  if (!v.is_array()) Fail(rec, key, "not a list");
  return v;
}

// An object member that may be absent (an empty record then), but not of another type.
Json OptionalObject(const Json& rec, const char* key) {
  const Json* v = engine::JsonFind(rec, key);
  if (!v || v->is_null()) return Json::object();
  if (!v->is_object()) Fail(rec, key, "not a record");
  return *v;
}

const Json& Record(const Json& v) {
  if (!v.is_object()) throw SaveRecordError("not a record: " + Excerpt(v));
  return v;
}

// The saved run stats, keeping only members of the type the run store holds for them, so a
// wrong value never replaces a counter.
Json RunStatsOfType(const Json& saved) {
  Json out = Json::object();
  if (!saved.is_object()) return out;
  const Json& run = RunStats();
  for (auto it = saved.begin(); it != saved.end(); ++it) {
    const Json* have = engine::JsonFind(run, it.key());
    const bool fits =
        !have || (have->is_number() && it->is_number()) || (have->is_object() && it->is_object());
    if (fits)
      out[it.key()] = it.value();
    else
      Log("saved run stat " + it.key() + " has the wrong type; left at 0");
  }
  return out;
}

std::string PriceText(double due) {
  return std::to_string(static_cast<long long>(std::llround(std::max(0.0, due))));
}

void RestoreStation(const Json& rec) {
  const std::string ID = Text(rec, "ID");
  // Kinds the catalogue no longer holds are left out.
  if (!StationById(ID)) return;
  const double col = Cell(rec, "col"), row = Cell(rec, "row");
  const int level = Whole(rec, "level");
  const int uid = Whole(rec, "uid");
  Json stats = OptionalObject(rec, "stats");
  Station* s = SpawnStation(col, row, ID, level);
  if (!s) return;
  s->uid = uid;
  s->stats = std::move(stats);
  StationDiscover(ID, true);
}

void RestoreMinion(const Json& rec) {
  const double col = Cell(rec, "col"), row = Cell(rec, "row");
  const std::string ID = Text(rec, "ID");
  const int uid = Whole(rec, "uid");
  Json stats = OptionalObject(rec, "stats");
  Json upgrades = OptionalObject(rec, "upgrades");
  Minion* m = SpawnMinion(col, row, ID);
  if (!m) return;
  m->uid = uid;
  m->stats = std::move(stats);
  m->upgrades = std::move(upgrades);
  ObjectUpgradesUpdate(*m);
}

std::vector<Req> Reqs(const Json& rec) {
  std::vector<Req> out;
  const Json* list = engine::JsonFind(rec, "reqs");
  if (!list || list->is_null()) return out;
  if (!list->is_array()) Fail(rec, "reqs", "not a list");
  for (const Json& r : *list) {
    Record(r);
    out.push_back(Req{Text(r, "key"), Number(r, "value"), Whole(r, "type")});
  }
  return out;
}

void RestoreZone(const Json& rec) {
  const std::string kind = Text(rec, "ID");
  if (kind != "purchaseZone" && kind != "hiringZone" && kind != "upgradeZone") return;
  const double col = Cell(rec, "col"), row = Cell(rec, "row");
  const int uid = Whole(rec, "uid");
  const Json& target = Member(rec, "targetId");
  // A purchase or hiring zone places a station kind or a worker's good; an upgrade zone aims at
  // a uid (or 0 for the chef).
  if (kind != "upgradeZone" && !target.is_string()) Fail(rec, "targetId", "not a text");
  if (kind == "upgradeZone" && !target.is_string() && !target.is_number())
    Fail(rec, "targetId", "not a text or number");
  const double price = Number(rec, "price");
  const double paid = Number(rec, "paid");
  if (price < 0 || paid < 0) Fail(rec, "price", "below 0");
  const int targetType = Whole(rec, "targetType");
  const int targetLevel = Whole(rec, "targetLevel");
  const bool enabled = Flag(rec, "enabled");
  const bool isTease = Flag(rec, "isTease");
  std::vector<Req> reqs = Reqs(rec);
  int priceType = kPriceCoins;
  if (const Json* pt = engine::JsonFind(rec, "priceType"); pt && !pt->is_null())
    priceType = Whole(rec, "priceType");

  Zone* z = kind == "upgradeZone" ? SpawnZone(col, row, kind, target)
                                  : SpawnZone(col, row, kind, target, price);
  if (!z) return;
  z->uid = uid;
  z->targetType = targetType;
  z->targetLevel = targetLevel;
  z->paid = paid;
  z->enabled = enabled;
  z->reqs = std::move(reqs);
  z->isTease = isTease;
  z->priceType = priceType;
  // The store build has no rewarded adverts: an advert zone costs coins there.
  if (ReleaseIs(kReleaseDesktopStore) && z->priceType == kPriceAdvert) {
    z->price = 250;
    z->priceType = kPriceCoins;
  }
  ZoneSetup(*z);
}

}  // namespace

bool GameSpawnLoadedMap(const std::string& mapId) {
  Game* g = GetGame();
  // The run starts from zero whether or not a record follows: a fresh layout after a restart
  // must not keep the coins the restart already turned into stocks.
  RunStatsInit();
  if (!g) return false;
  const Json* rec = engine::JsonFind(g->maps, mapId);
  if (!rec) return false;
  try {
    Record(*rec);
    Log("NEW STARTS: " + std::to_string(static_cast<long long>(Total("newStarts").value_or(0))));
    Log("SPAWN MAP ID: " + mapId);
    if (const Json* ts = engine::JsonFind(*rec, "timestamp"); ts && ts->is_number()) {
      const double since = static_cast<double>(unix_timestamp()) - ts->get<double>();
      Log("TIME SINCE LAST PLAY: " + TimeFormat(std::max(0.0, since)));
    }
    // The lists and the coins are checked before anything is placed.
    const Json& stations = Array(*rec, "stations");
    const Json& minions = Array(*rec, "minions");
    const Json& zones = Array(*rec, "zones");
    double coins = 0;
    if (const Json* c = engine::JsonFind(*rec, "coins"); c && !c->is_null()) {
      coins = Number(*rec, "coins");
      if (coins < 0) Fail(*rec, "coins", "below 0");
      if (coins > kMaxSavedCoins) Fail(*rec, "coins", "more than a map holds");
    }
    g->saveSpawns = true;
    const Json* stats = engine::JsonFind(*rec, "stats");
    RunStatsLoad(stats ? RunStatsOfType(*stats) : Json());
    for (const Json& s : stations) RestoreStation(Record(s));
    for (const Json& m : minions) RestoreMinion(Record(m));
    for (const Json& z : zones) RestoreZone(Record(z));
    CashZoneFill(std::floor(coins));
    SaveRequest();
    ZoneUpdateStrings();
    StatUpdateStrings();
    g->saveSpawns = false;
    return true;
  } catch (const std::exception& e) {
    Log("SPAWN MAP ID: " + mapId + " failed: " + e.what());
    g->saveSpawns = false;
    // The fresh layout that follows starts its run from zero, not from the broken record.
    RunStatsInit();
    return false;
  }
}

void GameDestroy() {
  Log("GameDestroy()");
  if (Config* c = GetConfig()) c->missions.clear();
  engine::World& w = engine::GetWorld();
  // Collected first: destroying while walking the kind would skip neighbours.
  static std::vector<engine::Instance*> doomed;
  doomed.clear();
  w.Each<Grass>([](Grass& g) { doomed.push_back(&g); });
  w.Each<Guest>([](Guest& g) {
    g.goal.reset();
    g.hasGoal = false;
  });
  w.Each<Zone>([](Zone& z) { doomed.push_back(&z); });
  w.Each<Station>([](Station& s) { doomed.push_back(&s); });
  for (engine::Instance* inst : doomed) w.Destroy(inst);
  doomed.clear();
  w.Each<Guest>([](Guest& g) { doomed.push_back(&g); });
  w.Each<Minion>([](Minion& m) { doomed.push_back(&m); });
  w.Each<Item>([](Item& i) { doomed.push_back(&i); });
  w.Each<Mover>([](Mover& m) { doomed.push_back(&m); });
  for (engine::Instance* inst : doomed) InstanceRemove(inst);
  doomed.clear();
}

void StationDataInto(Json& out, const Station& s) {
  engine::JsonMember(out, "uid") = s.uid;
  engine::JsonAssignText(engine::JsonMember(out, "ID"), s.ID);
  engine::JsonAssign(engine::JsonMember(out, "stats"), s.stats);
  engine::JsonMember(out, "level") = s.level;
  engine::JsonMember(out, "col") = s.col;
  engine::JsonMember(out, "row") = s.row;
}

void ZoneDataInto(Json& out, const Zone& z) {
  using engine::JsonMember;
  engine::JsonAssignText(JsonMember(out, "ID"), z.ID);
  JsonMember(out, "uid") = z.uid;
  JsonMember(out, "price") = z.price;
  JsonMember(out, "priceType") = z.priceType;
  JsonMember(out, "paid") = z.paid;
  engine::JsonAssign(JsonMember(out, "targetId"), z.targetId);
  JsonMember(out, "targetType") = z.targetType;
  JsonMember(out, "targetLevel") = z.targetLevel;
  JsonMember(out, "enabled") = z.enabled;
  Json& reqs = JsonMember(out, "reqs");
  engine::JsonResizeArray(reqs, z.reqs.size());
  for (std::size_t i = 0; i < z.reqs.size(); ++i) {
    Json& r = reqs[i];
    engine::JsonAssignText(JsonMember(r, "key"), z.reqs[i].key);
    JsonMember(r, "value") = z.reqs[i].value;
    JsonMember(r, "type") = z.reqs[i].type;
  }
  JsonMember(out, "isTease") = z.isTease;
  JsonMember(out, "col") = z.col;
  JsonMember(out, "row") = z.row;
}

void MinionDataInto(Json& out, const Minion& m) {
  engine::JsonMember(out, "uid") = m.uid;
  engine::JsonAssign(engine::JsonMember(out, "upgrades"), m.upgrades);
  engine::JsonAssignText(engine::JsonMember(out, "ID"), m.ID);
  engine::JsonAssign(engine::JsonMember(out, "stats"), m.stats);
  engine::JsonMember(out, "col") = m.spawnCol;
  engine::JsonMember(out, "row") = m.spawnRow;
}

Json StationData(const Station& s) {
  Json out = Json::object();
  StationDataInto(out, s);
  return out;
}

Json ZoneData(const Zone& z) {
  Json out = Json::object();
  ZoneDataInto(out, z);
  return out;
}

Json MinionData(const Minion& m) {
  Json out = Json::object();
  MinionDataInto(out, m);
  return out;
}

int GroundCoinsCount() {
  int sum = 0;
  engine::GetWorld().Each<Item>([&](Item& i) {
    if (i.ID == "coin") sum += i.value;
  });
  return sum;
}

void GameMapDataInto(Json& out) {
  using engine::JsonMember;
  const Game* g = GetGame();
  JsonMember(out, "time") = g ? g->time : 0;
  JsonMember(out, "timestamp") = unix_timestamp();
  JsonMember(out, "coins") = GroundCoinsCount();
  engine::JsonAssign(JsonMember(out, "stats"), RunStats());
  // Each list is filled in place: a record of the same map reuses the last one's members.
  engine::World& w = engine::GetWorld();
  auto fill = [](Json& list, std::size_t& n) -> Json& {
    if (n >= list.size()) list.push_back(Json::object());
    return list[n++];
  };
  // Every member made before any is held: a member appended later would move the others.
  for (const char* key : {"stations", "zones", "minions"}) JsonMember(out, key);
  Json& stations = JsonMember(out, "stations");
  Json& zones = JsonMember(out, "zones");
  Json& minions = JsonMember(out, "minions");
  for (Json* list : {&stations, &zones, &minions})
    if (!list->is_array()) *list = Json::array();
  std::size_t ns = 0, nz = 0, nm = 0;
  w.Each<Station>([&](Station& s) { StationDataInto(fill(stations, ns), s); });
  w.Each<Zone>([&](Zone& z) {
    if (z.standalone && !z.destroy) ZoneDataInto(fill(zones, nz), z);
  });
  w.Each<Minion>([&](Minion& m) {
    if (m.isHired) MinionDataInto(fill(minions, nm), m);
  });
  engine::JsonResizeArray(stations, ns);
  engine::JsonResizeArray(zones, nz);
  engine::JsonResizeArray(minions, nm);
}

Json GameMapData() {
  Json out = Json::object();
  GameMapDataInto(out);
  return out;
}

void ZoneUpdateStrings() {
  engine::GetWorld().Each<Zone>([](Zone& z) { z.priceStr = PriceText(z.price - z.paid); });
}
