/*
 * Starts, counts down and queries timed boosts, kept as JSON records on their holder under the
 * boost's ID, and sums character buffs. BoostApply writes a record built from a table row;
 * BoostsUpdate takes one off each record's time and drops those that have run out. A start or an
 * end is followed by Reapply, so the holder's upgrades are worked out again with the changed
 * record. BoostsInit has to fill the table before a boost can be started.
 */
#include "progress/boosts.h"

#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "progress/boost_list.h"
#include "customers/guest_control.h"
#include "customers/services.h"
#include "progress/upgrades.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_info.h"
#include "frame/game.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "kitchen/bag.h"

namespace {

constexpr int kBubbleFrames = 120;
constexpr double kBubbleIconScale = 2;

// BoostsOf hands this out by reference, so it has to outlive the call.
const Json kNoBoosts = Json::object();

// The reading side: a holder whose record is not an object counts as having no boosts, and nothing
// is created for it.
const Json& BoostsOf(const GameObject* holder) {
  if (holder) return holder->boosts.is_object() ? holder->boosts : kNoBoosts;
  const Game* g = GetGame();
  return g && g->boosts.is_object() ? g->boosts : kNoBoosts;
}

// The writing side: anything that is not an object is replaced by an empty one, so callers can
// index it at once. Null comes back only when there is neither a holder nor a game.
Json* MutableBoostsOf(GameObject* holder) {
  Json* boosts = nullptr;
  if (holder) {
    boosts = &holder->boosts;
  } else if (Game* g = GetGame()) {
    boosts = &g->boosts;
  }
  if (boosts && !boosts->is_object()) *boosts = Json::object();
  return boosts;
}

// Missing, non-numeric and non-finite values read as 0. For "time" that means the boost ends on
// its next tick, since 0 - 1 is below zero.
double Num(const Json& rec, const char* key) {
  const Json* v = engine::JsonFind(rec, key);
  return v && v->is_number() && std::isfinite(v->get<double>()) ? v->get<double>() : 0;
}

// An unknown target name gives no kind and so false, which leaves the boost with the holder it was
// given to.
bool BelongsToGame(const Json& row) {
  const engine::KindInfo* kind = engine::KindByName(engine::JsonString(row, "target"));
  return kind && engine::KindIsA(*kind, Game::StaticKind());
}

void Reapply(GameObject* holder) {
  if (holder) {
    ObjectUpgradesUpdate(*holder);
  } else if (Game* g = GetGame()) {
    ObjectUpgradesUpdate(*g);
  }
}

// Short texts and a kept vector: listing allocates nothing once the list has had its size.
void ListBoost(GuestControl& gc, const Json& rec) {
  ListedBoost& row = gc.boosts.emplace_back();
  const Json* id = engine::JsonFind(rec, "ID");
  const Json* icon = engine::JsonFind(rec, "icon");
  const Json* time = engine::JsonFind(rec, "timeStr");
  if (id && id->is_string()) row.ID.assign(id->get_ref<const std::string&>());
  if (icon && icon->is_string())
    row.icon = engine::gfx::SpriteHandle::Named(icon->get_ref<const std::string&>());
  if (time && time->is_string()) row.timeStr.assign(time->get_ref<const std::string&>());
}

// One tick of one holder's boosts; ended kinds are collected first, the record is not walked
// while it changes.
void TickBoosts(GameObject* holder) {
  Json* boosts = MutableBoostsOf(holder);
  if (!boosts || boosts->empty()) return;
  // Without a guest control the boosts still run down; they are just not listed.
  GuestControl* gc = GetGuestControl();
  bool ended = false;
  // The iterator moves on only when nothing was erased, because erase already returns the next
  // entry.
  for (auto it = boosts->begin(); it != boosts->end();) {
    // Such an entry reads as value 0 in BoostGetValue, so dropping it changes no bonus and needs
    // no Reapply.
    if (!it->is_object()) {
      it = boosts->erase(it);
      continue;
    }
    // A boost started at 120 shows 119 after its first tick and ends on the 120th, when the time
    // reaches 0.
    const double time = Num(*it, "time") - 1;
    (*it)["time"] = time;
    (*it)["timeStr"] = TimeFormat(time);
    // Still listed in the tick that ends it.
    if (gc) ListBoost(*gc, *it);
    if (time <= 0) {
      it = boosts->erase(it);
      ended = true;
    } else {
      ++it;
    }
  }
  // Runs once after the walk, however many boosts ended, when the record no longer holds them.
  if (ended) Reapply(holder);
}

}  // namespace

void BoostsInit() {
  Game* g = GetGame();
  if (!g) return;
  g->boostList = Json::array();
  // Boost returns a reference into the table. It is written through before the next call, whose
  // push_back may move the rows.
  Boost("moveSpeed", "sprite_boost_speed", "sprite_boost_speed")["value"] = 0.3;
  Boost("capacity", "sprite_boost_capacity", "sprite_boost_capacity")["value"] = 3;
  Json& income = Boost("income", "sprite_boost_income", "sprite_boost_income");
  income["value"] = 1;
  // This target is what makes BelongsToGame true, so BoostApply sends income to the restaurant
  // even when a chef is passed in.
  income["target"] = "Game";
}

Json& Boost(const std::string& ID, const std::string& icon, const std::string& popIcon) {
  Json row = {{"ID", ID},           {"time", 60},         {"icon", icon},
              {"popIcon", popIcon}, {"target", "Player"}, {"value", 1}};
  // Without a game the caller still gets a row it can write to, but all such calls share this one
  // and the next overwrites it.
  static Json detached;
  Game* g = GetGame();
  if (!g) {
    detached = std::move(row);
    return detached;
  }
  if (!g->boostList.is_array()) g->boostList = Json::array();
  g->boostList.push_back(std::move(row));
  return g->boostList.back();
}

// The length comes from the argument; the row's own "time" is not read.
Json ObjBoost(const Json& row, double time) {
  return {{"ID", engine::JsonString(row, "ID")},
          {"value", Num(row, "value")},
          {"icon", engine::JsonString(row, "icon")},
          {"time", time},
          {"timeStr", NumberText(time)}};
}

void BoostApply(GameObject* holder, const std::string& boostId, bool silent) {
  const Json row = BoostById(boostId);
  if (row.is_null()) {
    engine::LogOnce("BoostApply " + boostId, "BoostApply: no boost \"" + boostId + "\"");
    return;
  }
  // A chef's gift can be the restaurant's kind: it pays only there, so it starts there.
  if (holder && BelongsToGame(row)) {
    engine::LogLine("BoostApply: " + boostId + " picked by " + holder->ID +
                    " starts on the restaurant");
    holder = nullptr;
  }
  // Looked up only after the holder may have been redirected, since the holder decides whose
  // record is written.
  Json* boosts = MutableBoostsOf(holder);
  if (!boosts) return;
  (*boosts)[boostId] = ObjBoost(row);
  if (!silent) {
    const engine::gfx::SpriteId pop = engine::gfx::SpriteFind(engine::JsonString(row, "popIcon"));
    engine::GetWorld().Each<Player>(
        [&](Player& chef) { CharShowBubble(chef, pop, kBubbleFrames, kBubbleIconScale); });
  }
  // Has to follow the write to the record, or the upgrades would be worked out without the new
  // boost.
  Reapply(holder);
}

void BoostApply(const engine::KindInfo& kind, const std::string& boostId, bool silent) {
  // The Game kind becomes a null holder, the form that BoostsOf and MutableBoostsOf read as the
  // restaurant.
  if (engine::KindIsA(kind, Game::StaticKind())) {
    BoostApply(nullptr, boostId, silent);
    return;
  }
  engine::GetWorld().Each(kind, [&](engine::Instance& inst) {
    // The check guards the static_cast. A restaurant boost applied to two chefs is redirected
    // twice, and the second start overwrites the first instead of adding to it.
    if (inst.IsA<GameObject>()) BoostApply(static_cast<GameObject*>(&inst), boostId, silent);
  });
}

// A result of 0 can also be a running boost whose value is 0; ObjectHasABoost tells the two apart.
double BoostGetValue(const GameObject* holder, const std::string& boostId) {
  const Json& boosts = BoostsOf(holder);
  auto it = boosts.find(boostId);
  return it != boosts.end() && it->is_object() ? Num(*it, "value") : 0;
}

bool ObjectHasABoost(const GameObject* holder, const std::string& boostId) {
  const Json& boosts = BoostsOf(holder);
  auto it = boosts.find(boostId);
  return it != boosts.end() && it->is_object();
}

bool ObjectHasABoost(const engine::KindInfo& kind, const std::string& boostId) {
  if (engine::KindIsA(kind, Game::StaticKind())) return ObjectHasABoost(nullptr, boostId);
  engine::Instance* first = engine::GetWorld().First(kind);
  return first && first->IsA<GameObject>() &&
         ObjectHasABoost(static_cast<GameObject*>(first), boostId);
}

bool BoostIsActive(const std::string& boostId) {
  return ObjectHasABoost(nullptr, boostId) || ObjectHasABoost(Player::StaticKind(), boostId);
}

void BoostsUpdate(const std::string& holders) {
  const engine::KindInfo* kind = engine::KindByName(holders);
  if (!kind) {
    engine::LogOnce("BoostsUpdate " + holders, "BoostsUpdate: no object kind \"" + holders + "\"");
    return;
  }
  if (engine::KindIsA(*kind, Game::StaticKind())) {
    TickBoosts(nullptr);
    return;
  }
  engine::GetWorld().Each(*kind, [](engine::Instance& inst) {
    if (inst.IsA<GameObject>()) TickBoosts(static_cast<GameObject*>(&inst));
  });
}

// Unlike boosts, buffs with the same ID pile up: two of 0.2 make BuffValue return 0.4.
void BuffAdd(Character& c, const std::string& ID, double value) { c.buffs.emplace_back(ID, value); }

double BuffValue(const Character& c, const std::string& ID) {
  double sum = 0;
  for (const Buff& b : c.buffs)
    if (b.ID == ID) sum += b.value;
  return sum;
}

double BuffValue(const engine::KindInfo& kind, const std::string& ID) {
  double sum = 0;
  engine::GetWorld().Each(kind, [&](engine::Instance& inst) {
    if (inst.IsA<Character>()) sum += BuffValue(static_cast<const Character&>(inst), ID);
  });
  return sum;
}
