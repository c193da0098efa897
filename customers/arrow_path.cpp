/*
 * Lays a row of arrows between two points and animates it. Lay works out the direction, the
 * shortened ends and the arrow count, and ArrowPathCreate places the arrows with staggered waits.
 * DrawArrowPath is also the clock: each call draws the arrows and then advances them by one frame,
 * so it must run once a frame. When the last arrow has shrunk away it clears visible, and Relay
 * starts the path afresh.
 */
#include "customers/arrow_path.h"

#include <cmath>

#include "engine/core/angle.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"

namespace {
using engine::kDegToRad;
constexpr double kZigZag = 15;  // degrees either side of the main direction
constexpr double kStepFrames = 20;

// Tenths and twentieths do not add up exactly in binary; an arrow a hair short of full or gone
// would stay a frame longer than its time.
double ReachSnapped(double value, double target, double amount) {
  const double next = reach(value, target, amount);
  // Ten additions of 0.1 give 0.9999999999999999, which would fail the full-size test in
  // DrawArrowPath.
  return std::abs(next - target) < 1e-9 ? target : next;
}
}  // namespace

PathArrow::PathArrow(double x, double y, double angle)
    : x(x), y(y), angle(angle), icon(engine::gfx::SpriteFind("sprite_arrow_trail_new")) {}

ArrowPath::ArrowPath(double xFrom, double yFrom, double xTo, double yTo) {
  Lay(xFrom, yFrom, xTo, yTo);
}

void ArrowPath::Relay(double xFrom, double yFrom, double xTo, double yTo) {
  // The list is moved out first because the reset below would replace it and lose its capacity.
  std::vector<PathArrow> room = std::move(arrows);
  *this = ArrowPath();
  arrows = std::move(room);
  Lay(xFrom, yFrom, xTo, yTo);
}

void ArrowPath::Lay(double xFrom, double yFrom, double xTo, double yTo) {
  dir = std::atan2(yFrom - yTo, xTo - xFrom) / kDegToRad;
  const double cx = std::cos(dir * kDegToRad), cy = -std::sin(dir * kDegToRad);
  xStart = xFrom + cx * kArrowPathStartStep;
  yStart = yFrom + cy * kArrowPathStartStep;
  xTarget = xTo - cx * kArrowPathEndGap;
  yTarget = yTo - cy * kArrowPathEndGap;
  // Signed: when the start has passed the end the path would point back at the chef.
  dist = (xTarget - xStart) * cx + (yTarget - yStart) * cy;
  // For a target 500 px away dist is 390 and count 2.9, so indices 0, 1 and 2 get arrows. Up to
  // 210 px away count is 0 or less and there are none.
  count = (dist - 100) / spacing;
  ArrowPathCreate(*this);
}

void ArrowPathCreate(ArrowPath& path) {
  path.arrows.clear();
  // The check keeps a negative count from being cast to an unsigned size.
  if (path.count > 0) path.arrows.reserve(static_cast<std::size_t>(std::ceil(path.count)));
  double x = path.xStart, y = path.yStart;
  for (int i = 0; i < path.count; ++i) {
    // Each arrow steps along its own tilted angle, so two neighbours cancel sideways: 25.9 px one
    // way, then 25.9 px back.
    const double angle = path.dir + (i % 2 == 0 ? -kZigZag : kZigZag);
    PathArrow a(x, y, angle);
    a.wait = static_cast<int>(kStepFrames) * i;
    path.arrows.push_back(a);
    x += std::cos(angle * kDegToRad) * path.spacing;
    y -= std::sin(angle * kDegToRad) * path.spacing;
  }
}

void DrawArrowPath(ArrowPath* path) {
  if (!path || !path->visible) return;
  const Misc* misc = GetMisc();
  const double wave = misc ? misc->sin01 : 0.0;
  bool allGone = true;
  for (PathArrow& a : path->arrows) {
    // Waiting arrows do not clear allGone. This holds because the next arrow starts after 20
    // frames, while the one before it is still showing.
    if (a.wait > 0) {
      --a.wait;
      continue;
    }
    if (a.scale > 0) {
      // The pulse goes into the drawn size only, so it cannot disturb the timing kept in a.scale.
      const double s = a.scale + 0.1 * wave;
      engine::gfx::DrawSpriteExt(a.icon, 0, a.x, a.y, s, s, a.angle, engine::gfx::kWhite, 1);
    }
    if (!a.hide) {
      a.scale = ReachSnapped(a.scale, a.scaleTarget, 0.1);
      // hideDelay is reached only at full size, so growing does not use it up.
      if (a.scale >= a.scaleTarget && --a.hideDelay <= 0) a.hide = true;
      allGone = false;
    } else {
      a.scale = ReachSnapped(a.scale, 0, 0.05);
      if (a.scale > 0) allGone = false;
    }
  }
  if (allGone) path->visible = false;
}

void ArrowPath::Dump(engine::Json& out) const {
  int shown = 0;
  for (const PathArrow& a : arrows) shown += a.wait == 0 && a.scale > 0 ? 1 : 0;
  out = engine::Json{{"visible", visible}, {"dir", dir},       {"dist", dist},
                     {"arrows", arrows.size()}, {"shown", shown}, {"xTarget", xTarget},
                     {"yTarget", yTarget}};
}
