#pragma once
// The sprite rig: every character is drawn from separate part sprites (body, two eyes, two ears,
// a snout, two legs) with its outfit layers on top. Once a frame the character pass poses it
// (part angles, leg swing, rotation easing, spins) and works out where each part sits; the draw
// event then paints the parts and layers in one fixed order.
//
// Angles are degrees counterclockwise with y growing downward; the point at distance d along
// angle a from (x, y) is (x + d cos a, y - d sin a).
#include "engine/engine.h"
#include "engine/io/json.h"

class Character;

// ---- Set-up.

// Rig on, size 1, no outfit and no temporary face, the pig's part sprites (the body is also the
// collision shape), anchors worked out once. The face stays hidden until the outfit is applied.
void RigInit(Character& c);
// The default (pig) part sprites, then, for a kind record ({"body", "eye", "ear", "snout",
// "leg"}: sprite names or ids), that kind's. A null record keeps the defaults.
void RigSpritesReset(Character& c, const engine::Json& kind = engine::Json());

// ---- The per-frame pose.

// Part angles from the situation (mid-air rising or falling, standing, walking with or against
// the facing), the leg swing, then the rotation update and the anchor points.
void RigAlignBodyParts(Character& c);
// Scales from the facing, bump easing, sleep tilt, and exactly one of: knock-back spin, spin,
// easing toward targetAngle (5 degrees a frame, no wrap at 360).
void RigUpdateImageAngle(Character& c);
void RigSetTargetAngle(Character& c, double angle, bool atOnce = false);
// Drawn part angles and anchor points from the drawn position.
void RigCalcSpritetPositions(Character& c);
// One frame of a leg's swing: a triangle wave of legPos between about -1 and 1.
void RigMoveLeg(Character& c, int leg);
// A hop: lifts the logic position by |v| at once; a real one also counts as a jump.
void RigJump(Character& c, double v, double h, bool real = true);
// Starts a spin of that many degrees at `speed` degrees a frame, with a small hop at its end.
void RigRoll(Character& c, double degrees, double speed);

// ---- Queries of the earlier fighting game (nothing in the restaurant calls them).

bool RigIsFrozen(const Character& c);
bool RigOnGround(const Character& c);
// `target` is set, exists and is not dead.
bool RigHasValidTarget(const Character& c);
// The nearest live instance of the kind other than self, in view (out of view with
// targetOffScreen); the first found on a tie; nullptr when there is none.
engine::Instance* RigFindClosestValidTarget(const Character& self, const engine::KindInfo& kind);
engine::Instance* FindClosest(double x, double y, const engine::KindInfo& kind);

// ---- Drawing.

// Paints the parts and outfit layers, back to front, from this frame's pose.
void RigDraw(Character& c);
// Starts a flash of the colour (-1 hides the character instead), `times` coloured phases of about
// `frames` frames each; the colour shows at once.
void RigFlash(Character& c, int colour, int times, int frames);
// The flash that status effects and hits start: the same phases, the colour (-1 hides the
// character) at once. A count below 1 starts nothing.
void EffectsRigFlash(Character& c, int colour, int times, int frames);
// One frame of a running flash.
void RigFlashing(Character& c);

// ---- Drawing variants nothing in the restaurant uses.

// The figure as one plain sprite: the body is the sprite and the other parts are gone; the
// outfit is laid on again.
void RigSpriteReplace(Character& c, engine::gfx::SpriteId sprite);
// Sets the four outfit sprites directly (-1 for none); a wig sits under the face.
void RigDressUp(Character& c, engine::gfx::SpriteId hat = -1, engine::gfx::SpriteId pants = -1,
                engine::gfx::SpriteId neck = -1, engine::gfx::SpriteId glasses = -1);
// One pre-rendered sprite in place of the parts; false when there is none.
bool RigDrawBaked(Character& c);
// "<ID>-<body>-<hat>-<pants>-<neck>-<glasses>" by sprite name, "none" for a missing one.
void RigUpdateBakeryId(Character& c);
// A neutral standing figure and its anchor points.
void RigAlignBodyPartsForBake(Character& c);
// Up to four sprites unrotated at one point: the fourth first, then the second, first, third.
void RigDrawOutfit(double x, double y, engine::gfx::SpriteId s1, engine::gfx::SpriteId s2,
                   engine::gfx::SpriteId s3, engine::gfx::SpriteId s4, double scale = 1);
// One-sprite characters: slot 0 idle, slot 2 the second sprite, slot 1 the third.
void EnemySpriteSetup(Character& c, engine::gfx::SpriteId idle, engine::gfx::SpriteId second,
                      engine::gfx::SpriteId third);
void EnemySpriteAdd(Character& c, int slot, engine::gfx::SpriteId sprite);
void EnemySpriteSet(Character& c, int slot);
void EnemyDraw(Character& c);
double ImageAngleFromDirection(const Character& c, double direction);

// ---- State dump: the pose (image and body angle, lean, leg angles, spin left, hop speed).
void RigDumpFields(const Character& c, engine::Json& out);
