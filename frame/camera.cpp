#include "frame/camera.h"

#include <cmath>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/log.h"
#include "frame/settings.h"
#include "frame/draw.h"
#include "frame/tiles.h"
#include "engine/gfx/sprite_handle.h"

namespace {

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

}  // namespace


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



Camera* GetCamera() { return engine::GetWorld().First<Camera>(); }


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
