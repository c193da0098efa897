#pragma once
// A full-width announcement band ("LEVEL UP!", "READY?", wave texts). It waits above the view
// until every older banner is gone, drops in, stays for its timer and slides back out.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"
#include "ui/banners.h"

class PopBanner : public engine::Instance {
  FD_KIND(PopBanner, engine::Instance)

 public:
  int type = kBannerLevelUp;
  int index = 0;           // queue number: waits for every banner with a lower one
  bool hold = true;        // waiting for its turn
  bool hide = false;       // leaving
  int timer = 120;         // frames shown once its turn came
  double yOffset = -512;   // band centre below the view's top
  double topOffset = 140;  // resting yOffset
  std::string text = "LEVEL UP";
  engine::gfx::Color textColor = engine::gfx::kBlack;
  engine::gfx::Color bgColor = engine::gfx::kWhite;
  std::string sfx;  // played when its turn comes; empty for none
  bool showWaves = false;
  int value1 = 0, value2 = 0;  // current wave (from 0) and the number of waves
  int draw = 1;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawGui() override;
  void DumpFields(engine::Json& out) const override;
};
