#pragma once
// The earlier game's mine explosion: a burst that grows, holds and turns to rising smoke, and
// sets off a ring of smaller bursts round it, generation after generation.
#include "engine/engine.h"
#include "engine/io/json.h"

class Boom : public engine::Instance {
  FD_KIND(Boom, engine::Instance)

 public:
  int mDelay = 1;  // frames before it shows and starts to grow
  double startScale = 0.5, maxScale = 1.7, scale = 0.5;
  int lifeSpan = 20;  // frames at full size before the smoke
  int maxChildren = 5, maxGens = 3, gen = 0;
  double minRadius = 64;  // half the sprite's width: the ring of its children
  int cloudIn = 5;        // frames to its puff of cloud
  int age = 0;
  bool smoking = false;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

// A burst of `generations` generations whose first ring has `children` bursts (none in
// performance mode); a camera shake for more than one generation, and the bang at the gain.
Boom* MakeBoom(double x, double y, int generations, int children, double gain = 0.2);
