#pragma once
// Timed status effects that tick once a second, kept on the character as records in its
// `effects` list. Nothing in the restaurant adds one.
#include <string>

#include "engine/io/json.h"

class Character;

// Effect numbers (`ID`); the records hold them.
inline constexpr int kEffectStop = 1;
inline constexpr int kEffectSlow = 2;    // with a tinted body
inline constexpr int kEffectDamage = 3;  // damage over time
inline constexpr int kEffectHeal = 4;
inline constexpr int kEffectPoison = 5;
inline constexpr int kEffectSkull = 6;   // a skull mark

struct Effect {
  int ID = 0;
  std::string title = "UNKNOWN";
  int counter = 1;   // ticks left
  double value = 1;  // amount a tick
  int freq = 60;     // frames between ticks
  int timer = 60;    // frames to the next tick
  bool done = false;
  int color = 255;  // of its damage and flash
};

Effect EffectCreate(int id, int counter = 1, double value = 1);
engine::Json EffectToJson(const Effect& e);
// Missing or mistyped fields keep their defaults.
Effect EffectFromJson(const engine::Json& j);

// Adds the effect and applies its start; false for a dead character, which gets nothing.
bool EffectAdd(Character& c, int id, int counter = 1, double value = 1);
// One tick of the effect; nothing for a dead character.
void EffectApply(Character& c, const Effect& e);
// What the effect undoes when it ends.
void EffectEnded(Character& c, const Effect& e);
// The per-step update for a character in view that carries effects.
void EffectsUpdate(Character& c);
// Ends and removes every effect of the number.
void EffectRemoveByID(Character& c, int id);
bool CharHasEffect(const Character& c, int id);
// Drops every effect at once without their endings; the speed factor goes back to 1.
void EffectsClear(Character& c);
