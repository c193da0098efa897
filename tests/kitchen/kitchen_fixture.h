#pragma once
// A fresh world with the configuration object, empty run stats and the catalogue: what every
// kitchen test starts from. Playing() also sets the game running with the whole map in view, and
// Steps() then runs the character pass once a frame as the ground layer does.
#include <gtest/gtest.h>

#include "characters/character.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "game/hooks_frame.h"
#include "game/hooks_notices.h"
#include "game/hooks_ui.h"
#include "kitchen/catalogue.h"
#include "game/hooks_legacy.h"

namespace fdtest {

// What every kitchen test leaves behind: no world, no pooled instances, no stats.
inline void EndKitchen() {
  engine::ResetWorld();
  CacheClear();
  RunStats() = Json::object();
  TotalStats() = Json::object();
}

// The game room entered, then the configuration, empty stats, the catalogue and a running
// game: where the ground layer and zone drawing are tested.
inline void StartKitchenInGameRoom() {
  InstallLegacyHooks();
  InstallNoticeListeners();
  engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
  engine::ResetWorld();
  CacheClear();
  InstallFrameHooks();
  engine::GetWorld().AddRoom({"RoomGame", 5120, 4096, {}});
  engine::GetWorld().Start();
  engine::GetWorld().Create<Config>(0, 0);
  RunStats() = Json::object();
  TotalStats() = Json::object();
  CookingInit();
  GameSetState("gameRunning", true);
}

class KitchenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLegacyHooks();
    InstallNoticeListeners();
    InstallUiHooks();
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    engine::ResetWorld();
    CacheClear();
    InstallFrameHooks();
    engine::GetWorld().Create<Config>(0, 0);
    RunStats() = Json::object();
    TotalStats() = Json::object();
    CookingInit();
  }
  void TearDown() override { EndKitchen(); }
  // The game running, every trigger in view.
  void Playing() {
    GameSetState("gameRunning", true);
    if (Camera* cam = GetCamera()) {
      cam->camera = false;
      cam->vLeft = cam->vTop = 0;
      cam->vRight = cam->vBottom = 6000;
    }
    characterPass_ = true;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      W().Step();
      if (characterPass_) CharsEndStepOncePerFrame();
    }
  }
  engine::World& W() { return engine::GetWorld(); }

 private:
  bool characterPass_ = false;
};

}  // namespace fdtest
