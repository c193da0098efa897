/*
 * Draws a one-line message band and runs its whole life from the draw event: OnDrawEnd counts the
 * time down, eases the offset, fades the band and at last destroys it. The show functions go
 * through InfoBarHideAll first, so a new text pushes the old one out while a repeated one finds
 * its bar again. Time passes only in drawing, so a bar that is not drawn does not age.
 */
#include "ui/info_bar.h"

#include <algorithm>
#include <vector>

#include "engine/gfx/view.h"
#include "frame/game.h"
#include "frame/release.h"

namespace {
constexpr double kIconGap = 64;  // the text starts this far right of an icon
}

void InfoBar::OnCreate() {
  depth = -99999999;
  imageIndex = 0;
  imageSpeed = 0;
  angle = 0;
}

void InfoBar::OnDrawEnd() {
  namespace gfx = engine::gfx;
  // The phone build shows no band, however the bar was made.
  if (IsMobile()) {
    engine::GetWorld().Destroy(this);
    return;
  }
  const double th = gfx::TextHeight(text.empty() ? " " : text);
  const double hh = th + 2 * padd;
  if (!hide) {
    if (--time <= 0) hide = true;
    offset += (0 - offset) * 0.1;
  } else {
    alpha -= 0.02;
    // The offset aims at twice the height but the bar goes at 1.5 times, because easing never
    // quite reaches its goal. With hh 70 it aims at 140 and ends past 105, which takes 28 draws
    // from offset 0.
    offset += (2 * hh - offset) * 0.05;
    if (offset > 1.5 * hh) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  const gfx::ViewState& v = gfx::View();
  const double bottom = v.viewY + v.viewH + offset;
  const double top = bottom - hh;
  const gfx::Color oldColor = gfx::GetColor();
  const double oldAlpha = gfx::GetAlpha();
  gfx::SetColor(bgColor);
  gfx::SetAlpha(std::max(0.0, alpha - 0.3));
  gfx::DrawRect(v.viewX, top, v.viewX + v.viewW, bottom, false);
  // The column is centred in the view: with width 0.5 and a view 1280 wide it is 640 wide and
  // starts 320 from the left.
  const double columnW = width * v.viewW;
  double left = v.viewX + (v.viewW - columnW) / 2;
  const double middle = (top + bottom) / 2;
  if (icon != gfx::kNoSprite) {
    gfx::DrawSpriteExt(icon, imageIndex, left, middle, iconScale, iconScale, angle, gfx::kWhite,
                       std::max(0.0, alpha));
    left += kIconGap;
  }
  gfx::SetColor(txtColor);
  gfx::SetAlpha(std::max(0.0, alpha));
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::DrawTextExt(left, middle, text, -1, -1, textScale, textScale);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(oldColor);
  gfx::SetAlpha(oldAlpha);
}

void InfoBar::DumpFields(engine::Json& out) const {
  out["text"] = text;
  out["time"] = time;
  out["hide"] = hide;
  out["offset"] = offset;
  out["alpha"] = alpha;
}

InfoBar* InfoBarHideAll(const std::string& text) {
  std::vector<InfoBar*> bars;
  engine::GetWorld().Each<InfoBar>([&](InfoBar& bar) { bars.push_back(&bar); });
  for (InfoBar* bar : bars) {
    if (!bar->hide && bar->text == text) return bar;
    // Bars already leaving are pushed back again too, so the older a text is, the deeper it lies.
    bar->depth += 1;
    bar->hide = true;
  }
  return nullptr;
}

void InfoBarShow(const std::string& text, int frames) {
  if (IsMobile() || InfoBarHideAll(text)) return;
  InfoBar* bar = engine::GetWorld().Create<InfoBar>(0, 0);
  bar->text = text;
  bar->time = frames;
}

InfoBar* InfoBarShowWithIcon(const std::string& text, engine::gfx::SpriteId icon, double frame,
                             double angle, int frames) {
  if (IsMobile() || !GameState("gameRunning")) return nullptr;
  InfoBar* showing = InfoBarHideAll(text);
  if (showing) {
    // Only the time is renewed; the bar keeps the icon and angle it was made with.
    showing->time = frames;
    return showing;
  }
  InfoBar* bar = engine::GetWorld().Create<InfoBar>(0, 0);
  bar->text = text;
  bar->icon = icon;
  // OnCreate zeroes imageIndex and angle, so both are set after creation.
  bar->imageIndex = frame;
  bar->angle = angle;
  bar->time = frames;
  return nullptr;
}

void InfoBarShowMsg(const engine::Json& msg, int frames) {
  // Anything but an object is dropped, strings and arrays included.
  if (msg.is_null() || (msg.is_number() && msg.get<double>() == 0) || !msg.is_object()) return;
  const std::string text = engine::JsonString(msg, "text", "");
  const engine::Json* sprite = engine::JsonFind(msg, "sprite");
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  if (sprite && sprite->is_string()) icon = engine::gfx::SpriteFind(sprite->get<std::string>());
  InfoBarShowWithIcon(text, icon, engine::JsonNumber(msg, "icon", 0),
                      engine::JsonNumber(msg, "angle", 0), frames);
}

void InfobarVisible() {}
