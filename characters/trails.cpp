/*
 * Keeps a history of positions, newest first, and turns it into a triangle strip with two vertices
 * per point, one on either side of the path. The draw_trail calls write the position into row 0,
 * draw, then shift the rows back, so each unfrozen call ages the history by one point. The grid
 * functions split this: trail_calculate shifts and records, draw_trail_ext only draws. WeaponTrail
 * records its head and computes the offsets that draw_trail_backup reads.
 */
#include "characters/trails.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angle.h"

namespace {

using engine::kDegToRad;
using Point = std::array<double, 3>;

// Degrees, counter-clockwise with the screen's y pointing down.
double Direction(const Point& a, const Point& b) {
  // The y difference is reversed because screen y grows downward: from (0, 0) to (0, 10) atan2
  // gives -90, returned as 270.
  const double d = std::atan2(a[1] - b[1], b[0] - a[0]) / kDegToRad;
  return d < 0 ? d + 360 : d;
}

// Row 0 takes the position; its d follows row 1's.
void RecordHead(std::vector<Point>& rows, double x, double y) {
  if (rows.empty()) rows.push_back({x, y, 0});
  rows[0][0] = x;
  rows[0][1] = y;
  // d grows toward the head, so a point keeps its d as it ages and the texture stays put along the
  // path.
  rows[0][2] = rows.size() >= 2 ? std::hypot(x - rows[1][0], y - rows[1][1]) + rows[1][2] : 0;
}

// Row i takes row i - 1 for i from min(rows, length) down to 1; the history grows by a row up
// to length + 1 rows.
void MoveOn(std::vector<Point>& rows, int length) {
  // With 1 row and length 9, top is 1 and a second row is added; with 10 rows top is 9, nothing
  // grows and the oldest row is overwritten.
  const int top = std::min(static_cast<int>(rows.size()), length);
  if (static_cast<int>(rows.size()) <= top) rows.resize(static_cast<std::size_t>(top) + 1);
  // Runs from the tail down so that each row is read before it is overwritten.
  for (int i = top; i >= 1; --i) rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i) - 1];
}

void DrawBand(TrailState& t, const std::vector<Point>& rows, int n, double width,
              engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim, double alpha) {
  // One point gives only two vertices, too few for a triangle.
  if (n < 2) return;
  engine::gfx::DrawTriangleStrip(TrailVertices(t, rows, n, width, color, slim, alpha), sprite);
}

void DrawTrail(TrailState& t, double x, double y, int length, double width,
               engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim, double alpha,
               bool frozen) {
  t.Frozen = frozen;
  RecordHead(t.ArrayTrail, x, y);
  // Each band point takes its direction from the row after it, so the last row is not a band
  // point. A new record draws on its third call at the earliest.
  const int n = std::min(static_cast<int>(t.ArrayTrail.size()) - 1, length);
  DrawBand(t, t.ArrayTrail, n, width, color, sprite, slim, alpha);
  if (!frozen) MoveOn(t.ArrayTrail, length);
}

}  // namespace

double TrailHalfWidth(int i, int n, double width, double slim) {
  // With width 58, slim 1 and n 9 this runs from about 25.8 at i 0 to 0 at i 8; slim 0 keeps 29
  // throughout.
  return width / 2 - static_cast<double>(i + 1) / n * width / 2 * slim;
}

double TrailAlpha(int i, int n, double alpha) {
  // For n 10 and alpha 1 this gives 2 at the head, 1 at i 5 and 0.2 at i 9; TrailVertices caps it
  // at 1, so the front half is solid.
  return static_cast<double>(n - i) / (n / 2.0) * alpha;
}

std::vector<engine::gfx::Vertex> TrailVertices(TrailState& t, const std::vector<Point>& pts, int n,
                                               double width, engine::gfx::Color color, double slim,
                                               double alpha) {
  std::vector<engine::gfx::Vertex> out;
  // pts must hold at least n + 1 points, since point i looks at point i + 1.
  if (n < 1) return out;
  out.reserve(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    const Point& p = pts[static_cast<std::size_t>(i)];
    const Point& q = pts[static_cast<std::size_t>(i) + 1];
    // Equal points have no direction, so the last one found is kept, even from an earlier call.
    if (p[0] != q[0] || p[1] != q[1]) t.lastDir = Direction(p, q);
    const double half = TrailHalfWidth(i, n, width, slim);
    const double a = (t.lastDir + 90) * kDegToRad;
    const double ox = half * std::cos(a), oy = -half * std::sin(a);
    const double op = std::min(1.0, TrailAlpha(i, n, alpha));
    // The texture runs along the path, repeating every Width px of travel, and across.
    const double u = p[2] / width;
    out.push_back({p[0] + ox, p[1] + oy, color, op, u, 0});
    out.push_back({p[0] - ox, p[1] - oy, color, op, u, 1});
  }
  return out;
}

void draw_trail(TrailState& t, double x, double y, int length, double width,
                engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim, double alpha,
                bool frozen) {
  DrawTrail(t, x, y, length, width, color, sprite, slim, alpha, frozen);
}

void draw_trail_old(TrailState& t, double x, double y, int length, double width,
                    engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim,
                    double alpha, bool frozen) {
  DrawTrail(t, x, y, length, width, color, sprite, slim, alpha, frozen);
}

void draw_trail_backup(TrailState& t, double x, double y, int length, double, engine::gfx::Color color,
                       engine::gfx::SpriteId, double, double, bool frozen) {
  t.Frozen = frozen;
  RecordHead(t.ArrayTrail, x, y);
  // The offsets may have been computed for a history of another length, so the shortest list sets
  // the limit.
  const int n = std::min({t.Min, static_cast<int>(t.XX.size()), static_cast<int>(t.YY.size()),
                          static_cast<int>(t.ArrayTrail.size())});
  if (n >= 2) {
    std::vector<engine::gfx::Vertex> v;
    v.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
      const Point& p = t.ArrayTrail[static_cast<std::size_t>(i)];
      const double ox = t.XX[static_cast<std::size_t>(i)], oy = t.YY[static_cast<std::size_t>(i)];
      v.push_back({p[0] + ox, p[1] + oy, color, 1, 0, 0});
      v.push_back({p[0] - ox, p[1] - oy, color, 1, 0, 1});
    }
    engine::gfx::DrawTriangleStrip(v);
  }
  if (!frozen) MoveOn(t.ArrayTrail, length);
}

void trail_init(TrailState& t) { t.GridTrail.emplace(); }
void trail_init_old(TrailState& t) { trail_init(t); }
void trail_destroy(TrailState& t) { t.GridTrail.reset(); }
void trail_destroy_old(TrailState& t) { trail_destroy(t); }

void trail_calculate(TrailState& t, double x, double y, int length) {
  if (!t.GridTrail) t.GridTrail.emplace();
  std::vector<Point>& g = *t.GridTrail;
  if (g.empty()) g.push_back({x, y, 0});
  const int w = static_cast<int>(g.size());
  if (w <= length) g.push_back({0, 0, 0});
  // Shifts before recording, the reverse of draw_trail. The first call with a length above 0
  // leaves two equal points, both with d 0.
  for (int i = std::min(w, length); i >= 1; --i)
    g[static_cast<std::size_t>(i)] = g[static_cast<std::size_t>(i) - 1];
  g[0] = {x, y, w > 1 ? std::hypot(x - g[1][0], y - g[1][1]) + g[1][2] : 0};
}

void draw_trail_ext(TrailState& t, double width, engine::gfx::Color color,
                    engine::gfx::SpriteId sprite, double slim, double alpha) {
  if (!t.GridTrail || t.GridTrail->size() < 2) return;
  const int n = static_cast<int>(t.GridTrail->size()) - 1;
  DrawBand(t, *t.GridTrail, n, width, color, sprite, slim, alpha);
}

void WeaponTrail::OnCreate() { depth = -9999; }

void WeaponTrail::OnEndStep() {
  if (frozen) return;
  // Counts only while endTracking is set. From 5, the fifth step clears track before the follow
  // below, so x and y stay where the fourth step put them.
  if (endTracking && trackEnd > 0 && --trackEnd == 0) track = {};
  if (const engine::Instance* owner = track.Get()) {
    x = owner->x;
    y = owner->y;
  }
  // Rewrites row 0 only; moving the rows back is left to the draw functions, which may record the
  // same head again without changing it.
  RecordHead(trail.ArrayTrail, x, y);
  trail.Height = static_cast<int>(trail.ArrayTrail.size());
  trail.Min = std::min(trail.Height - 1, maxPoints);
  // A negative maxPoints makes Min negative, so the size is held at 0.
  trail.XX.assign(static_cast<std::size_t>(std::max(trail.Min, 0)), 0);
  trail.YY.assign(trail.XX.size(), 0);
  for (int i = 0; i < trail.Min; ++i) {
    const Point& p = trail.ArrayTrail[static_cast<std::size_t>(i)];
    const Point& q = trail.ArrayTrail[static_cast<std::size_t>(i) + 1];
    if (p[0] != q[0] || p[1] != q[1]) trail.lastDir = Direction(p, q);
    const double half = TrailHalfWidth(i, trail.Min, width, slim ? 1 : 0);
    const double a = (trail.lastDir + 90) * kDegToRad;
    trail.XX[static_cast<std::size_t>(i)] = half * std::cos(a);
    trail.YY[static_cast<std::size_t>(i)] = -half * std::sin(a);
  }
}

void WeaponTrail::DumpFields(engine::Json& out) const {
  out["points"] = trail.ArrayTrail.size();
  out["endTracking"] = endTracking;
}
