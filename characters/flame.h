#pragma once
// A small flame decoration: it grows in to a random size, burns for its life and shrinks away.
// Nothing in the restaurant makes one.
#include "engine/engine.h"
#include "engine/io/json.h"

class Flame : public engine::Instance {
  FD_KIND(Flame, engine::Instance)

 public:
  double scale = 0.2;     // current size
  double scaleMax = 0.9;  // size it grows to
  int life = 9999;        // frames it burns at full size
  int bdir = 1;           // facing, mirrors the sprite
  bool scaled = false;    // grown in
  bool hide = false;      // shrinking away

  void OnCreate() override;
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};
