#include "frame/camera.h"

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/release.h"
#include "frame/standin.h"

void Camera::OnCreate() {
  persistent = true;
  depth = 10000;  // the floor, under everything
  pauseCorner = IsTouchDevice();
}

void Camera::OnBeginStep() {
  const engine::gfx::ViewState& v = engine::gfx::View();
  vLeft = v.viewX;
  vTop = v.viewY;
  vRight = v.viewX + v.viewW;
  vBottom = v.viewY + v.viewH;
}

void Camera::OnDraw() {
  if (engine::GetWorld().RoomName() != "RoomGame") return;
  if (bgTile == engine::gfx::kNoSprite) bgTile = engine::gfx::SpriteFind("sprite_bg_desert");
  engine::gfx::DrawSpriteTiled(bgTile, 0, 0, 0);
}

void Camera::DumpFields(engine::Json& out) const {
  out["view"] = {vLeft, vTop, vRight, vBottom};
}

Camera* GetCamera() { return engine::GetWorld().First<Camera>(); }

void CameraCoinBackground(bool on, bool) {
  StandIn("CameraCoinBackground");
  if (Camera* c = GetCamera()) c->coinBackground = on;
}
