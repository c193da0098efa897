// The camera's events that drive the HUD: its creation lays the HUD out, the begin step lays out
// the HUD's clickables (the input loop gives them their presses) before the zoom eases, the end
// step places the view and then steps the HUD, the GUI pass draws it under the opening curtain,
// and the dump carries it.
#include "frame/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/game.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/tiles.h"
#include "frame/clocks.h"
#include "ui/hud.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/main_menu.h"

namespace {

constexpr double kZoomStep = 0.2;
constexpr double kPlayerZoomMin = -0.4, kPlayerZoomMax = 0.6;
constexpr double kZoomEase = 0.03;
constexpr double kTrackEase = 0.15;
constexpr engine::gfx::Color kCurtainColor = 13876319;  // RGB 95, 188, 211

// Whole steps of 0.2, so many notches never drift off the ends.
double SnapZoom(double z) {
  return std::clamp(std::round(z / kZoomStep) * kZoomStep, kPlayerZoomMin, kPlayerZoomMax);
}

// The HUD's counters and buttons belong to the restaurant; the main menu has its own.
bool InMainRoom() { return engine::GetWorld().RoomName() == "RoomMain"; }

engine::gfx::SpriteId CurtainRect() {
  static const engine::gfx::SpriteHandle sprite("sprite_rect_32");
  return sprite;
}

}  // namespace

void Camera::OnCreate() {
  // The view is placed after every object has moved, the tracker included.
  engine::SetKindEventOrder(StaticKind(), engine::Event::EndStep, 1);
  persistent = true;
  depth = 999;  // the floor tiles, behind every placed object
  bgTile = engine::gfx::SpriteFind("sprite_fg_test");
  pauseCorner = IsTouchDevice();
  engine::gfx::SetWorldView(0, 0, 1280, 720);
  GuiReset();
}

void Camera::OnBeginStep() {
  if (!InMainRoom()) GuiUpdateClickables(*this);
  // Wheel down zooms out.
  if (const int wheel = engine::input::WheelDelta(); wheel != 0)
    playerZoom = SnapZoom(playerZoom - kZoomStep * wheel);
  // Menus, the shop and select mode ignore the player's offset without losing it.
  const double target = IsGameContext() ? zoomTo + playerZoom : zoomTo;
  // Before this frame's zoom change: the cache holds what was shown last frame.
  CameraUpdate(*this);
  if (zoom != target) {
    zoom += (target - zoom) * kZoomEase;
    if (std::fabs(target - zoom) < 0.001) zoom = target;
    ScaleUpdate();
  }
  trackTop = gameTop + trackPaddHeight;
  trackkBottom = gameBottom - trackPaddHeight;
  trackLeft = gameLeft + trackPaddWidth;
  trackRight = gameRight - trackPaddWidth;
}

void Camera::OnEndStep() {
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double viewW = v.viewW, viewH = v.viewH;
  if (engine::GetWorld().RoomName() == "RoomGame") {
    if (const engine::Instance* t = track.Get()) {
      const double wantLeft = t->x - viewW * 0.5;
      top = t->y - viewH * 0.5;
      // Only across: the tracker already moves smoothly up and down.
      left = snap ? wantLeft : left + (wantLeft - left) * kTrackEase;
    } else {
      left = x;
      top = y;
    }
    x = left;
    y = top;
  } else if (const auto* marker = dynamic_cast<const MainScreenUI*>(track.Get())) {
    // The main menu frames its marker, the chef standing there, with the marker's offsets; with
    // the wardrobe sheet open the chef stands beside it, as in the restaurant.
    const bool sheet = WidgetGetCurrent() != nullptr, portrait = IsPortrait();
    const double wantX = sheet && !portrait ? 0.25 * viewW : 0;
    const double wantY = sheet && portrait ? 0.2 * viewH : 0;
    menuShiftX += (wantX - menuShiftX) * 0.2;
    menuShiftY += (wantY - menuShiftY) * 0.2;
    left = marker->x + marker->cameraFixX + menuShiftX - viewW * 0.5;
    top = marker->y + marker->cameraFixY + menuShiftY - viewH * 0.5;
    x = left;
    y = top;
  }
  double ox = 0, oy = 0;
  if (shake > 0) {
    --shake;
    if (shake > 0) {
      // Right and down only.
      ox = std::floor(engine::Rng().Real(shake * 0.5)) * shakeHor * 0.7;
      oy = std::floor(engine::Rng().Real(shake * 0.5)) * shakeVert * 0.7;
    }
  } else {
    shake = 0;
  }
  engine::gfx::SetWorldView(left + ox, top + oy, viewW, viewH);
  gameRunning = GameRunning();
  snap = false;
  GuiUpdate(*this);
  GuiAnimate(*this);
  TilesUpdate(*this);
}

void Camera::OnDrawGui() {
  if (!InMainRoom()) DrawGui(Hud());
  // The curtain opens the restaurant; the other rooms start without it.
  if (!isTrans || engine::GetWorld().RoomName() != "RoomGame") return;
  transRatio = reach(transRatio, 0, 0.02);
  const engine::gfx::ViewState& v = engine::gfx::View();
  const engine::gfx::SpriteId rect = CurtainRect();
  const double xs = v.guiW * 0.6 * transRatio / 32, ys = v.guiH / 32;
  if (transRatio > 0) {
    engine::gfx::DrawSpriteExt(rect, 0, 0, 0, xs, ys, 0, kCurtainColor, 1);
    engine::gfx::DrawSpriteExt(rect, 0, v.guiW, 0, -xs, ys, 0, kCurtainColor, 1);
  } else {
    isTrans = false;  // plays once per run
  }
}

// After every other GUI draw: a player notice is not hidden under a pointer or a stick.
void Camera::OnDrawGuiEnd() { DrawGuiNotice(Hud()); }

void Camera::DumpFields(engine::Json& out) const {
  out["view"] = {vLeft, vTop, vRight, vBottom};
  out["zoom"] = zoom;
  out["zoomTo"] = zoomTo;
  out["playerZoom"] = playerZoom;
  out["track"] = track.Id();
  out["shake"] = shake;
  out["game"] = {gameLeft, gameTop, gameRight, gameBottom};
  out["uiHovered"] = uiHovered;
  out["playerZoomDir"] = playerZoomDir;
  HudDumpFields(Hud(), out["hud"]);
}

void CameraCoinBackground(bool on, bool animate) {
  Camera* c = GetCamera();
  if (!c) return;
  c->coinBackground = on;
  HudRecord& hud = Hud();
  hud.coinBg = on;
  // Without the entry animation the band stands in place at once.
  hud.coinBgAnim = on && !animate ? 1 : 0;
}
