#pragma once
// Blood splat decals of the earlier fighting game, kept by the ground layer. A splat grows in,
// stays a while at full size, then shrinks away. Nothing in the restaurant adds one.
class Shadows;

struct Blood {
  double x = 0, y = 0;
  int life = 120;  // frames at full size
  bool scaled = false;
  double scale = 0.1;
  double scaleTarget = 1.6;  // 1.6 to 2.4, drawn at random
  int index = 0;             // frame 0..5 of the splat sprite, drawn at random
  bool hide = false, flip = false, draw = true, inView = true;

  Blood() = default;
  Blood(double x, double y, int life = 120);
};

// A splat at the point, unless blood is switched off (performance mode). It stays 60 frames
// on phones and 120 elsewhere, plus 0 to 60 in steps of 6.
void BloodSplat(double x = 0, double y = 0);
// One frame of every splat on the ground layer: grow, count down, shrink, drop.
void BloodUpdate(Shadows& s);
// The newest splats in view, at most drawBloodMax of them.
void DrawBlood(Shadows& s);
