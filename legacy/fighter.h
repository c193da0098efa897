#pragma once
// The earlier fighting game's side-view step of a character: a speed easing toward its target,
// gravity after a jump, landing, knock-back sliding, hanging, riding on a host and a homing
// flight; around it the enemy's choice of its next state, the fight state of an attack, the
// reaction to an attack, the view tests and small set-up helpers.
#include <string>

class Character;

// AI states kept as numbers by the fighting code (idle and down are the character's own,
// characters/character.h).
constexpr int kStateEngage = 2;  // the default while a target exists
constexpr int kStateAttack = 3;  // taken for the attack intent
constexpr int kStateRest = 9;    // after casting an ice wall
constexpr int kStateDodge = 10;
// What the AI means to do next (`intent`).
constexpr int kIntentEngage = 2;  // close in, dodging a swing aimed at it
constexpr int kIntentAttack = 3;
// `movement`: the homing flight instead of walking and falling.
constexpr int kMovementHoming = 1;
// `CharEvent` codes.
constexpr int kCharEventAttack = 0;

void CharStep(Character& c);
void CharStateChoose(Character& c);
void FightingStateChange(Character& c, const std::string& state);
void CharEvent(Character& c, int event);
void CharCheckBounds(Character& c);
// Counts the characters in view into the camera's enemiesInView.
void CharsCheckBounds();
// Brings the character to a halt; true once it stands.
bool StopMoving(Character& c);
void BodyBoxSet(Character& c, double width, double height, double xOffset = 0,
                double yOffset = 0);
void SizeSetup(Character& c, double size, double scale, double weight);
void HeightSetup(Character& c, double heightFix, double baseFeetDist);
void WeaponClear(Character& c);
// The signed turn from one heading to another, in -180..180.
double AngleDifference(double from, double to);
// Degrees from the first point toward the second, in 0..360 (y grows downward).
double DirectionTo(double x1, double y1, double x2, double y2);
// An enemy casts a spell by its id.
void EnemySpellCast(Character& c, const std::string& spell);
