/*
 * Counts game events under text keys, in run, total and best stores on Config and a separate
 * record on Game, and carries change notices to listeners. StatsInit registers the keys in the
 * totals, and that set shapes the rest: RunStatsInit builds the run from it, and loading fills
 * only keys already present. So StatsInit comes first, then StatsLoad, and RunStatsInit must run
 * before outputs are counted. StatChange moves run and total together and posts a notice, while
 * the plain setters change one store silently.
 */
#include "frame/stats.h"

#include <array>
#include <utility>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/release.h"

namespace {
// A fixed array kept sorted by place; only the first count entries are in use. Having no heap
// storage, it is cheap for NoticePost to copy.
struct Listeners {
  struct Entry {
    NoticeListener listener;
    NoticePlace place;
  };
  static constexpr std::size_t kRoom = 12;
  std::array<Entry, kRoom> entries{};
  std::size_t count = 0;
};

Listeners& NoticeListeners() {
  static Listeners list;
  return list;
}

Json& Scratch() {
  static Json scratch;  // stands in for a store when no Config exists
  // Emptied on every call, so values written without a Config are not kept, and a reference from
  // an earlier call sees its contents vanish.
  scratch = Json::object();
  return scratch;
}

// Takes a pointer to member, so one function serves the run, total and best stores alike.
Json& Store(Json Config::*field) {
  Config* c = GetConfig();
  return c ? c->*field : Scratch();
}

double NumberOr(const Json& store, const std::string& key, double fallback) {
  if (!store.is_object()) return fallback;
  auto it = store.find(key);
  return it != store.end() && it->is_number() ? it->get<double>() : fallback;
}

// Unlike NumberOr, lets the caller tell a stored 0 from a key that is absent or not a number.
std::optional<double> NumberIfPresent(const Json& store, const std::string& key) {
  if (!store.is_object()) return std::nullopt;
  auto it = store.find(key);
  if (it == store.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

const char* kRegistered[] = {
    "timePlayed",   "ordersCompleted", "dishesServed",  "zonesPurchased", "guestsSpawned",
    "workersHired", "cookUpgrades",    "gameUpgrades",  "grassCleared",   "coinsPicked",
    "giftsPicked",  "itemsBinned",     "itemsPicked",   "upgraded",       "dailies",
    "xp",           "statXpLevel",     "shopOpens",     "leveledUp",      "coins",
    "coinsCollected", "coinsSpent",    "itemsBought",   "adPlays",        "outfitsChanged",
    "plays",        "newStarts"};
// Keys named here also get an entry in the best store, and BestStatsCheck looks at no others
// unless BestStatCreate or BestStatSet adds them.
bool KeepsBest(const std::string& key) {
  return key == "timePlayed" || key == "statXpLevel" || key == "leveledUp" ||
         key == "coinsCollected";
}
}  // namespace

double StatRun(const std::string& key) { return NumberOr(RunStats(), key, 0); }
double Stat(const std::string& key) { return StatRun(key); }
std::optional<double> StatTotal(const std::string& key) {
  return NumberIfPresent(TotalStats(), key);
}
std::optional<double> Total(const std::string& key) { return StatTotal(key); }
std::optional<double> StatBest(const std::string& key) { return NumberIfPresent(BestStats(), key); }

// Outputs are a nested object inside the run store, one number per good; without that object the
// answer is 0.
double StatOut(const std::string& goodId) {
  const Json& run = RunStats();
  auto it = run.find("outputs");
  if (it == run.end() || !it->is_object()) return 0;
  return NumberOr(*it, goodId, 0);
}

double GameStat(const std::string& key) {
  Game* g = GetGame();
  return g ? NumberOr(g->stats, key, 0) : 0;
}

Json& RunStats() { return Store(&Config::statsRun); }
Json& TotalStats() { return Store(&Config::statsTotal); }
Json& BestStats() { return Store(&Config::statsBest); }

// Sets the total back to 0 even when the key already exists, so calling it after loading discards
// the loaded value.
void StatCreate(const std::string& key, bool keepBest) {
  TotalStats()[key] = 0;
  if (keepBest) BestStatCreate(key);
}

void BestStatCreate(const std::string& key) { BestStats()[key] = 0; }

double StatInc(const std::string& key) { return StatChange(key, 1); }

double StatChange(const std::string& key, double amount) {
  // A total that is absent counts from 0, so an unregistered key is created here by its first
  // change.
  StatTotalSet(key, StatTotal(key).value_or(0) + amount);
  const double run = StatRunSet(key, StatRun(key) + amount);
  // Both stores are written before this, so listeners can read the new values. The notice carries
  // the change, not the resulting value.
  NoticePost({NoticeKind::kStat, &key, amount});
  return run;
}

double StatRunSet(const std::string& key, double value) {
  RunStats()[key] = value;
  return value;
}

// Moves the run value alone: the total stays as it was and no notice is posted.
void StatRunChange(const std::string& key, double amount) {
  RunStats()[key] = StatRun(key) + amount;
}

double StatTotalSet(const std::string& key, double value, bool save) {
  TotalStats()[key] = value;
  if (save)
    if (Config* c = GetConfig()) c->saveNeeded = true;
  return value;
}

void StatTotalChange(const std::string& key, double amount, bool save) {
  StatTotalSet(key, StatTotal(key).value_or(0) + amount);
  // Asked for here because the call above leaves its own save argument at false.
  if (save)
    if (Config* c = GetConfig()) c->saveNeeded = true;
}

void BestStatSet(const std::string& key, double value) { BestStats()[key] = value; }

void BestStatsCheck() {
  Json& best = BestStats();
  for (auto it = best.begin(); it != best.end(); ++it) {
    const double run = StatRun(it.key());
    const double b = it->is_number() ? it->get<double>() : 0;
    // Strictly greater: a run of 420 replaces a best of 300, while 200 or 300 leaves it. A best
    // that is not a number counts as 0.
    if (run > b) it.value() = run;
  }
}

double StatOutChange(const std::string& goodId, double amount) {
  Json& run = RunStats();
  auto it = run.find("outputs");
  // Without an outputs object nothing is stored. RunStatsInit creates it, copying the shape of the
  // totals.
  if (it == run.end() || !it->is_object()) return 0;
  const double next = NumberOr(*it, goodId, 0) + amount;
  (*it)[goodId] = next;
  return next;
}

double StatOutInc(const std::string& goodId) { return StatOutChange(goodId, 1); }

double GameStatChange(const std::string& key, double amount) {
  Game* g = GetGame();
  if (!g) return 0;
  const double next = GameStat(key) + amount;
  g->stats[key] = next;
  // GameStatSet posts nothing, so code that sets values directly has to call this itself when the
  // HUD should follow.
  StatUpdateStrings();
  return next;
}

void GameStatSet(const std::string& key, double value) {
  if (Game* g = GetGame()) g->stats[key] = value;
}

void StatUpdateStrings() { NoticePost({NoticeKind::kCounters}); }

void StatsInit() {
  for (const char* key : kRegistered) StatCreate(key, KeepsBest(key));
  // An empty object rather than 0: RunStatsInit sees its kind and gives the run an object under
  // the same key.
  TotalStats()["outputs"] = Json::object();
  AchievementSetup();
}

void RunStatsInit() {
  Log("RunStatsInit", true);
  Json& run = RunStats();
  const Json& total = TotalStats();
  // Only the keys and kinds of the totals are used, not their values: a total of 40 coins gives a
  // run of 0. Run keys that the totals lack are left as they are.
  for (auto it = total.begin(); it != total.end(); ++it) {
    if (it->is_number()) run[it.key()] = 0;
    else if (it->is_object()) run[it.key()] = Json::object();
  }
}

void RunStatsLoad(const Json& saved) {
  Log("RunStatsLoad()");
  // The reset comes first, both to clear the last run and to create the keys that the copy below
  // matches against. With the default null argument the reset is all that happens.
  RunStatsInit();
  if (saved.is_object()) struct_copy_matching(RunStats(), saved);
  StatUpdateStrings();
}

void StatsLoad(const Json& saved) {
  if (!saved.is_object()) return;
  if (auto it = saved.find("total"); it != saved.end()) StatsLoadToStruct(*it, TotalStats());
  if (auto it = saved.find("best"); it != saved.end()) StatsLoadToStruct(*it, BestStats());
}

void StatsLoadToStruct(const Json& source, Json& target) {
  if (!source.is_object() || !target.is_object()) return;
  // Walks the registered keys, not the saved ones: from a file holding coins 40 and an
  // unregistered key, coins becomes 40 and the other is ignored. Registered keys missing from the
  // file keep their value.
  for (auto it = target.begin(); it != target.end(); ++it) {
    auto from = source.find(it.key());
    if (from == source.end()) continue;
    // A stored value of another kind than the registered one keeps the registered value.
    const bool fits = (it->is_number() && from->is_number()) || (it->is_object() && from->is_object());
    if (!fits) {
      Log("stat " + it.key() + " has the wrong type in the data file; kept " + engine::JsonDump(*it));
      continue;
    }
    it.value() = *from;
  }
}

void struct_copy_matching(Json& target, const Json& source) {
  if (!target.is_object() || !source.is_object()) return;
  for (auto it = target.begin(); it != target.end(); ++it) {
    auto from = source.find(it.key());
    if (from == source.end()) continue;
    if (from->is_object()) {
      Json copy = Json::object();
      struct_copy(copy, *from);
      // Replaces the whole nested object, so entries present only in the target's old one are
      // gone.
      it.value() = std::move(copy);
    } else {
      it.value() = *from;
    }
  }
}

void struct_copy(Json& target, const Json& source) {
  if (!target.is_object() || !source.is_object()) return;
  for (auto it = source.begin(); it != source.end(); ++it) target[it.key()] = it.value();
}

void NoticeListen(NoticeListener listener, NoticePlace place) {
  Listeners& list = NoticeListeners();
  if (!listener) return;
  for (std::size_t i = 0; i < list.count; ++i)
    if (list.entries[i].listener == listener) return;
  if (list.count == Listeners::kRoom) {
    Log("NoticeListen: the list of listeners is full; one more was dropped");
    return;
  }
  // After every listener of its place or an earlier one: equal places keep registration order.
  std::size_t at = list.count;
  // Shifts later places up by one: with a view and a reaction listed, a new view moves the
  // reaction from slot 1 to slot 2 and takes slot 1. The check for a full list above keeps the
  // shift inside the array.
  while (at > 0 && list.entries[at - 1].place > place) {
    list.entries[at] = list.entries[at - 1];
    --at;
  }
  list.entries[at] = {listener, place};
  ++list.count;
}

void NoticeUnlisten(NoticeListener listener) {
  Listeners& list = NoticeListeners();
  for (std::size_t i = 0; i < list.count; ++i) {
    if (list.entries[i].listener != listener) continue;
    // Closes the gap by moving each later entry down, which keeps the calling order.
    for (std::size_t j = i + 1; j < list.count; ++j) list.entries[j - 1] = list.entries[j];
    --list.count;
    return;
  }
}

std::size_t NoticeListenerCount() { return NoticeListeners().count; }

// Runs the listeners before returning, so the notice's key pointer need only live as long as this
// call. A listener removed during the notice still hears it, because the copy holds it.
void NoticePost(const Notice& notice) {
  // A copy: a listener that registers another mid-notice must not shift the ones still to hear.
  const Listeners list = NoticeListeners();
  for (std::size_t i = 0; i < list.count; ++i) list.entries[i].listener(notice);
}

std::string StatEnemyDeathKey(const std::string& name) { return name + "Deaths"; }
Json StatsLoadModeStats() { return Json::object(); }
void StatStructSet(Json& record, const std::string& key, const Json& value) { record[key] = value; }
double StatStructGet(const Json& record, const std::string& key) { return NumberOr(record, key, 0); }

void StatToFile(const std::string& section, const std::string& key, const Json& value) {
  Json file = JsonLoad("stats.ini.json");
  if (!file.is_object()) file = Json::object();
  // Other kinds, such as a boolean or an object, are not stored, though the file is still written
  // back.
  if (value.is_string() || value.is_number()) file[section][key] = value;
  JsonSave("stats.ini.json", file);
}
void StatFromFile() { Log("DEPRECATED"); }
void StatsWriteBest() {}
void StatsWriteTotal() {}
void RunStatsDelete() {}
void KillStatInc() {}
void AchievementSetup() {}
bool AchieveUnlocked(const std::string&) { return false; }
void AchievementsCheck() {}
