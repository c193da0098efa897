#pragma once
// A dark band that rises from the bottom of the view with one line of text (and maybe an icon),
// stays a while and sinks away. One text at a time: a new text sends the others away. The phone
// build shows none.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"

class InfoBar : public engine::Instance {
  FD_KIND(InfoBar, engine::Instance)

 public:
  std::string text;
  int time = 180;
  double padd = 20;
  double textScale = 0.7;
  double width = 0.5;
  engine::gfx::Color bgColor = engine::gfx::kBlack;
  engine::gfx::Color txtColor = engine::gfx::kWhite;
  bool hide = false;
  double offset = 128;
  // The band is drawn 0.3 less opaque than the text.
  double iconScale = 1;
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;

  void OnCreate() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// Sends away every bar before the first one that shows this text and is not leaving; that bar
// is returned (the ones after it are left alone). nullptr when none matched.
InfoBar* InfoBarHideAll(const std::string& text);
// A bar with the text unless one already shows it (that one keeps its time).
void InfoBarShow(const std::string& text, int frames = 120);
// Only while the game runs: a bar with an icon, or the showing one restarted from `frames`.
// Returns the bar that already showed the text, else nullptr.
InfoBar* InfoBarShowWithIcon(const std::string& text, engine::gfx::SpriteId icon, double frame,
                             double angle, int frames);
// A message record ({text, sprite, icon, angle}); nothing for null or 0.
void InfoBarShowMsg(const engine::Json& msg, int frames = 15);
void InfobarVisible();
