#include "characters/sleep.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "characters/character.h"
#include "characters/knockback.h"
#include "customers/minion.h"
#include "frame/sound.h"
#include "kitchen/bag.h"
#include "kitchen/triggers.h"

namespace {
// Who wakes a sleeper: built with the program, not at the first sleep.
const std::vector<int> kChefs{kCharChef};

// The one wake trigger of a sleeper, if it has one.
const std::shared_ptr<Trigger>* WakeTrigger(Character& c) {
  for (const auto& t : c.triggers)
    if (t && t->callback == &WakeUpTriggerActivated) return &t;
  return nullptr;
}

// A worker sleeps again and again: the record of its last wake trigger is refilled, with the
// room its lists had, when nothing else holds it any more.
std::shared_ptr<Trigger> NewWakeTrigger(Character& c) {
  static const ProximityTrigger kFresh(120, 10, 0, 20);
  if (c.IsA<Minion>()) {
    std::shared_ptr<Trigger>& kept = static_cast<Minion&>(c).wakeTrigger;
    if (kept && kept.use_count() == 1) {
      *kept = kFresh;
      return std::move(kept);
    }
  }
  return std::make_shared<ProximityTrigger>(kFresh);
}
}  // namespace

void CharSleep(Character& c) {
  if (c.sleeping) return;
  c.sleeping = true;
  c.altitudeBase = -20;  // lying down
  c.finalShadowSize = 2;
  KnockbackChar(c, 0, 0, 5);
  if (WakeTrigger(c)) return;  // never a second wake trigger
  Trigger& t = StationAddTrigger(c, NewWakeTrigger(c), kRoleEnter, kChefs);
  t.limit = 1;
  t.callback = &WakeUpTriggerActivated;
}

void CharWakeUp(Character& c) {
  if (!c.sleeping) return;
  c.sleeping = false;
  c.altitude = c.altitudeBase = 0;
  c.finalShadowSize = 1;
  // Whoever wakes it, the wake trigger goes, so none rings stale for the next chef.
  if (const std::shared_ptr<Trigger>* t = WakeTrigger(c)) {
    std::shared_ptr<Trigger> held = *t;
    StationRemoveTrigger(c, held.get());
    if (c.IsA<Minion>()) static_cast<Minion&>(c).wakeTrigger = std::move(held);
  }
  if (c.IsA<Minion>()) {
    Minion& m = static_cast<Minion&>(c);
    m.energy = m.energyMax;
    KnockbackChar(c, 0, 0, 6, 1);
  } else {
    KnockbackChar(c, 0, 0, 10, 1);
  }
}

void CharEnergyDrain(Character& c, int amount) {
  if (!c.IsA<Minion>()) return;
  Minion& m = static_cast<Minion&>(c);
  m.energy = std::max(m.energy - amount, 0);
  if (!m.sleeping && m.energy == 0 && engine::Rng().IntRange(0, 1) == 0)
    m.sleepIn = 120 + 60 * static_cast<int>(engine::Rng().IntRange(0, 3));
}

void WakeUpTriggerActivated(GameObject& sleeper, Character& chr, Trigger& trigger) {
  if (!sleeper.IsA<Minion>()) return;
  Minion& m = static_cast<Minion&>(sleeper);
  if (!m.isHired) return;  // a hiring zone's candidate sleeps until it is bought
  PlaySound("snd_ring", 0.3);
  CharWakeUp(m);
  StationRemoveTrigger(m, &trigger);  // already gone if the wake took it
  CharTakeSpecialItem(chr, "clock", 90);
}
