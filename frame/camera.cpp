#include "frame/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/standin.h"
#include "ui/draw.h"
#include "ui/hud.h"
#include "ui/tiles.h"
#include "engine/gfx/sprite_handle.h"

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

bool ScreenShakeOn() {
  const engine::Json v = Cfg("cfgScreenShake");
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  return true;  // absent: the default is on
}

engine::gfx::SpriteId SideFill() {
  static const engine::gfx::SpriteHandle sprite("sprite_fg_test");
  return sprite;
}

engine::gfx::SpriteId SideBubbles() {
  static const engine::gfx::SpriteHandle sprite("sprite_fg_bubbles");
  return sprite;
}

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
  gui = GuiSetup(HudRecord{});
}

void Camera::OnRoomStart() {
  engine::World& world = engine::GetWorld();
  if (world.RoomName() != "RoomGame") return;
  gameRight = world.RoomWidth();
  gameBottom = world.RoomHeight();
  sideCount = static_cast<int>(std::ceil(gameRight / sideSpace));
  TilesRetile(*this);
  Log("TILE: " + std::to_string(static_cast<int>(std::ceil(gameRight / 160))) + " x " +
      std::to_string(static_cast<int>(std::ceil(gameBottom / 160))));
}

void Camera::OnBeginStep() {
  GuiUpdateClickables(*this);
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

void Camera::OnDraw() {
  // The first draw of the frame: every frame starts in the game's text style, whatever an
  // advert card or a banner left behind in the last one.
  TextStyleBase();
  DrawTiles(*this);
}

void Camera::OnDrawEnd() {
  if (checkSides) DrawSides();
}

void Camera::DrawSides() const {
  using engine::gfx::DrawSpriteExt;
  using engine::gfx::DrawSpriteStretched;
  const engine::gfx::SpriteId fill = SideFill(), bubbles = SideBubbles();
  // The fills cover the view as it is drawn now; the tests use the cached rectangle.
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double viewL = v.viewX, viewT = v.viewY, viewR = v.viewX + v.viewW,
               viewB = v.viewY + v.viewH;
  const bool top = vTop < gameTop + 80, bottom = vBottom > gameBottom - 80;
  const bool right = vRight > gameRight - 80, left = vLeft < gameLeft + 80;
  for (int i = 0; i < sideCount; ++i) {
    const double x = gameLeft + sideSpace * i;
    const bool xIn = x + 100 > vLeft && x - 100 < vRight;
    if (top && xIn) engine::gfx::DrawSprite(bubbles, 0, x, gameTop);
    if (bottom && xIn) engine::gfx::DrawSprite(bubbles, 0, x, gameBottom);
    if (right) {
      const double y = gameTop + sideSpace * 0.5 + sideSpace * i;
      if (y + 100 > vTop && y - 100 < vBottom)
        DrawSpriteExt(bubbles, 0, gameRight, y, 1, 1, -90, engine::gfx::kWhite, 1);
    }
    if (left) {
      const double y = gameTop + sideSpace * 0.7 + sideSpace * i;
      if (y + 100 > vTop && y - 100 < vBottom)
        DrawSpriteExt(bubbles, 0, gameLeft, y, -1, 1, 90, engine::gfx::kWhite, 1);
    }
  }
  // Each fill once, over the bubbles' outer halves: it is opaque and the same for every
  // bubble, and the costliest draw of the frame.
  if (top && viewT < gameTop) DrawSpriteStretched(fill, 0, viewL, viewT, v.viewW, gameTop - viewT);
  if (bottom && viewB > gameBottom)
    DrawSpriteStretched(fill, 0, viewL, gameBottom, v.viewW, viewB - gameBottom);
  if (right && viewR > gameRight)
    DrawSpriteStretched(fill, 0, gameRight, viewT, viewR - gameRight, v.viewH);
  if (left && viewL < gameLeft) DrawSpriteStretched(fill, 0, viewL, viewT, gameLeft - viewL, v.viewH);
}

void Camera::OnDrawGui() {
  DrawGui(gui);
  if (!isTrans) return;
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
void Camera::OnDrawGuiEnd() { DrawGuiNotice(gui); }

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
  HudDumpFields(gui, out["hud"]);
}

Camera* GetCamera() { return engine::GetWorld().First<Camera>(); }

void CameraCoinBackground(bool on, bool animate) {
  Camera* c = GetCamera();
  if (!c) return;
  c->coinBackground = on;
  c->gui.coinBg = on;
  // Without the entry animation the band stands in place at once.
  c->gui.coinBgAnim = on && !animate ? 1 : 0;
}

bool CameraShake(double amount, double horizontal, double vertical) {
  if (!ScreenShakeOn()) return false;
  Camera* cam = GetCamera();
  if (!cam) return false;
  // A weaker request never shortens a stronger shake or changes its factors.
  if (cam->shake < amount) {
    cam->shake = amount;
    cam->shakeHor = horizontal;
    cam->shakeVert = vertical;
  }
  return true;
}

void CameraUpdate(Camera& cam) {
  if (!cam.camera) return;
  const engine::gfx::ViewState& v = engine::gfx::View();
  cam.vLeft = v.viewX;
  cam.vTop = v.viewY;
  cam.vWidth = v.viewW;
  cam.vHeight = v.viewH;
  cam.vRight = cam.vLeft + cam.vWidth;
  cam.vBottom = cam.vTop + cam.vHeight;
  cam.vCenter = cam.vLeft + cam.vWidth * 0.5;
  cam.vMiddle = cam.vTop + cam.vHeight * 0.5;
  cam.pWidth = v.windowW;
  cam.pHeight = v.windowH;
}

void CameraUpdate() {
  if (Camera* cam = GetCamera()) CameraUpdate(*cam);
}
