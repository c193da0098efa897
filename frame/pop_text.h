#pragma once
// Floating texts: a text that swells in, holds and shrinks away, rising from a point in the
// world or sliding in at the view's top or bottom.
#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"

class PopDmgText : public engine::Instance {
  FD_KIND(PopDmgText, engine::Instance)

 public:
  std::string txt = "0";
  double scale = 0.4, scaleMax = 0.8;
  int mDelay = 20;
  double spd = 6;
  bool pop = true;
  engine::gfx::Color color = engine::gfx::kWhite;
  engine::gfx::Color strokeColor = 0;
  bool showOnTop = false, center = false, stick = false;
  double sticky = 128;
  double basex = 0, offx = 0, offy = 256, topPopOff = 256;
  double angleWiggle = 0;
  bool hide = false;
  // Set by callers; the text itself does not read them.
  double value = 0, dropCoins = 0;
  std::string subTitle;
  int wave = -1, waveMax = 0;
  bool showWaves = false, rune = false, stroked = false;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;

  // Texts come and go all through play: a new one is built in the storage of one that is gone.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
};

// What the caller sets on a new text.
struct PopTextStyle {
  std::string text = "0";
  double value = 0, dropCoins = 0;
  int hold = 20;
  double scale = 0.4, scaleTarget = 0.8;
  engine::gfx::Color color = engine::gfx::kWhite;
  int depthStep = 0;  // steps drawn behind the default depth
};

PopDmgText* PopDmgTextCreate(double x, double y, const PopTextStyle& style);
// Every floating text starts to leave.
void HidePopups();
