/*
 * Draws rounded panels with an optional centred title. FightPanelShow sets the corners and title
 * only after Create returns, so OnCreate cannot count on them.
 */
#include "legacy/fight_panel.h"

#include <vector>

#include "engine/gfx/draw.h"
#include "frame/draw.h"

namespace gfx = engine::gfx;

namespace {
constexpr long kFill = 0x1B304D;    // #4D301B, the outline brown
constexpr long kBorder = 0xA9D9F5;  // #F5D9A9, light beige
constexpr double kTitleBelowTop = 36;
constexpr double kPanelDepth = -900;  // under the pieces shown on it (they stand at -1000)
}  // namespace

void FightPanel::OnCreate() { depth = kPanelDepth; }

void FightPanel::OnDrawEnd() {
  DrawRoundedCorners(x1, y1, x2, y2, kFill, kBorder);
  // The text settings below are touched only when there is a title to draw.
  if (title.empty()) return;
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked((x1 + x2) / 2, y1 + kTitleBelowTop, title, 0.8);
}

void FightPanel::DumpFields(engine::Json& out) const {
  out["rect"] = {x1, y1, x2, y2};
  out["title"] = title;
}

FightPanel* FightPanelShow(double x1, double y1, double x2, double y2, const std::string& title) {
  // The instance stands at the panel's middle, but drawing uses the corners alone.
  auto* p = engine::GetWorld().Create<FightPanel>((x1 + x2) / 2, (y1 + y2) / 2);
  p->x1 = x1;
  p->y1 = y1;
  p->x2 = x2;
  p->y2 = y2;
  p->title = title;
  return p;
}

void FightPanelsClear() {
  engine::World& w = engine::GetWorld();
  std::vector<FightPanel*> all;
  // Collected first, so that nothing is destroyed while the world is being walked.
  w.Each<FightPanel>([&](FightPanel& p) { all.push_back(&p); });
  for (FightPanel* p : all) w.Destroy(p);
}
