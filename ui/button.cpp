/*
 * Runs the circular buttons from creation to removal, and the activation path for UI elements.
 * Creation stores each button's offsets from the view, the end step eases its scale or shrinks it
 * away, and the draw pass places it again and paints its layers. ButtonActivated filters a press,
 * gives feedback, then hands over to a selection step, the element's own callback or the fixed ID
 * table. The parts meet in shared fields: activation sets bump, shake and iconRotate, which later
 * draws turn into motion, and hide starts the shrinking that ends in destruction.
 */
#include "ui/button.h"

#include <algorithm>
#include <cmath>

#include "characters/chat.h"
#include "frame/particles.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/sound.h"
#include "ui/button_table.h"
#include "frame/draw.h"
#include "ui/count_bubble.h"
#include "ui/input_loop.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kIcons("sprite_button_icons");
const gfx::SpriteHandle kDiscs("sprite_shop_item_bgs");
const gfx::SpriteHandle kRing("sprite_selected_circle");
const gfx::SpriteHandle kLock("sprite_lock");
const gfx::SpriteHandle kBubbles("sprite_ui_bubbles");
const gfx::SpriteHandle kTagBack("sprite_upgrade_bg");
const gfx::SpriteHandle kStockIcon("sprite_icon_stocks");
const gfx::SpriteHandle kTriangle("sprite_shop_item_triangle");
const gfx::SpriteHandle kChatBox("sprite_chat");
const gfx::SpriteHandle kHand("sprite_cursor_hand_point_1");
const gfx::SpriteHandle kClapper("sprite_ad_clapper");
const gfx::SpriteHandle kCloseDisc("sprite_ui_bgs_128");
const gfx::SpriteHandle kCloseMark("sprite_destination_mark");

constexpr gfx::Color kYellow = 0x00FFFF;
constexpr gfx::Color kGrey = 0x808080;
constexpr gfx::Color kGreen = 0x00AA88;  // #88AA00

// The shared wave value behind the pulsing effects; without a Misc object it is 0 and they stand
// still.
double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0;
}

// Zero or less gives 0 without asking the generator, so a button that is not shaking gets no
// offset.
int RandomUpTo(int n) { return n > 0 ? static_cast<int>(engine::Rng().IntRange(0, n)) : 0; }

// Button and ButtonEmpty inherit from both parameter types, so each passes itself twice.
void SetButtonDefaults(UiElement& e, ButtonFields& b) {
  e.groupDir = kGroupAny;
  e.focusable = !IsMobile();
  e.focused = e.locked = e.hide = false;
  e.active = true;
  e.group = 0;
  // ButtonActivated refuses presses until ShrinkAway has counted this down to 0, one per end step.
  e.ignore = 10;
  e.width = e.height = 128;
  e.depth = -99999;
  b.iconSet = kIcons;
  const gfx::ViewState& v = gfx::View();
  // Two offsets are kept, from the view's corner and from its centre, and Place picks one. They
  // are taken from the position at creation, so the button must be created where it should appear.
  b.xOff = e.x - v.viewX;
  b.yOff = e.y - v.viewY;
  b.cx = e.x - (v.viewX + v.viewW / 2);
  b.cy = e.y - (v.viewY + v.viewH / 2);
}

// A shrinking button's last frames; true once it is gone.
bool ShrinkAway(UiElement& e, bool burst) {
  if (e.ignore > 0) --e.ignore;
  if (!e.hide) {
    // Moves toward scaleMax by at most 0.1 a step and never overshoots: with a scaleMax of 1, 0.85
    // becomes 0.95 and then 1.
    e.scale += std::clamp(e.scaleMax - e.scale, -0.1, 0.1);
    return false;
  }
  // From a scale of 0.55 this takes five steps: 0.45, 0.35, 0.25, 0.15, then 0.05, which is under
  // the limit and destroys the element. The caller must not use the element after a true result.
  e.scale -= 0.1;
  if (e.scale >= 0.1) return false;
  if (burst) PartCircle("psFront", e.x, e.y, "pWhiteRectTiny", 8);
  engine::GetWorld().Destroy(&e);
  return true;
}

// Buttons in a menu row stand 208 apart: a longer caption shrinks to keep a gap to the next.
constexpr double kCaptionMaxWidth = 160;

void Caption(double x, double y, const std::string& text, double scale, gfx::Color color) {
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(color);
  const double width = gfx::TextWidth(text) * scale;
  // A text 250 wide at scale 0.8 would take 200, so the scale drops to 0.8 * 160 / 200 = 0.64 and
  // the text takes exactly 160.
  if (width > kCaptionMaxWidth) scale *= kCaptionMaxWidth / width;
  draw_stroked(x, y, text, scale);
  gfx::SetColor(gfx::kWhite);
}

// Picks a popup line's colour by its first character: plus is green, minus is red, anything else,
// an empty line included, takes the default pink. Without a Config all lines are white.
gfx::Color LineColor(const std::string& line) {
  const Config* c = GetConfig();
  if (!c) return gfx::kWhite;
  if (!line.empty() && line[0] == '+') return static_cast<gfx::Color>(c->colorGreen);
  if (!line.empty() && line[0] == '-') return static_cast<gfx::Color>(c->colorRed);
  return static_cast<gfx::Color>(c->colorDarkerPink);
}

}  // namespace

// ---------------------------------------------------------------- Button

void Button::OnCreate() {
  UiElement::OnCreate();
  SetButtonDefaults(*this, *this);
  sprite = kDiscs;
}

void Button::OnEndStep() {
  UiElement::OnEndStep();
  ShrinkAway(*this, true);
}

void Button::Place() {
  // A button with a custom position or a menu panel is placed by others, so its x and y stay
  // untouched.
  if (customPos || menu) return;
  const gfx::ViewState& v = gfx::View();
  if (engine::GetWorld().RoomName() == "RoomGame") {
    // The centre offset keeps its distance from the middle when the view is resized, the corner
    // offset from the left and top. A button created at x 600 in a view at 0 and 800 wide has cx
    // 200 and xOff 600; at a width of 1000 it stands at 700 here but at 600 in the other branch.
    x = v.viewX + v.viewW / 2 + cx;
    y = v.viewY + v.viewH / 2 + cy;
  } else if (hookedPos) {
    x = v.viewX + xOff;
    y = v.viewY + yOff;
  }
}

void Button::OnDrawEnd() {
  if (!InDrawPass()) return;
  Place();
  double drawAlpha = 1;
  if (!active) {
    drawAlpha = 0.7;
  } else if (toggler) {
    // Togglers show their on state through alpha. Clearing available also takes away the extra 0.2
    // of scale that a selected button gets below.
    drawAlpha = on ? onAlpha : offAlpha;
    available = false;
  }
  double dx = x, dy = y;
  if (shake > 0) {
    // The offset shrinks with the counter, so the shaking fades out, one count per draw.
    dx += RandomUpTo(shake);
    dy += RandomUpTo(shake);
    --shake;
  }
  // At scale 1, a selected button that is available draws at 1.3 and a selected toggler at 1.1,
  // before bump and bounce are added.
  const double s = scale + 0.2 * (selected && available) + 0.1 * selected + bump +
                   (bounce ? 0.05 * Sin01() : 0);
  const double before = gfx::GetAlpha();
  gfx::SetAlpha(drawAlpha);
  // Without a sprite the disc, icon, caption, lock and stock tag are all skipped, while the popup,
  // hand, clapper and count bubble below still draw.
  if (sprite != gfx::kNoSprite) {
    // ButtonActivated sets iconRotate to 360; at the default speed of 20 the icon makes one full
    // turn in 18 draws.
    if (iconRotate > 0) {
      iconRotate -= iconAngleSpd;
      iconAngle -= iconAngleSpd;
    }
    // Resets the angle on every draw without a running turn, so an iconAngle set from outside does
    // not last.
    if (iconRotate <= 0) iconRotate = iconAngle = 0;
    if (focused) gfx::DrawSpriteExt(kRing, 0, dx, dy, s, s, 0, gfx::kWhite, drawAlpha);
    if (drawOutline) gfx::DrawSpriteExt(kRing, 0, dx, dy, 0.6 * s, 0.6 * s, 0, gfx::kWhite, 0.3);
    if (bg != -1) gfx::DrawSpriteExt(kDiscs, bgIndex, dx, dy, s, s, 0, color, drawAlpha);
    if (icon != -1)
      gfx::DrawSpriteExt(iconSet, icon, dx, dy, 0.9 * s, 0.9 * s, iconAngle, iconBlend, drawAlpha);
    if (!popup && !text.empty())
      Caption(dx, dy + 90, text, selected ? 0.8 : 0.7, selected ? kYellow : gfx::kWhite);
    if (locked) {
      // The lock tilts left or right at random while the button shakes and stands upright once
      // shake is 0.
      const int tilt = RandomUpTo(shake) * 2 * (RandomUpTo(1) ? 1 : -1);
      gfx::DrawSpriteExt(kLock, 0, dx, dy - 6, 1, 1, tilt, gfx::kWhite, drawAlpha);
    }
    if (!bubble.empty()) {
      const double bx = dx - 48 * s, by = dy - 48 * s;
      gfx::DrawSpriteExt(kBubbles, 1, bx, by, s - 0.2, s - 0.2, 0, gfx::kWhite, drawAlpha);
      Caption(bx, by, bubble, s - 0.3, gfx::kWhite);
    }
    if (showStockBonus) {
      const double ty = dy - 100 * s;
      gfx::DrawSpriteExt(kTagBack, 0, dx, ty + 10, 0.75, -1, 0, gfx::kWhite, drawAlpha);
      std::string tag = "+";  // appended: GCC 12 misreads `"+" + string` at -O2
      tag += std::to_string(stockBonus);
      Caption(dx, ty, tag, 0.7, gfx::kWhite);
      const double tw = gfx::TextWidth(tag) * 0.7;
      gfx::DrawSpriteExt(kStockIcon, 0, dx + tw / 2 + 20, ty, 0.45, 0.45, 0, gfx::kWhite, drawAlpha);
    }
  }
  if (popup) {
    // Opens in steps of 0.1 per draw; nothing is drawn until the scale has passed 0.1.
    popupScale += std::clamp(1 - popupScale, -0.1, 0.1);
    if (popupScale > 0.1) {
      gfx::SetHAlign(gfx::HAlign::Center);
      gfx::SetVAlign(gfx::VAlign::Top);
      draw_stroked_ext(dx, dy + 40 * s, text, 0.8 * popupScale, 0, 32, 100);
      if (!strings.empty()) {
        const double top = dy + 96 * popupScale;
        std::string joined;
        for (const std::string& line : strings) joined += line;
        const double w = (gfx::TextWidth(joined) / 2 + 20) * popupScale + 28;
        const double h = 28.0 * static_cast<double>(strings.size()) * popupScale + 28;
        gfx::DrawSpriteExt(kTriangle, 0, dx, top, popupScale, popupScale, 0, gfx::kWhite, 1);
        gfx::DrawSpriteStretched(kChatBox, 0, dx - w / 2, top, w, h);
        for (std::size_t i = 0; i < strings.size(); ++i) {
          gfx::SetColor(LineColor(strings[i]));
          gfx::DrawTextExt(dx, top + 14 + 24.0 * static_cast<double>(i), strings[i], -1, -1,
                           0.5 * popupScale, 0.5 * popupScale);
        }
        gfx::SetColor(gfx::kWhite);
      }
      gfx::SetVAlign(gfx::VAlign::Middle);
    }
  }
  if (point)
    gfx::DrawSpriteExt(kHand, 0, dx, dy - 50 - std::fabs(10 * Sin01()), 1, 1, 180, gfx::kWhite, 1);
  if (adButton)
    gfx::DrawSpriteExt(kClapper, 0, dx + 40 * s, dy - 60 * s, 1, 1, -30, gfx::kWhite, drawAlpha);
  DrawBubble(*this, dx - 45 * s, dy - 45 * s);
  // Alpha is global drawing state, so the value found at the start is put back for whatever draws
  // next.
  gfx::SetAlpha(before);
}

void Button::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["on"] = on;
  out["icon"] = icon;
  out["text"] = text;
  out["bgIndex"] = bgIndex;
  out["ignore"] = ignore;
  out["value"] = value;
  out["showStockBonus"] = showStockBonus;
  out["stockBonus"] = stockBonus;
}

// ---------------------------------------------------------------- ButtonEmpty

void ButtonEmpty::OnCreate() {
  UiElement::OnCreate();
  SetButtonDefaults(*this, *this);
  visible = false;
}

void ButtonEmpty::OnEndStep() {
  UiElement::OnEndStep();
  ShrinkAway(*this, false);
}

// ---------------------------------------------------------------- CloseButton

void CloseButton::OnCreate() {
  // The base sets the general defaults first; the values below replace some of them, so the order
  // matters. The ID leads a press to the WidgetClose row of the button table.
  Button::OnCreate();
  ID = "btnWidgetClose";
  toggler = true;
  color = kGrey;
  group = 0;
  activateWith = 40;
  selectOnFocus = false;
  depth = -999999;
}

void CloseButton::OnDrawEnd() {
  if (!InDrawPass()) return;
  Place();
  if (selected || focused || hovered) {
    color = kGreen;
    // Only the target changes here; ShrinkAway moves the real scale toward it, so the highlight
    // grows and fades smoothly.
    scaleMax = 0.8 + std::fabs(0.1 * Sin01());
    markAngle = -90 + 2 * Sin01();
  } else {
    color = kGrey;
    scaleMax = 0.6;
    markAngle = -90;
  }
  const double s = scale + bump;
  gfx::DrawSpriteExt(kCloseDisc, 0, x, y, s, s, 0, color, 1);
  gfx::DrawSpriteExt(kCloseMark, 0, x, y, 1.2 * s, 1.2 * s, markAngle, gfx::kWhite, 1);
  if (!text.empty()) Caption(x, y + 90 * s, text, 0.7, gfx::kWhite);
}

// ---------------------------------------------------------------- activation

bool ButtonActivated(UiElement* e) {
  // The checks run from cheapest refusal to feedback: a hidden, invisible or still ignoring
  // element makes no sound and starts no input delay. A locked one clicks, bumps, buzzes and
  // shakes, and still returns false.
  if (!e || !e->Exists()) return false;
  Log("CLICK: " + e->ID);
  if (e->hide || !e->visible) return false;
  if (e->ignore > 0) return false;
  Log("ButtonActivated / " + e->ID);
  PlaySoundSingle("snd_click");
  auto* button = dynamic_cast<Button*>(e);
  if (button) button->point = false;
  e->bump = 0.2;
  UiInputDelay(10);
  if (e->locked) {
    PlaySound("snd_buzz", 0.3);
    e->shake = 10;
    if (e->lockedMsg) Chat(*e, *e->lockedMsg);
    return false;
  }
  // Two-press elements: the first press selects and runs onSelect, and a press while selected goes
  // on to the callback or the table. Selection is cleared on buttons of all groups, unlike the
  // selectable case below.
  if (e->selectBefore && !e->selected) {
    engine::GetWorld().Each<Button>([e](Button& b) {
      if (&b != e) b.selected = false;
    });
    e->selected = true;
    if (button) button->iconRotate = 360;
    if (e->onSelect) {
      // A copy for the same reason as with the callback below. The selection and the icon's turn
      // are set before it runs, because the element may be gone afterwards.
      const UiCallback run = e->onSelect;
      run(*e);
    }
    return true;
  }
  // An element with its own callback never reaches the selectable step or the table, so it has to
  // manage its selection itself.
  if (e->callback) {
    // The callback may destroy the element: run a copy.
    const UiCallback run = e->callback;
    run(*e);
    return true;
  }
  if (e->selectable) {
    engine::GetWorld().Each<Button>([e](Button& b) {
      if (b.group == e->group) b.selected = false;
    });
    e->selected = true;
  }
  // The result is not passed on: an ID without a row still counts as an activation.
  ButtonDispatch(*e);
  return true;
}

void ButtonsRemove() {
  // Collected first and destroyed afterwards, so the world is not changed while Each walks through
  // it.
  std::vector<Button*> all;
  engine::GetWorld().Each<Button>([&](Button& b) { all.push_back(&b); });
  for (Button* b : all) engine::GetWorld().Destroy(b);
}

void ButtonsSetOn(const std::string& id, bool on) {
  engine::GetWorld().Each<Button>([&](Button& b) {
    if (b.ID == id) b.on = on;
  });
}

Button* ButtonById(const std::string& id) {
  // Gives nullptr when no button matches. Each has no early exit here, so the check on found keeps
  // the first match.
  Button* found = nullptr;
  engine::GetWorld().Each<Button>([&](Button& b) {
    if (!found && b.ID == id) found = &b;
  });
  return found;
}
