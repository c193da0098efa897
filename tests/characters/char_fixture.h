#pragma once
// A fresh headless world with the clocks and the camera, and helpers to make characters.
#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/pool.h"
#include "game/hooks_frame.h"
#include "game/hooks_legacy.h"
#include "game/hooks_notices.h"
#include "game/hooks_ui.h"

namespace fdtest {

class CharTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLegacyHooks();
    InstallNoticeListeners();
    InstallUiHooks();
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    CacheClear();
    engine::ResetWorld();
    InstallFrameHooks();
    misc_ = W().Create<Misc>(0, 0);
    cam_ = W().Create<Camera>(0, 0);
  }
  void TearDown() override {
    engine::ResetWorld();
    CacheClear();
  }
  engine::World& W() { return engine::GetWorld(); }
  Character& MakeChar(double x = 1000, double y = 1000) { return *W().Create<Character>(x, y); }
  // A chef that plays as if the game were running.
  PlayerFighter& MakeChef(double x = 1000, double y = 1000) {
    auto* chef = W().Create<PlayerFighter>(x, y);
    chef->isGameRunning = true;
    // Steered from the test: the pointer scheme keeps the key steering from resetting the speed.
    chef->controls = 5;
    return *chef;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) W().Step();
  }

  Misc* misc_ = nullptr;
  Camera* cam_ = nullptr;
};

}  // namespace fdtest
