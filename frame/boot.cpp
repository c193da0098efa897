/*
 * Registers one demo room whose creation function places a tiled floor and a figure walked with
 * the arrow or WASD keys. The world drives both objects through their event methods, and they
 * share only its step count.
 */
#include "frame/boot.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"

namespace {

// Until the game's own rooms exist, a small demo room shows that the window draws.
class DemoPig : public engine::Instance {
  FD_KIND(DemoPig, engine::Instance)

 public:
  void OnCreate() override {
    sprite = engine::gfx::SpriteFind("sprite_test_pig");
    imageSpeed = 0;
    // A larger depth lies further back, so a figure lower on the screen is drawn in front: y 400
    // gives -10400, far ahead of the floor's 199.
    depth = -10000 - y;
  }
  void OnStep() override {
    constexpr double kSpeed = 6;
    double dx = 0, dy = 0;
    if (engine::input::KeyDown(SDLK_LEFT) || engine::input::KeyDown(SDLK_a)) dx -= 1;
    if (engine::input::KeyDown(SDLK_RIGHT) || engine::input::KeyDown(SDLK_d)) dx += 1;
    if (engine::input::KeyDown(SDLK_UP) || engine::input::KeyDown(SDLK_w)) dy -= 1;
    if (engine::input::KeyDown(SDLK_DOWN) || engine::input::KeyDown(SDLK_s)) dy += 1;
    x += dx * kSpeed;
    y += dy * kSpeed;
    // Here dx is -1 or 1 and doubles as the mirror sign. Zero is skipped, as it would flatten the
    // sprite and lose the facing.
    if (dx != 0) xscale = dx;
    depth = -10000 - y;
    // Blink now and then.
    imageIndex = (engine::GetWorld().StepCount() % 180) < 8 ? 1 : 0;
  }
  void OnDrawGui() override {
    using namespace engine::gfx;
    SetColor(kWhite);
    SetAlpha(1);
    SetFont(FontFind("bold"));
    SetHAlign(HAlign::Center);
    SetVAlign(VAlign::Top);
    SetTextOutline(2, kBlack);
    DrawText(View().guiW / 2, 24, "fennodrip");
    SetTextOutline(0, kBlack);
    SetFont(FontFind("default"));
    DrawText(View().guiW / 2, 70, "arrow keys walk the chef");
    // Draw settings outlast this call, so the alignment is put back for later draws.
    SetHAlign(HAlign::Left);
  }
  void DumpFields(nlohmann::ordered_json& out) const override { out["xscale"] = xscale; }
};

class DemoFloor : public engine::Instance {
  FD_KIND(DemoFloor, engine::Instance)

 public:
  void OnCreate() override { depth = 199; }
  void OnDraw() override {
    using namespace engine::gfx;
    DrawSpriteTiled(SpriteFind("sprite_bg_desert"), 0, 0, 0, 0.25, 0.25);
    // Dividing by 20 makes a full bob last about 126 steps, and adding i sets each circle one
    // radian apart, so they move as a wave.
    const double t = static_cast<double>(engine::GetWorld().StepCount());
    SetColor(MakeColor(0xFF, 0xDB, 0x4C));
    for (int i = 0; i < 5; ++i)
      DrawCircle(320 + i * 160, 560 + 20 * std::sin(t / 20 + i), 18, false);
  }
};

}  // namespace

void GameInstall() {
  auto& world = engine::GetWorld();
  world.AddRoom({"RoomDemo", 1280, 720, [] {
                   auto& w = engine::GetWorld();
                   w.Create<DemoFloor>(0, 0);
                   w.Create<DemoPig>(640, 400);
                 }});
}
