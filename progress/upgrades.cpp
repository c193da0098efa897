/*
 * Keeps the bought tiers as JSON records on each holder and turns them, with the boosts, into the
 * values that play uses. CharUpgradeLevelUp raises a tier, asks for a save, counts the purchase in
 * the stats and then re-applies the holder. ApplyKind starts each derived value from a stored
 * base, so applying twice gives the same result as once. Prices, steps and caps come from
 * Game.upgradeList, so UpgradesInit has to run before a purchase can succeed or a tier can have a
 * value. Saved data is read through tolerant helpers, which take broken fields as defaults.
 */
#include "progress/upgrades.h"

#include <algorithm>
#include <cmath>

#include "characters/chef.h"
#include "progress/boosts.h"
#include "customers/minion.h"
#include "engine/core/log.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/game_save.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/stacks.h"
#include "kitchen/station_io.h"

namespace {

// One shared empty object, so that RecordsOf can return a reference even when there is no game or
// the holder's records are broken.
const Json kNoRecords = Json::object();

// A missing, non-numeric, infinite or NaN field gives the fallback, which keeps the integer casts
// further down away from NaN and infinity.
double Num(const Json& rec, const char* key, double fallback = 0) {
  const Json* v = engine::JsonFind(rec, key);
  if (!v || !v->is_number()) return fallback;
  const double d = v->get<double>();
  return std::isfinite(d) ? d : fallback;
}

// Reading leaves a broken record store as it is and treats it as empty; MutableRecordsOf is the
// one that replaces it, when a purchase needs to write.
const Json& RecordsOf(const GameObject* holder) {
  if (holder) return holder->upgrades.is_object() ? holder->upgrades : kNoRecords;
  const Game* g = GetGame();
  return g && g->upgrades.is_object() ? g->upgrades : kNoRecords;
}

// The holder's records, made an object when a broken save left something else there.
Json* MutableRecordsOf(GameObject* holder) {
  Json* records = nullptr;
  if (holder) {
    records = &holder->upgrades;
  } else if (Game* g = GetGame()) {
    records = &g->upgrades;
  }
  if (records && !records->is_object()) {
    engine::LogLine("upgrades: the tiers were " + engine::JsonDump(*records) +
                    ", not a record; they start again from none");
    *records = Json::object();
  }
  // Null only when the restaurant is meant and no game exists.
  return records;
}

// The pointer leads into the holder's own JSON, so it must not be kept across a change of the
// records. An entry that is not an object counts as no record.
const Json* RecordOf(const GameObject* holder, const std::string& ID) {
  const Json& records = RecordsOf(holder);
  auto it = records.find(ID);
  return it != records.end() && it->is_object() ? &*it : nullptr;
}

std::string HolderName(const GameObject* holder) { return holder ? holder->ID : "Game"; }

// Reads a saved tier as a whole number from 0 to the row's maxTiers, without rewriting the record:
// with maxTiers 3, a saved 2.7 reads as 2, 5 as 3 and -1 as 0. Dropping the fraction is not
// logged, because the comparison is made after the floor.
int TierOfRecord(const Json& rec, const Json* row, const std::string& who) {
  const Json* t = engine::JsonFind(rec, "tier");
  if (!t || !t->is_number() || !std::isfinite(t->get<double>())) {
    engine::LogOnce("upgrade tier " + who, "upgrades: " + who + " has tier " +
                                               engine::JsonDump(t ? *t : Json()) + ", read as 0");
    return 0;
  }
  const double raw = std::floor(t->get<double>());
  // An ID without a row has no known cap, so the saved tier serves as its own upper bound.
  const double top = row ? Num(*row, "maxTiers", 3) : raw;
  // The inner max keeps the upper bound at 0 or more; std::clamp needs its bounds in order, and a
  // negative tier without a row would otherwise reverse them.
  const double tier = std::clamp(raw, 0.0, std::max(0.0, top));
  if (tier != raw)
    engine::LogOnce("upgrade tier " + who, "upgrades: " + who + " has tier " +
                                               engine::JsonDump(*t) + ", read as " +
                                               std::to_string(static_cast<int>(tier)));
  return static_cast<int>(tier);
}

int TierOf(const GameObject* holder, const std::string& ID) {
  const Json* rec = RecordOf(holder, ID);
  return rec ? TierOfRecord(*rec, UpgradeById(ID), HolderName(holder) + "." + ID) : 0;
}

// With base 0 and 5 per tier, tier 2 gives 0 + 2 x 5 = 10.
double RowValue(const Json& row, int tier) {
  return Num(row, "base") + tier * Num(row, "valuePerTier");
}

// Names the restaurant-wide kind that adds to this character's own speed. Other objects have none,
// and GameValue turns that null into 0.
const std::string* SpeedPartner(const GameObject& obj) {
  if (obj.IsA<Player>()) return &static_cast<const Player&>(obj).speedUpgrade;
  if (obj.IsA<Minion>()) return &static_cast<const Minion&>(obj).speedUpgrade;
  return nullptr;
}

double GameValue(const std::string* ID) { return ID ? ObjUpgradeGetValue(nullptr, *ID) : 0; }

// The options as a list of names, whatever a broken record holds.
template <typename F>
void EachOption(const Json& options, F&& fn) {
  if (!options.is_array()) return;
  for (const Json& o : options)
    if (o.is_string()) fn(o.get_ref<const std::string&>());
}

// Applies one kind; returns the tier it counts.
int ApplyKind(GameObject& obj, const std::string& ID) {
  // The tier is returned even when the object is of a type the kind does not affect, or when the
  // kind has no branch below (such as outputSpeed), so it still counts in the sum.
  const int tier = TierOf(&obj, ID);
  if (ID == "moveSpeed") {
    if (!obj.IsA<Character>()) return tier;
    auto& c = static_cast<Character&>(obj);
    // Own and restaurant values are added and halved, then the boost scales the whole. A base of 4
    // with own value 2 and restaurant value 1 gives 4 + 3 x 0.5 = 5.5; a boost of 0.5 makes that
    // 8.25.
    const double total =
        c.speedBase + (ObjUpgradeGetValue(&obj, ID) + GameValue(SpeedPartner(obj))) * 0.5;
    c.mSpeedMax = total + total * BoostGetValue(&obj, "moveSpeed");
  } else if (ID == "bagSize") {
    if (!obj.IsA<Character>()) return tier;
    auto& c = static_cast<Character&>(obj);
    // Here the boost is added, not multiplied as for speed: base 3, own 1, restaurant 2 and boost
    // 2 make a bag of 8.
    const double size = c.bagSizeBase + ObjUpgradeGetValue(&obj, ID) +
                        GameValue(&obj.bagSizeUpgrade) + BoostGetValue(&obj, "capacity");
    BagUpdateSize(c, static_cast<int>(std::round(size)));
  } else if (ID == "energy") {
    if (!obj.IsA<Minion>()) return tier;
    auto& m = static_cast<Minion&>(obj);
    m.energyMax = m.energyBase + static_cast<int>(std::round(ObjUpgradeGetValue(&obj, ID)));
    // Current energy follows the maximum, so each re-application also refills a worker that offers
    // this kind.
    m.energy = m.energyMax;
  } else if (ID == "outputCap") {
    OutputsUpgradeLimit(obj, static_cast<int>(std::round(ObjUpgradeGetValue(&obj, ID))));
  }
  return tier;
}

// A chef's tiers in the run store. Re-applying never lowers it, so a second chef (or a chef
// spawned again) cannot make the first chef upgrade of a game free once more.
void ReapplyObject(GameObject& obj) {
  int count = 0;
  // Only kinds named in upgradeOptions are applied and counted; a stored tier of a kind no longer
  // offered has no effect here.
  EachOption(obj.upgradeOptions, [&](const std::string& ID) { count += ApplyKind(obj, ID); });
  if (obj.IsA<Player>())
    StatRunSet("cookUpgrades", std::max(StatRun("cookUpgrades"), static_cast<double>(count)));
}

// Restaurant tiers act through the objects, whose speed and bag formulas read them, so a
// restaurant purchase has to re-apply them all.
void ReapplyGame(Game& game) {
  // Collected first: what a re-application does must not change which objects it reaches.
  static std::vector<GameObject*> objects;
  objects.clear();
  engine::GetWorld().Each<GameObject>([](GameObject& o) { objects.push_back(&o); });
  for (GameObject* o : objects) ReapplyObject(*o);
  // The list is static to reuse its memory; clearing it leaves no pointers behind to objects that
  // may be destroyed later.
  objects.clear();
  int count = 0;
  for (const std::string& ID : game.upgradeOptions) count += TierOf(nullptr, ID);
  // Set outright, without the max used for chefs: the restaurant is a single holder, so the sum of
  // its offered tiers is the whole count.
  StatRunSet("gameUpgrades", count);
}

}  // namespace

// The table.

Json& Upgrade(const std::string& ID, const std::string& title, const std::string& icon,
              int charType) {
  // The "tier" in a row is the table-wide one used by UpgradeApply and UpgradeReqsPassed. It is
  // separate from the tiers in the holders' records.
  Json row = {{"ID", ID},
              {"icon", icon},
              {"title", title},
              {"charType", charType},
              {"buff", nullptr},
              {"reqs", Json::array()},
              {"type", 0},
              {"interesting", false},
              {"note", ""},
              {"base", 0},
              {"value", 0},
              {"valuePerTier", 0},
              {"isStockPrice", false},
              {"basePrice", 50},
              {"pricePerTier", 50},
              {"test", false},
              {"tier", 0},
              {"suffix", "%"},
              {"maxTiers", 3},
              {"demoTimes", 0},
              {"demo", 0},
              {"hasTrigger", false},
              {"triggerFreq", 0},
              {"triggerTime", 0},
              {"triggerCount", 0}};
  // Without a game the row goes into this static, so the returned reference stays valid; the next
  // such call overwrites it.
  static Json detached;
  Game* g = GetGame();
  if (!g) {
    detached = std::move(row);
    return detached;
  }
  if (!g->upgradeList.is_array()) g->upgradeList = Json::array();
  // Appending may move the rows already in the array, so finish with a returned row before adding
  // another.
  g->upgradeList.push_back(std::move(row));
  return g->upgradeList.back();
}

// Both currencies share the same two price fields, and isStockPrice tells which one they are in.
void UpgradeSetStockPrice(Json& row, double basePrice, double pricePerTier) {
  row["isStockPrice"] = true;
  row["basePrice"] = basePrice;
  row["pricePerTier"] = pricePerTier;
}

// Starting from an empty array keeps a second call from doubling the rows. Tiers held by objects
// and by the restaurant are not touched.
void UpgradesInit() {
  Game* g = GetGame();
  if (!g) return;
  g->upgradeList = Json::array();
  struct Row {
    const char* ID;
    const char* title;
    const char* icon;
    double valuePerTier;
    int maxTiers;
    double stockBase, stockPerTier;  // 0: priced in coins
  };
  static constexpr Row kRows[] = {
      {"moveSpeed", "Speed", "sprite_icon_speed", 1, 3, 0, 0},
      {"bagSize", "Capacity", "sprite_icon_carry_cap", 1, 3, 0, 0},
      {"energy", "Energy", "sprite_upgrade_icon_energy", 5, 3, 0, 0},
      {"outputSpeed", "Output Speed", "sprite_icon_hourglass", 1, 3, 0, 0},
      {"outputCap", "Capacity", "sprite_icon_cook", 1, 3, 0, 0},
      {"playerBag", "Cook Grip", "sprite_icon_carry_cap", 1, 2, 2, 3},
      {"minionBag", "Worker Grip", "sprite_icon_carry_cap", 1, 2, 2, 3},
      {"playerSpeed", "Cook Speed", "sprite_icon_speed", 1, 3, 1, 1},
      {"minionSpeed", "Worker Speed", "sprite_icon_speed", 1, 3, 1, 1},
      {"income", "Income Bonus", "sprite_icon_coin", 10, 3, 1, 2},
  };
  // The base stays 0 in these rows, so a value is the tier times valuePerTier: energy at tier 3 is
  // worth 15, income at tier 2 is worth 20.
  for (const Row& r : kRows) {
    Json& row = Upgrade(r.ID, r.title, r.icon);
    row["valuePerTier"] = r.valuePerTier;
    row["maxTiers"] = r.maxTiers;
    if (r.stockBase > 0) UpgradeSetStockPrice(row, r.stockBase, r.stockPerTier);
  }
}

// With the default charType only rows open to every kind match. The tier, value and purchase code
// here looks rows up that way, so a row limited to one charType would be unknown to it.
const Json* UpgradeById(const std::string& ID, int charType) {
  const Game* g = GetGame();
  if (!g || !g->upgradeList.is_array()) return nullptr;
  for (const Json& row : g->upgradeList) {
    if (!row.is_object() || engine::JsonString(row, "ID") != ID) continue;
    const int type = static_cast<int>(Num(row, "charType"));
    if (type == kCharNone || type == charType) return &row;  // kCharNone: every kind's
  }
  return nullptr;
}

// The rows are copied, so changing the result does not change the table.
Json UpgradesGetAvailable(int charType) {
  Json out = Json::array();
  const Game* g = GetGame();
  if (!g || !g->upgradeList.is_array()) return out;
  for (const Json& row : g->upgradeList) {
    const int type = static_cast<int>(Num(row, "charType"));
    if (type == kCharNone || type == charType) out.push_back(row);
  }
  return out;
}

Json UpgradesFromOptions(const GameObject* holder) {
  Json out = Json::array();
  auto offer = [&](const std::string& ID) {
    const Json* row = UpgradeById(ID);
    if (!row) return;
    // TierOf already caps the saved tier, so a stored 9 with maxTiers 3 compares as 3 and the kind
    // is left out as fully bought.
    if (TierOf(holder, ID) >= Num(*row, "maxTiers", 3)) return;
    out.push_back(*row);
  };
  if (holder) {
    EachOption(holder->upgradeOptions, offer);
  } else if (const Game* g = GetGame()) {
    for (const std::string& ID : g->upgradeOptions) offer(ID);
  }
  return out;
}

double UpgradeGetTier(const std::string& ID) {
  const Json* row = UpgradeById(ID);
  return row ? Num(*row, "tier") : 0;
}

// All entries must hold, and reaching the value exactly is enough: a run stat of 5 passes a
// requirement of 5, 4 does not. Entries of another type are ignored, and a row without a list
// passes.
bool UpgradeReqsPassed(const Json& row) {
  const Json* reqs = engine::JsonFind(row, "reqs");
  if (!reqs || !reqs->is_array()) return true;
  bool passed = true;
  for (const Json& r : *reqs) {
    const int type = static_cast<int>(Num(r, "type"));
    const std::string key = engine::JsonString(r, "key");
    const double value = Num(r, "value");
    if (type == kUpgradeReqRunStat && value > StatRun(key)) passed = false;
    if (type == kUpgradeReqTier && value > UpgradeGetTier(key)) passed = false;
  }
  return passed;
}

double UpgradeApply(double amount, const std::string& ID, double factor, bool roundUp) {
  const Json* row = UpgradeById(ID);
  if (!row || Num(*row, "tier") == 0) return amount;
  // No item in this game carries a buff, so the buff share of the percentage is 0.
  const double percent = Num(*row, "base") + Num(*row, "tier") * Num(*row, "valuePerTier");
  // At 20 percent, 40 earns a bonus of 8 and becomes 48, or 44 with factor 0.5. Rounding up comes
  // before the factor: 15 at 10 percent gives 1.5, rounded to 2, and factor 0.5 then adds 1.
  double bonus = amount * percent / 100;
  if (roundUp) bonus = std::ceil(bonus);
  return amount + bonus * factor;
}

// Per object.

Json ObjUpgrade(const std::string& ID) { return {{"ID", ID}, {"tier", 0}, {"index", 0}}; }

// A stored record is returned as a copy too, so editing the result never changes the holder's
// tier.
Json ObjectUpgradeById(const GameObject* holder, const std::string& ID, bool create) {
  if (const Json* rec = RecordOf(holder, ID)) return *rec;
  return create ? ObjUpgrade(ID) : Json();
}

int ObjUpgradeGetTier(const GameObject* holder, const std::string& ID) {
  return TierOf(holder, ID);
}

double ObjUpgradeGetValue(const GameObject* holder, const std::string& upgradeId) {
  // TierOf gives 0 both for no record and for a tier-0 record, so the two are told apart here: the
  // second is still worth the row's base.
  if (!RecordOf(holder, upgradeId)) return 0;
  const Json* row = UpgradeById(upgradeId);
  return row ? RowValue(*row, TierOf(holder, upgradeId)) : 0;
}

bool CharUpgradeLevelUp(GameObject* holder, const std::string& ID, int) {
  const Json* row = UpgradeById(ID);
  Json* records = MutableRecordsOf(holder);
  if (!row || !records) {
    engine::LogLine("CharUpgradeLevelUp: no upgrade \"" + ID + "\" to buy for " +
                    HolderName(holder));
    return false;
  }
  // Indexing inserts a null entry for a kind not held yet, which the next line turns into a tier-0
  // record.
  Json& rec = (*records)[ID];
  if (!rec.is_object()) rec = ObjUpgrade(ID);
  const int tier = TierOfRecord(rec, row, HolderName(holder) + "." + ID);
  if (tier >= Num(*row, "maxTiers", 3)) return false;
  // Writes back from the cleaned tier, so a purchase also repairs a broken one: an unreadable tier
  // counts as 0 and is stored as 1. This must precede the re-application, which reads the record
  // again.
  rec["tier"] = tier + 1;
  PlaySound("snd_shimmer", 0.5);
  // The tiers live in the game save: a bought tier must survive a quit right after.
  SaveRequest();
  // A real purchase is counted once, before the re-application settles the run value.
  if (!holder) {
    StatChange("gameUpgrades", 1);
    if (Game* g = GetGame()) ObjectUpgradesUpdate(*g);
  } else {
    // With chef tiers adding up to 2, this purchase moves the run stat from 2 to 3; the
    // re-application then also sums 3 and leaves it. Purchases for workers and stations are not
    // counted.
    if (holder->IsA<Player>()) StatChange("cookUpgrades", 1);
    ObjectUpgradesUpdate(*holder);
  }
  return true;
}

void OutputsUpgradeLimit(GameObject& obj, int extra) {
  for (Output& out : obj.outputs) {
    // Built from baseLimit, so calls do not pile up: base 4 with extra 2 stays 6 however often
    // this runs, and extra 0 restores 4. The counts and the stack come after, since both depend on
    // the new limit.
    out.limit = out.baseLimit + extra;
    UpdateCounts(out);
    if (out.stack) StackUpdate(*out.stack, out.limit);
  }
}

void ObjectUpgradesUpdate(GameObject& obj) { ReapplyObject(obj); }

void ObjectUpgradesUpdate(Game& game) { ReapplyGame(game); }

// The state dump.

namespace {

// Shows the tiers as stored, not cleaned, so a broken save is visible in the dump; a record that
// is not an object appears as null.
Json TiersDump(const Json& records) {
  Json tiers = Json::object();
  if (!records.is_object()) return tiers;
  for (auto it = records.begin(); it != records.end(); ++it) {
    const Json* t = it->is_object() ? engine::JsonFind(*it, "tier") : nullptr;
    tiers[it.key()] = t ? *t : Json();
  }
  return tiers;
}

Json BoostsDump(const Json& boosts) {
  Json out = Json::object();
  if (!boosts.is_object()) return out;
  for (auto it = boosts.begin(); it != boosts.end(); ++it) {
    if (!it->is_object()) continue;
    out[it.key()] = {{"time", Num(*it, "time")}, {"value", Num(*it, "value")}};
  }
  return out;
}

}  // namespace

void UpgradesDumpFields(const GameObject& obj, Json& out) {
  const bool offers = obj.upgradeOptions.is_array() && !obj.upgradeOptions.empty();
  if (offers || (obj.upgrades.is_object() && !obj.upgrades.empty()))
    out["upgrades"] = TiersDump(obj.upgrades);
  if (obj.boosts.is_object() && !obj.boosts.empty()) out["boosts"] = BoostsDump(obj.boosts);
  // Derived values are left out for objects that offer no upgrades, even if they still hold tiers.
  if (!offers) return;
  Json derived = Json::object();
  if (obj.IsA<Character>()) {
    const auto& c = static_cast<const Character&>(obj);
    derived["mSpeedMax"] = c.mSpeedMax;
    derived["bagCapacity"] = c.bag.capacity;
  }
  if (obj.IsA<Minion>()) {
    const auto& m = static_cast<const Minion&>(obj);
    derived["energyMax"] = m.energyMax;
    derived["energy"] = m.energy;
  }
  if (!obj.outputs.empty()) {
    Json limits = Json::object();
    for (const Output& o : obj.outputs) limits[o.ID] = o.limit;
    derived["outputLimits"] = std::move(limits);
  }
  out["derived"] = std::move(derived);
}

void UpgradesDumpGame(const Game& game, Json& out) {
  out["upgrades"] = TiersDump(game.upgrades);
  out["boosts"] = BoostsDump(game.boosts);
}

// Takes the same path as a real purchase, so stats, sound and save requests follow, but no price
// is charged here. Workers not yet hired are passed over.
void UpgradesDevBuyAll() {
  static std::vector<GameObject*> buyers;
  buyers.clear();
  engine::GetWorld().Each<Player>([](Player& p) { buyers.push_back(&p); });
  engine::GetWorld().Each<Minion>([](Minion& m) {
    if (m.isHired) buyers.push_back(&m);
  });
  for (GameObject* b : buyers) {
    // A copy, so the walk does not depend on the holder's own list while the purchases change the
    // holder and set off stat notices.
    const Json options = b->upgradeOptions;
    // A kind already at its top returns false and the walk goes on, so repeated use brings every
    // offered kind to its cap.
    EachOption(options, [&](const std::string& ID) { CharUpgradeLevelUp(b, ID); });
  }
  buyers.clear();
  if (const Game* g = GetGame()) {
    const std::vector<std::string> options = g->upgradeOptions;
    for (const std::string& ID : options) CharUpgradeLevelUp(nullptr, ID);
  }
}
