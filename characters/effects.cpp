/*
 * Gives a character timed effects and runs them down. EffectAdd stores a record in the character's
 * list and makes its first change of look or speed; EffectsUpdate then counts each record's timer,
 * calls EffectApply once per tick, and calls EffectEnded and removes the record when its counter
 * runs out. The records hold only plain values, while their results live in shared fields of the
 * character such as eSpeedMod, particleAura and the blend colour. A dead character gets no new
 * effects and no ticks.
 */
#include "characters/effects.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "characters/character.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "frame/stats.h"
#include "engine/gfx/sprite_handle.h"

namespace gfx = engine::gfx;

namespace {
// Colours keep red in the lowest byte: kPoisonGreen is 0x00AA44, which gives red 44, green AA and
// blue 00.
constexpr int kWhite = 16777215;
constexpr int kSlowTint = 11175936;   // RGB 0088AA
constexpr int kSlowFlash = 14397967;  // RGB 0FB2DB
constexpr int kDarkGrey = 4210752;
constexpr int kPoisonGreen = 43588;  // RGB 44AA00
constexpr int kAuraLinger = 20;

gfx::SpriteId AuraSprite(bool heal) {
  static const gfx::SpriteHandle healSprite("sprite_part_heal");
  static const gfx::SpriteHandle skullSprite("sprite_part_skull");
  return heal ? healSprite : skullSprite;
}

// The fighting code's damage step is not part of this game: the hit comes off the health.
void EffectDamage(Character& c, double amount) { c.hp = std::max(0.0, c.hp - amount); }

template <typename T>
T Field(const engine::Json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // The type is tested before reading, so a saved string where a number belongs gives the fallback
  // instead of an exception.
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->template get<std::string>() : fallback;
  } else {
    return it->is_number() ? it->template get<T>() : fallback;
  }
}

}  // namespace

Effect EffectCreate(int id, int counter, double value) {
  Effect e;
  e.ID = id;
  e.counter = counter;
  e.value = value;
  if (id == kEffectPoison) {
    e.title = "POISON";
    e.color = kPoisonGreen;
  }
  return e;
}

engine::Json EffectToJson(const Effect& e) {
  engine::Json j = engine::Json::object();
  j["ID"] = e.ID;
  j["title"] = e.title;
  j["counter"] = e.counter;
  j["value"] = e.value;
  j["freq"] = e.freq;
  j["timer"] = e.timer;
  j["done"] = e.done;
  j["color"] = e.color;
  return j;
}

Effect EffectFromJson(const engine::Json& j) {
  Effect e;
  if (!j.is_object()) return e;
  e.ID = Field(j, "ID", e.ID);
  e.title = Field(j, "title", e.title);
  e.counter = Field(j, "counter", e.counter);
  e.value = Field(j, "value", e.value);
  e.freq = Field(j, "freq", e.freq);
  e.timer = Field(j, "timer", e.timer);
  e.done = Field(j, "done", e.done);
  e.color = Field(j, "color", e.color);
  return e;
}

bool EffectAdd(Character& c, int id, int counter, double value) {
  if (c.dead) return false;
  if (id < kEffectStop || id > kEffectSkull)
    engine::LogLine("EffectAdd: unknown effect " + std::to_string(id) + ", it only counts down");
  const Effect e = EffectCreate(id, counter, value);
  // Nothing looks for an earlier record of the same number, so two poisons tick side by side, each
  // with its own timer.
  c.effects.push_back(e);
  c.hasEffects = true;
  switch (id) {
    case kEffectStop:
      c.eSpeedMod = 0;
      break;
    case kEffectSlow:
      c.blendColor = kSlowTint;
      c.blendExpire = 60;
      EffectsRigFlash(c, kSlowFlash, 5, 7);
      // The factor is overwritten, not multiplied: a slow added after a stop leaves 0.3.
      c.eSpeedMod = 0.3;
      break;
    case kEffectDamage:
      // Only the flash starts now; the first damage comes with the first tick, 60 frames later by
      // default.
      EffectsRigFlash(c, kDarkGrey, 1, 90);
      break;
    case kEffectHeal:
      c.particleAura = AuraSprite(true);
      break;
    case kEffectPoison:
      EffectsRigFlash(c, e.color, 3, 8);
      break;
    case kEffectSkull:
      c.particleAura = AuraSprite(false);
      break;
    default:
      break;
  }
  return true;
}

void EffectApply(Character& c, const Effect& e) {
  if (c.dead) return;
  switch (e.ID) {
    case kEffectDamage:
      EffectDamage(c, e.value);
      EffectsRigFlash(c, kDarkGrey, 1, 90);
      PartCircle(engine::Rng().IntRange(0, 1) == 0 ? "psBack" : "psMid", c.x, c.y, "cloudParticle",
                 5);
      break;
    case kEffectHeal:
      // Only a player gains health here; another character just gets the aura. IsA is checked
      // because the static_cast would not test the kind itself.
      if (c.isPlayer && e.value > 0 && c.IsA<Player>())
        StatHpChange(static_cast<Player&>(c), e.value);
      c.particleAura = AuraSprite(true);
      break;
    case kEffectPoison:
      EffectDamage(c, e.value);
      EffectsRigFlash(c, e.color, 3, 8);
      break;
    default:
      break;
  }
}

void EffectEnded(Character& c, const Effect& e) {
  switch (e.ID) {
    case kEffectStop:
    case kEffectSlow:
      c.eSpeedMod = 1;
      break;
    case kEffectHeal:
    case kEffectSkull:
      c.particleAuraDur = kAuraLinger;
      break;
    default:
      break;
  }
}

void EffectsUpdate(Character& c) {
  if (c.dead) return;
  // Runs from the back so that erasing one record leaves the places of those still to be visited
  // unchanged.
  for (int i = static_cast<int>(c.effects.size()) - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    Effect& held = c.effects[at];
    if (held.timer > 0) --held.timer;
    if (held.timer > 0) continue;
    // With the default 60 frames and a counter of 3, ticks come at steps 60, 120 and 180; the
    // counter falls before the tick, so the third still acts and then ends the effect.
    held.timer = held.freq;
    --held.counter;
    // A copy: the tick may change the list.
    const Effect e = held;
    EffectApply(c, e);
    if (e.counter <= 0) {
      EffectEnded(c, e);
      c.effects.erase(c.effects.begin() + i);
    }
  }
  c.hasEffects = !c.effects.empty();
  // Counted after the loop, so a one-tick slow of 60 frames drops its 60-frame tint in the same
  // call that removes it.
  if (c.blendExpire > 0 && --c.blendExpire == 0) {
    // A resting tint goes back with the colour it rests on.
    if (!c.flashing && c.blend == static_cast<std::uint32_t>(c.blendColor))
      c.blend = static_cast<std::uint32_t>(kWhite);
    c.blendColor = kWhite;
  }
}

void EffectRemoveByID(Character& c, int id) {
  for (int i = static_cast<int>(c.effects.size()) - 1; i >= 0; --i) {
    const Effect e = c.effects[static_cast<std::size_t>(i)];
    if (e.ID != id) continue;
    EffectEnded(c, e);
    c.effects.erase(c.effects.begin() + i);
  }
  c.hasEffects = !c.effects.empty();
}

bool CharHasEffect(const Character& c, int id) {
  return std::any_of(c.effects.begin(), c.effects.end(),
                     [id](const Effect& e) { return e.ID == id; });
}

void EffectsClear(Character& c) {
  c.effects.clear();
  c.eSpeedMod = 1;
}
