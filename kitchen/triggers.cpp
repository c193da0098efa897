/*
 * Tracks which characters stand in which trigger areas and fires the callbacks.
 * CharProcessInteractions adds a character to the triggers whose area it is in; Prepare drops
 * those who left, counts the valid ones and moves the areas with their owner; Finalize runs the
 * cooldowns down and calls the callbacks. Finalize reads the counts that Prepare makes, so Prepare
 * has to come first. Trigger lists are reached through an accessor registered per kind; an object
 * with none in its lineage is passed over.
 */
#include "kitchen/triggers.h"

#include <algorithm>
#include <string>

#include "characters/character.h"
#include "engine/core/log.h"
#include "frame/game.h"
#include "kitchen/bag.h"
#include "kitchen/station.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/zones.h"

// Both cooldown fields start at `first`, so the first firing has its own delay. Add replaces the
// callback when the owner is a zone.
ProximityTrigger::ProximityTrigger(double r, int first, double xo, double yo)
    : Trigger(kTriggerJoinable) {
  shape = kShapeCircle;
  radius = r;
  xOff = xo;
  yOff = yo;
  cooldownFirst = first;
  cooldown = first;
  callback = &StationTriggerActivated;
}

RectTrigger::RectTrigger(double w, double h, int first, double xo, double yo)
    : Trigger(kTriggerJoinable) {
  shape = kShapeRect;
  width = w;
  height = h;
  xOff = xo;
  yOff = yo;
  cooldownFirst = first;
  cooldown = first;
  callback = &StationTriggerActivated;
}

namespace trigger_detail {
namespace {

// Indexed by kind id: how to reach the triggers of an instance of that kind. Filled lazily
// from the lineage, so children of a registered kind find their parent's entry.
struct OwnerKinds {
  std::vector<OwnerAccess> registered;
  std::vector<OwnerAccess> resolved;
  // Tells a kind not looked up yet from one looked up without success, since both have a null
  // entry in resolved.
  std::vector<char> isResolved;
};
OwnerKinds& Kinds() {
  static OwnerKinds k;
  return k;
}

OwnerAccess AccessFor(const engine::KindInfo& kind) {
  OwnerKinds& k = Kinds();
  const auto id = static_cast<std::size_t>(kind.id);
  if (id < k.isResolved.size() && k.isResolved[id]) return k.resolved[id];
  if (id >= k.isResolved.size()) {
    k.isResolved.resize(id + 1, 0);
    k.resolved.resize(id + 1, nullptr);
  }
  OwnerAccess found = nullptr;
  // The first registered kind in lineage order wins; a search that finds none is remembered too.
  for (int anc : kind.lineage) {
    const auto a = static_cast<std::size_t>(anc);
    if (a < k.registered.size() && k.registered[a]) {
      found = k.registered[a];
      break;
    }
  }
  k.resolved[id] = found;
  k.isResolved[id] = 1;
  return found;
}

void PlaceTrigger(Trigger& t, const GameObject& holder) {
  t.x = holder.x + t.xOff;
  t.y = holder.y + t.yOff;
  // Example: 300 by 250 at offset (0, -60) from a holder at (1000, 500) gives left 850, right
  // 1150, top 315 and bottom 565.
  if (t.shape == kShapeRect) {
    t.left = t.x - t.width / 2;
    t.right = t.x + t.width / 2;
    t.top = t.y - t.height / 2;
    t.bottom = t.y + t.height / 2;
  }
}

bool Listed(const TriggerList& list, const Trigger* t) {
  for (const auto& p : list)
    if (p.get() == t) return true;
  return false;
}

bool HasGoal(const Character& c) { return c.hasGoal && c.goal.has_value(); }

// An input zone feeds the station in its `owner`; zones keep their type number in `type`.
bool IsInputZone(const GameObject& owner) {
  static const engine::KindInfo* zoneKind = nullptr;
  if (!zoneKind) zoneKind = engine::KindByName("Zone");
  // The kind is tested first because `type` holds other numbers elsewhere, such as a character's
  // type.
  if (!zoneKind || !owner.IsA(*zoneKind)) return false;
  return owner.type == kZoneInput;
}

}  // namespace

void RegisterOwnerKind(const engine::KindInfo& kind, OwnerAccess access) {
  OwnerKinds& k = Kinds();
  const auto id = static_cast<std::size_t>(kind.id);
  // Registering the same accessor again leaves the lookup cache alone, so InteractiveKind can do
  // it on every call.
  if (id < k.registered.size() && k.registered[id] == access) return;
  if (id >= k.registered.size()) k.registered.resize(id + 1, nullptr);
  k.registered[id] = access;
  // A new entry may change what children resolve to.
  std::fill(k.isResolved.begin(), k.isResolved.end(), 0);
}

Trigger& Add(OwnerSide o, std::shared_ptr<Trigger> trigger, int role,
             std::span<const int> charTypes) {
  if (!trigger) {
    engine::LogLine("StationAddTrigger: no trigger given; an idle one was added");
    trigger = std::make_shared<Trigger>();
  }
  trigger->owner = engine::Ref<GameObject>(o.self);
  trigger->type = role;
  trigger->charTypes.assign(charTypes.begin(), charTypes.end());  // a reused record keeps its room
  static const engine::KindInfo* zoneKind = nullptr;
  if (!zoneKind) zoneKind = engine::KindByName("Zone");
  // Overwrites a callback set beforehand, so a zone trigger with one of its own must get it
  // through the returned reference.
  if (zoneKind && o.self->IsA(*zoneKind)) trigger->callback = &ZoneTriggerActivated;
  // Placed at once, so a character joining before the first prepare pass tests the real area.
  PlaceTrigger(*trigger, *o.self);
  o.triggers->push_back(std::move(trigger));
  *o.triggerCount = static_cast<int>(o.triggers->size());
  return *o.triggers->back();
}

bool Remove(OwnerSide o, const Trigger* trigger) {
  TriggerList& list = *o.triggers;
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i].get() == trigger) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      *o.triggerCount = static_cast<int>(list.size());
      return true;
    }
  }
  return false;
}

Trigger* Find(OwnerSide o, int role, int kind) {
  for (const auto& t : *o.triggers)
    if (t && t->type == role && t->trigger == kind) return t.get();
  return nullptr;
}

void Clear(OwnerSide o) {
  o.triggers->clear();
  *o.triggerCount = 0;
}

void ValidateAll(Trigger& t, GameObject& holder) {
  t.playerInside = false;
  t.hasValidsInside = false;
  t.hasValidPlayers = false;
  t.validCount = 0;
  // Runs backwards so that erasing an entry does not skip another.
  for (std::size_t i = t.chars.size(); i-- > 0;) {
    Character* c = t.chars[i].Get();
    const bool leaves = !c || !CharIsCollidingWithTrigger(*c, t) ||
                        (c->onlyGoalCheck && !GoalMatchesThisTrigger(*c, t));
    if (leaves) {
      t.chars.erase(t.chars.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A character that fails the requirements stays in chars but is left out of validCount, so it
    // can become valid later without joining again.
    TriggerValidateCharRequirements(t, *c, holder);
  }
  t.charCount = static_cast<int>(t.chars.size());
  t.hasValidsInside = t.validCount > 0;
  t.hasCharsInside = t.charCount > 0;
}

void Prepare(OwnerSide o) {
  bool playerInside = false, validPlayerInside = false;
  for (const auto& tp : *o.triggers) {
    if (!tp) continue;
    Trigger& t = *tp;
    t.active = false;
    // Characters are tested against the area as last placed, the one they joined by; PlaceTrigger
    // then moves it for the joins to come.
    ValidateAll(t, *o.self);
    playerInside = playerInside || t.playerInside;
    validPlayerInside = validPlayerInside || t.hasValidPlayers;
    PlaceTrigger(t, *o.self);
  }
  if (o.playerInside) *o.playerInside = playerInside;
  if (o.validPlayerInside) *o.validPlayerInside = validPlayerInside;
}

bool Finalize(OwnerSide o) {
  // A paused game fires nothing (no coins, no purchase, no serving); the triggers keep their
  // counts for when it runs again.
  if (GamePaused()) return false;
  // The owner may be removed by a callback (a zone bought): its memory lasts the frame, but
  // once it is gone nothing more fires for it.
  const engine::Ref<GameObject> self(o.self);
  TriggerList& list = *o.triggers;
  bool counted = false;
  for (std::size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) {  // callbacks removed triggers above us
      // The loop's own decrement then lands on the last remaining trigger.
      i = list.size();
      continue;
    }
    std::shared_ptr<Trigger> keep = list[i];  // alive even if a callback drops it
    if (!keep) continue;
    Trigger& t = *keep;
    t.active = !t.isWaiting && t.hasValidsInside;
    if (!t.active) {
      // The start delay keeps the fired mark: a single trigger made under a standing chef
      // (marked fired by its spawner) then waits for the chef to leave and come back.
      if (t.isWaiting) {
        if (--t.wait <= 0) t.isWaiting = false;
      } else {
        t.wasTriggered = false;
      }
      t.cooldown = t.cooldownFirst;
      continue;
    }
    // Stays quiet until a pass finds no valid character inside, which clears wasTriggered above.
    if (t.singleTrigger && t.wasTriggered) {
      t.cooldown = t.cooldownFirst;
      continue;
    }
    // With a cooldownMax of 0 the trigger fires once and then stops here until an inactive pass
    // restores cooldownFirst.
    if (t.cooldown <= 0) continue;
    counted = true;
    // A cooldownFirst of 10 fires on the tenth active pass, and then every cooldownMax passes
    // while the trigger stays active.
    if (--t.cooldown > 0) continue;
    t.wasTriggered = true;
    // Where to go on: the trigger below this one, wherever the callbacks leave it.
    const Trigger* next = i > 0 ? list[i - 1].get() : nullptr;
    // The size is read anew each turn because a callback may change chars.
    for (std::size_t k = 0; k < t.chars.size(); ++k) {
      // A removed owner or trigger fires no more in this pass.
      if (!self || !Listed(list, &t)) break;
      Character* c = t.chars[k].Get();
      if (c && t.callback) t.callback(*o.self, *c, t);
    }
    t.cooldown = t.cooldownMax;
    if (!self) return counted;
    if (!next) break;
    if (i - 1 < list.size() && list[i - 1].get() == next) continue;
    auto it = std::find_if(list.begin(), list.end(),
                           [next](const std::shared_ptr<Trigger>& p) { return p.get() == next; });
    // One above the wanted index, as the loop decrements first. Example: in A, B, C the callback
    // of C removes A; B moves from 1 to 0, i becomes 1 and B is visited next.
    i = it != list.end() ? static_cast<std::size_t>(it - list.begin()) + 1
                         : std::min(i, list.size());
  }
  return counted;
}

}  // namespace trigger_detail

const engine::KindInfo& InteractiveKind() {
  // Without this entry AccessFor finds no trigger list for a plain Interactive, and its triggers
  // are passed over.
  trigger_detail::RegisterOwner<Interactive>();
  return Interactive::StaticKind();
}

int CharTypeOf(const GameObject& chr) { return chr.type.NumberOr(kCharNone); }

bool CharIsAlreadyInTrigger(const Character& chr, const Trigger& trigger) {
  for (const auto& r : trigger.chars)
    if (r.Get() == &chr) return true;
  return false;
}

bool CharIsCollidingWithTrigger(const Character& chr, const Trigger& t) {
  const int type = CharTypeOf(chr);
  // A character of an unlisted type counts as outside wherever it stands.
  if (std::find(t.charTypes.begin(), t.charTypes.end(), type) == t.charTypes.end()) return false;
  if (t.shape == kShapeRect)
    return chr.x >= t.left && chr.x <= t.right && chr.y >= t.top && chr.y <= t.bottom;
  const double dx = chr.x - t.x, dy = chr.y - t.y;
  // The edge counts as inside: with radius 100, dx 60 and dy 80 give 10000 against 10000.
  return dx * dx + dy * dy <= t.radius * t.radius;
}

bool GoalMatchesThisTrigger(const Character& chr, const Trigger& trigger) {
  // The test for a station keeps an empty goal from matching an empty owner.
  return trigger_detail::HasGoal(chr) && chr.goal->station && chr.goal->station == trigger.owner;
}

bool TriggerValidateCharRequirements(Trigger& t, Character& chr, GameObject& owner) {
  // Set before the requirements: playerInside means presence, hasValidPlayers that the player also
  // passed them.
  if (chr.isPlayer) t.playerInside = true;
  if (t.standingOnly && chr.mSpeed > 0.5) return false;
  if (trigger_detail::IsInputZone(owner)) {
    const GameObject* station = nullptr;
    if (engine::Instance* s = owner.owner.Get(); s && s->IsA<GameObject>())
      station = static_cast<const GameObject*>(s);
    // An input zone counts a character only if it carries something the zone's station takes;
    // without a station nobody counts.
    if (!station || !PlayerHasItemForStation(chr, *station)) return false;
  }
  ++t.validCount;
  if (chr.isPlayer) t.hasValidPlayers = true;
  return true;
}

void InteractiveTriggerUpdate(GameObject& owner, Trigger& t, Character& chr) {
  if (t.trigger != kTriggerJoinable) return;
  const bool already = CharIsAlreadyInTrigger(chr, t);
  // A character already listed is not tested again here; ValidateAll decides when it leaves.
  if (!already && !CharIsCollidingWithTrigger(chr, t)) return;
  if (chr.pointOfInterest == &owner) chr.pointOfInterest.Reset();
  if (!already) {
    t.chars.emplace_back(&chr);
    t.charCount = static_cast<int>(t.chars.size());
  }
}

void InteractiveTriggersUpdate(const engine::KindInfo& kind, Character& chr, bool inViewOnly) {
  const bool hasGoal = trigger_detail::HasGoal(chr);
  engine::Instance* goalStation = hasGoal ? chr.goal->station.Get() : nullptr;
  engine::GetWorld().Each(kind, [&](engine::Instance& inst) {
    if (!inst.IsA<GameObject>()) return;
    auto& owner = static_cast<GameObject&>(inst);
    if (inViewOnly && !owner.inView) return;
    // With a goal station, only that station and objects owned by it, such as its zones, are
    // looked at.
    if (goalStation && &owner != goalStation && owner.owner.Get() != goalStation) return;
    trigger_detail::OwnerAccess access = trigger_detail::AccessFor(inst.Kind());
    if (!access) return;
    TriggerList& list = *access(owner).triggers;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]) InteractiveTriggerUpdate(owner, *list[i], chr);
  });
}

void CharProcessInteractions(Character& chr, const engine::KindInfo& kind, bool inViewOnly) {
  // A character bound to its goal joins nothing while it has none, since ValidateAll would drop it
  // again.
  if (chr.onlyGoalCheck && !trigger_detail::HasGoal(chr)) return;
  InteractiveTriggersUpdate(kind, chr, inViewOnly);
}

void TriggersDump(const TriggerList& triggers, Json& out) {
  Json list = Json::array();
  for (const auto& t : triggers) {
    if (!t) continue;
    list.push_back({{"role", t->type},
                    {"shape", t->shape},
                    {"charCount", t->charCount},
                    {"active", t->active}});
  }
  // Replaces an earlier "triggers" entry and leaves the other keys of out alone.
  out["triggers"] = std::move(list);
}
