#pragma once
// The camera: the view it placed, cached at the start of each frame for in-view tests.
#include "engine/engine.h"
#include "engine/io/json.h"

class Camera : public engine::Instance {
  FD_KIND(Camera, engine::Instance)

 public:
  double vLeft = 0, vTop = 0, vRight = 1280, vBottom = 720;
  bool pauseCorner = false;  // fixed at creation from the touch test
  bool coinBackground = false;
  engine::gfx::SpriteId bgTile = engine::gfx::kNoSprite;

  void OnCreate() override;
  void OnBeginStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

Camera* GetCamera();
void CameraCoinBackground(bool on, bool animate = false);
