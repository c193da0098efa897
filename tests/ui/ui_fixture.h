#pragma once
// The long-lived objects with no room, the GUI layer as the screen scaler leaves it, and a
// person's pointer and keys fed through the engine's input snapshot.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "game/hooks_frame.h"
#include "game/hooks_legacy.h"
#include "game/hooks_notices.h"
#include "game/hooks_ui.h"

namespace fdtest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLegacyHooks();
    InstallUiHooks();
    dir_ = std::filesystem::temp_directory_path() /
           ("fd_ui_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    engine::SetDataDir(dir_.string());
    InstallNoticeListeners();
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    engine::input::Reset();
    CacheClear();
    engine::ResetWorld();
    InstallFrameHooks();
    config_ = W().Create<Config>(0, 0);
    Frames(1);
    config_->inputDelay = 0;
  }
  void TearDown() override {
    engine::input::Reset();
    engine::ResetWorld();
    CacheClear();
    engine::FileWritesFlush();  // nothing may land in the folder once it is gone
    std::filesystem::remove_all(dir_);
  }
  engine::World& W() { return engine::GetWorld(); }
  Config& C() { return *config_; }
  // Frames with nothing new pressed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::input::BeginFrame();
      W().Step();
    }
    engine::input::BeginFrame();
  }
  static void ToWindow(double x, double y, bool gui, double& wx, double& wy) {
    if (gui) engine::gfx::GuiToWindow(x, y, wx, wy);
    else engine::gfx::WorldToWindow(x, y, wx, wy);
  }
  // The left button goes down at the point (world pixels, or GUI pixels) in one frame.
  void PressAt(double x, double y, bool gui = false) {
    double wx = 0, wy = 0;
    ToWindow(x, y, gui, wx, wy);
    engine::input::BeginFrame();
    engine::input::InjectMouseMove(wx, wy);
    engine::input::InjectMouseButton(0, true, wx, wy);
    W().Step();
  }
  void MoveTo(double x, double y, bool gui = false) {
    double wx = 0, wy = 0;
    ToWindow(x, y, gui, wx, wy);
    engine::input::BeginFrame();
    engine::input::InjectMouseMove(wx, wy);
    W().Step();
  }
  void ReleaseAt(double x, double y, bool gui = false) {
    double wx = 0, wy = 0;
    ToWindow(x, y, gui, wx, wy);
    engine::input::BeginFrame();
    engine::input::InjectMouseButton(0, false, wx, wy);
    W().Step();
    engine::input::BeginFrame();
  }
  void ClickAt(double x, double y, bool gui = false) {
    PressAt(x, y, gui);
    ReleaseAt(x, y, gui);
  }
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

  Config* config_ = nullptr;
  std::filesystem::path dir_;
};

}  // namespace fdtest
