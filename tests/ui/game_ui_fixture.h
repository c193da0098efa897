#pragma once
// The real game booted into a running restaurant, with a person's pointer and keys fed through
// the engine's input snapshot.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>

#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "tests/frame/game_fixture.h"
#include "ui/input_loop.h"

namespace fdtest {

class GameUiTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::input::Reset();
    Boot(3);
    Steps(120);  // in the game room, running, the start hop over
  }
  void TearDown() override {
    engine::input::Reset();
    GameTest::TearDown();
  }
  Camera& Cam() { return *GetCamera(); }
  // A left click at a point (world pixels, or GUI pixels): press in one frame, release in the
  // next, then the interface's rest after an activation.
  void Click(double x, double y, bool gui = false) {
    double wx = 0, wy = 0;
    if (gui) engine::gfx::GuiToWindow(x, y, wx, wy);
    else engine::gfx::WorldToWindow(x, y, wx, wy);
    engine::input::BeginFrame();
    engine::input::InjectMouseMove(wx, wy);
    engine::input::InjectMouseButton(0, true, wx, wy);
    W().Step();
    engine::input::BeginFrame();
    engine::input::InjectMouseButton(0, false, wx, wy);
    W().Step();
    engine::input::BeginFrame();
    Steps(kUiInputRest);
  }
  void ClickAt(const engine::Instance& i) { Click(i.x, i.y); }
  // A key pressed in one frame and let go in the next.
  void Key(SDL_Keycode key) {
    engine::input::BeginFrame();
    engine::input::InjectKey(key, true);
    W().Step();
    engine::input::BeginFrame();
    engine::input::InjectKey(key, false);
    W().Step();
    engine::input::BeginFrame();
  }
};

}  // namespace fdtest
