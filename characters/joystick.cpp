#include "characters/joystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "frame/ui_hooks.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/core/angle.h"

namespace {

constexpr engine::gfx::Color kOffCanvasTint = 11131381;  // light beige
constexpr engine::gfx::Color kLeftStickColor = 65535;    // yellow
constexpr engine::gfx::Color kRightStickColor = 65280;   // green

struct StickSprites {
  engine::gfx::SpriteHandle stick{"sprite_joystick"};
  engine::gfx::SpriteHandle hand{"sprite_cursor_hand_point_1"};
};

const StickSprites& Sprites() {
  static const StickSprites s;
  return s;
}

// Screen directions: 0 right, 90 up (GUI y grows downward).
using engine::PointDirection;

int Sign(double v) { return (v > 0) - (v < 0); }

}  // namespace

void Joystick::OnCreate() {
  optional = !IsTouchDevice();
  scale = optional ? 0.8 : 1;
  radius = 80 * scale;
  const engine::gfx::ViewState& v = engine::gfx::View();
  x = v.guiW * 0.5;
  y = v.guiH * 0.8;
  alpha = -1;  // fades in
  depth = -9999;
}

void Joystick::OnStep() {
  const double halfGui = engine::gfx::View().guiW * 0.5;
  // A press on a HUD button or an interface element is theirs, not the stick's.
  const Camera* cam = GetCamera();
  const bool firstTaken = (cam && cam->uiHovered) || UiHovered();
  for (int d = 0; d < kJoystickPointers; ++d) {
    if (!engine::input::PointerPressed(d) || (d == 0 && firstTaken)) continue;
    leftTheCanvas = false;
    const double px = engine::input::PointerGuiX(d), py = engine::input::PointerGuiY(d);
    if (!std::isfinite(px) || !std::isfinite(py)) continue;  // the chef would walk to NaN
    if (isCoop) {
      // Only this player's half; a later finger on it in the same frame wins.
      if (Sign(px - halfGui) != playerSide) continue;
      device = d;
      x = px;
      y = py;
    } else {
      device = d;
      x = px;
      y = py;
      break;
    }
  }

  if (device >= 0 && engine::input::PointerDown(device)) {
    touching = true;
    neverTouched = false;
    double tx = engine::input::PointerGuiX(device), ty = engine::input::PointerGuiY(device);
    if (!std::isfinite(tx) || !std::isfinite(ty)) {
      tx = x;
      ty = y;
    }
    touchDistance = std::min(std::hypot(tx - x, ty - y), radius);
    dir = PointDirection(x, y, tx, ty);
    touchRatio = radius > 0 ? touchDistance / radius : 0;
    normaldir = dir;
    // The centre stays put: a finger past the rim keeps the knob on the rim.
    const double kx = engine::LengthDirX(touchDistance, dir);
    const double ky = engine::LengthDirY(touchDistance, dir);
    joyx += (kx - joyx) * 0.4;
    joyy += (ky - joyy) * 0.4;
    if (touchRatio > 0.5) {
      ++totalTouchTime;
      if (!learned && totalTouchTime > 30) {
        learned = true;
        if (LevelControl* lc = GetLevelControl()) lc->learnedTheControls = true;
      }
    }
  } else {
    device = -1;
    touching = false;
    // The chef glides on for a few frames after the finger lifts.
    touchRatio = std::max(0.0, touchRatio - 0.1);
    joyx += (0 - joyx) * 0.5;
    joyy += (0 - joyy) * 0.5;
  }

  if (touching) {
    if (alpha < 0.5) alpha += 0.1;
  } else if (!optional && !learned) {
    if (alpha < 0.9) alpha += 0.1;
  } else if (alpha > 0) {
    alpha -= 0.05;
  }
}

void Joystick::OnDrawGui() {
  // A pop-up draws in the world's pass, under this layer: the stick would cover its buttons.
  if (!GameRunning() || UiPopupShown()) return;
  const Misc* misc = GetMisc();
  double s = scale;
  xWiggle = 0;
  if (!touching && !optional) {
    s = scale + 0.05 * (misc ? misc->sin01abs : 0.0);
    xWiggle = 20 * (misc ? misc->sin01 : 0.0);
  }
  const engine::gfx::Color tint = leftTheCanvas ? kOffCanvasTint
                                  : color >= 0  ? static_cast<engine::gfx::Color>(color)
                                                : engine::gfx::kWhite;
  const StickSprites& spr = Sprites();
  const double a = std::max(0.0, alpha);
  // An optional stick faded out leaves nothing over the map.
  if (optional && a <= 0) return;
  if (optional) ++shownFrames;
  // The stick is large and drawn every frame: its tint and fade are baked into its art once
  // (a handful of fade steps), as a modulated copy costs far more.
  engine::gfx::DrawSpriteExt(engine::gfx::SpriteBaked(spr.stick, tint, a * 0.5), 0, x, y, s, s, 0,
                             engine::gfx::kWhite, 1);
  engine::gfx::DrawSpriteExt(engine::gfx::SpriteBaked(spr.stick, tint, a), 1, x + joyx + xWiggle,
                             y + joyy, s, s, 0, engine::gfx::kWhite, 1);
  if (!isCoop && !optional && !learned && neverTouched)
    engine::gfx::DrawSpriteExt(spr.hand, 0, x + joyx + 2 * xWiggle, y + 10, 1.2, 1.2, 0,
                               engine::gfx::kWhite, a);
}

void Joystick::DumpFields(engine::Json& out) const {
  out["playerIndex"] = playerIndex;
  out["device"] = device;
  out["touching"] = touching;
  out["touchRatio"] = touchRatio;
  out["normaldir"] = normaldir;
  out["optional"] = optional;
  if (optional) out["shownFrames"] = shownFrames;
  if (isCoop) out["playerSide"] = playerSide;
  if (learned) out["learned"] = true;
}

bool JoystickTouchedFor(int playerIndex) {
  bool touched = false;
  engine::GetWorld().Each<Joystick>([&](Joystick& j) {
    if (j.touching && j.playerIndex == playerIndex) touched = true;
  });
  return touched;
}

Joystick* JoystickCreate(Player& chef) {
  auto* stick = InstanceCreate<Joystick>(chef.x, chef.y);
  if (!stick) return nullptr;
  chef.joystick = stick;
  chef.joyControls = true;
  chef.joyOptional = stick->optional;
  stick->playerIndex = chef.index;
  const Game* g = GetGame();
  stick->isCoop = g && g->isCoop && IsTouchDevice();
  const engine::gfx::ViewState& v = engine::gfx::View();
  if (stick->isCoop) {
    // Two players on one screen have nothing to learn alone: the interface's hints show at once.
    if (LevelControl* lc = GetLevelControl()) lc->learnedTheControls = true;
    stick->playerSide = chef.index == 0 ? -1 : 1;
    stick->x = v.guiW * 0.5 + v.guiW * 0.25 * stick->playerSide;
    stick->color = static_cast<int>(stick->playerSide > 0 ? kRightStickColor : kLeftStickColor);
  } else {
    stick->x = v.guiW * 0.5;
  }
  stick->y = v.guiH * 0.8;
  return stick;
}

void JoystickDestroyFor(Player& chef) {
  if (Joystick* old = chef.joystick.Get()) InstanceRemove(old);
  chef.joystick.Reset();
}

void JoystickDestroyAll() {
  std::vector<engine::Instance*> all;
  engine::GetWorld().Each<Joystick>([&](Joystick& j) { all.push_back(&j); });
  for (engine::Instance* j : all) InstanceRemove(j);
}
