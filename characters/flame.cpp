/*
 * Runs a flame through growing, burning and shrinking, with size and speed drawn at random;
 * OnEndStep moves it from stage to stage by the scaled and hide flags.
 */
#include "characters/flame.h"

#include <algorithm>
#include <vector>

#include "engine/gfx/sprite_info.h"

namespace {
constexpr double kGrow = 0.1;
constexpr double kNear = 1e-9;  // sums of 0.1 steps miss their targets by a hair
}  // namespace

void Flame::OnCreate() {
  static const std::vector<double> kScales{0.2, 0.3, 0.4};
  static const std::vector<double> kScaleMaxes{0.9, 1, 0.8};
  static const std::vector<double> kSpeeds{0.2, 0.25, 0.3};
  engine::Random& rng = engine::Rng();
  sprite = engine::gfx::SpriteFind("sprite_flame");
  scale = rng.Choose(kScales);
  scaleMax = rng.Choose(kScaleMaxes);
  imageSpeed = rng.Choose(kSpeeds);
  imageIndex = static_cast<double>(rng.IntRange(0, std::max(0, FrameCount() - 1)));
  depth = -10000 - y + 50;
  xscale = scale * bdir;
  yscale = scale;
}

void Flame::OnEndStep() {
  if (!scaled) {
    xscale = scale * bdir;
    yscale = scale;
  }
  if (!hide) {
    --life;
    if (!scaled) {
      // From 0.2 towards 0.9 this takes seven steps; life already runs down meanwhile.
      scale = std::min(scale + kGrow, scaleMax);
      if (scale >= scaleMax - kNear) scaled = true;
    }
    if (life <= 0) hide = true;
  } else {
    // Clearing scaled lets the top of the step copy the shrinking scale to the sprite again.
    scaled = false;
    scale -= kGrow;
    if (scale <= kNear) engine::GetWorld().Destroy(this);
  }
}

void Flame::DumpFields(engine::Json& out) const {
  out["scale"] = scale;
  out["life"] = life;
  out["hide"] = hide;
}
