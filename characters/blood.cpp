/*
 * Splats sit in the ground layer's bloods vector, oldest first: BloodSplat appends, BloodUpdate
 * ages and erases, and DrawBlood reads from the newest end. The hide flag splits a splat's life
 * into growing and holding, then shrinking. Switching drawBlood off stops adding and drawing,
 * while BloodUpdate still ages what is there.
 */
#include "characters/blood.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "frame/release.h"
#include "kitchen/shadows.h"
#include "engine/gfx/sprite_handle.h"

namespace gfx = engine::gfx;

namespace {
constexpr double kGone = 1e-9;  // sums of 0.1 steps never land on 0 exactly

gfx::SpriteId SplatSprite() {
  static const gfx::SpriteHandle sprite("sprite_part_blood_splatter");
  return sprite;
}
}  // namespace

Blood::Blood(double x_, double y_, int life_) : x(x_), y(y_), life(life_) {
  scaleTarget = 1.6 + 0.2 * static_cast<double>(engine::Rng().IntRange(0, 4));
  index = static_cast<int>(engine::Rng().IntRange(0, 5));
}

void BloodSplat(double x, double y) {
  Shadows* s = GetShadows();
  if (!s || !s->drawBlood) return;
  const int life = (Mobile() ? 60 : 120) + 6 * static_cast<int>(engine::Rng().IntRange(0, 10));
  s->bloods.emplace_back(x, y, life);
}

void BloodUpdate(Shadows& s) {
  s.bloodCount = static_cast<int>(s.bloods.size());
  // Walks backwards because erasing index i shifts only the later entries, which were already
  // handled.
  for (int i = s.bloodCount - 1; i >= 0; --i) {
    Blood& b = s.bloods[static_cast<std::size_t>(i)];
    if (!b.hide) {
      // A splat out of view skips the rest of its life and starts shrinking.
      if (!b.inView) {
        b.hide = true;
      } else if (!b.scaled) {
        // The last step may overshoot: from 0.1 towards 1.6 it takes eight steps and ends near
        // 1.7.
        b.scale += 0.2;
        if (b.scale >= b.scaleTarget) b.scaled = true;
      } else if (--b.life <= 0) {
        b.hide = true;
      }
    } else if (b.scale > kGone) {
      b.scale = std::max(0.0, b.scale - 0.1);
    } else {
      b.inView = false;
      s.bloods.erase(s.bloods.begin() + i);
      --s.bloodCount;
    }
  }
}

void DrawBlood(Shadows& s) {
  if (!s.drawBlood) return;
  const gfx::SpriteId spr = SplatSprite();
  int drawn = 0;
  for (auto it = s.bloods.rbegin(); it != s.bloods.rend() && drawn < s.drawBloodMax; ++it) {
    // Skipped before counting, so hidden splats use up none of drawBloodMax.
    if (!it->inView) continue;
    gfx::DrawSpriteExt(spr, it->index, it->x, it->y, it->scale, it->scale, 0, gfx::kWhite, 1);
    ++drawn;
  }
}
