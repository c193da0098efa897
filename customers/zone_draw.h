#pragma once
// The floor zones, all drawn in one pass by the ground layer (and again by select mode over its
// backdrop). A zone's look tells the player what standing in it does: faint is a preview,
// pulsing blue is the current task's target, gold has a chef in it, green is working.
#include "engine/gfx/draw.h"

class Zone;

// The plate of one zone this frame.
struct ZonePlateLook {
  engine::gfx::Color tint = engine::gfx::kWhite;
  double alpha = 0.5;
  double scale = 1;        // (scale + bgBonusScale) * scaleMod
  double bonusTarget = 0;  // what bgBonusScale eases toward
};

// pulse is Misc's sin01abs.
ZonePlateLook ZonePlateLookFor(const Zone& zone, double pulse);

// Draws every zone whose canDraw is set and gives each its bgBonusScaleTarget.
void DrawZones();
