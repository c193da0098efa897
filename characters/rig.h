#pragma once
// The sprite rig, as the character base and the knock-back need it until the rig is built:
// its set-up, the per-frame pose, the rotation update (which is where knock-back spins turn)
// and its drawing.
class Character;

// rig on, size 1, no outfit, the pig's part sprites (the body is also the collision shape).
void RigInit(Character& c);
// The per-frame pose; ends with the rotation update.
void RigAlignBodyParts(Character& c);
// Scales from the facing, bump easing, sleep tilt, and exactly one of: knock-back spin, spin,
// easing toward targetAngle.
void RigUpdateImageAngle(Character& c);
void RigSetTargetAngle(Character& c, double angle, bool atOnce = false);
// One frame of a running flash.
void RigFlashing(Character& c);
void RigDraw(Character& c);
