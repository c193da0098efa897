#pragma once
// Ribbon trails: a textured band laid along an instance's recent positions, wide and opaque at
// the head, tapering and fading toward the tail. The history is the owner's own (a trail
// record it keeps), newest point first, each point x, y and d, the path length so far.
#include <array>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"

struct TrailState {
  std::vector<std::array<double, 3>> ArrayTrail;
  // Grid of 3 rows (x, y, d), one column per point; none until trail_init.
  std::optional<std::vector<std::array<double, 3>>> GridTrail;
  bool Frozen = false;
  double lastDir = 0;  // the band direction where two points coincide
  // Offsets computed before drawing (WeaponTrail).
  std::vector<double> XX, YY;
  int Min = 0, Height = 0;
};

// The band's half-width and opacity at point i of n band points.
double TrailHalfWidth(int i, int n, double width, double slim);
double TrailAlpha(int i, int n, double alpha);
// The band's vertices along points 0..n-1 of the history (two a point); keeps lastDir.
std::vector<engine::gfx::Vertex> TrailVertices(TrailState& t,
                                               const std::vector<std::array<double, 3>>& pts,
                                               int n, double width, engine::gfx::Color color,
                                               double slim, double alpha);

// Records (x, y), draws the ribbon and moves the history on (unless frozen).
void draw_trail(TrailState& t, double x, double y, int length, double width,
                engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim, double alpha,
                bool frozen);
void draw_trail_old(TrailState& t, double x, double y, int length, double width,
                    engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim,
                    double alpha, bool frozen);
// From the owner's precomputed offsets XX, YY (Min points), untextured and opaque.
void draw_trail_backup(TrailState& t, double x, double y, int length, double width,
                       engine::gfx::Color color, engine::gfx::SpriteId sprite, double slim,
                       double alpha, bool frozen);
void trail_init(TrailState& t);
void trail_init_old(TrailState& t);
void trail_destroy(TrailState& t);
void trail_destroy_old(TrailState& t);
void trail_calculate(TrailState& t, double x, double y, int length);
void draw_trail_ext(TrailState& t, double width, engine::gfx::Color color,
                    engine::gfx::SpriteId sprite, double slim, double alpha);

class WeaponTrail : public engine::Instance {
  FD_KIND(WeaponTrail, engine::Instance)

 public:
  engine::Ref<engine::Instance> track;
  int maxPoints = 9, expire = 10, trackEnd = 5;
  bool endTracking = false;
  double width = 58;
  engine::gfx::Color color = engine::gfx::kWhite;
  bool slim = true;
  double rad = 128;
  bool frozen = false;
  TrailState trail;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void DumpFields(engine::Json& out) const override;
};
