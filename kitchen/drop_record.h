#pragma once
// A loot record of the earlier fighting game: a coin or experience lying on the ground layer,
// which holds the list. The kitchen never drops any; the fighting code does (legacy/drops.h).
#include <string>

#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"

struct DropRecord {
  std::string ID = "coin";  // "coin" or "xp"
  int value = 1;
  double x = 0, y = 0;
  double angle = 0;
  double scale = 0, scaleTarget = 1;
  bool hide = false, picked = false, active = true;
  double pickDist = 0;
  engine::Ref<engine::Instance> picker;
  double speed = 0;
  int timeout = 1800;
  engine::gfx::SpriteHandle sprite;
  std::string sfx;
};
