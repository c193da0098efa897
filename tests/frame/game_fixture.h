#pragma once
// Boots the real game headless in a fresh world with its own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/analytics.h"
#include "game/boot.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/game.h"
#include "frame/player_notice.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "game/hooks_legacy.h"
#include "game/hooks_ui.h"

namespace fdtest {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLegacyHooks();
    InstallUiHooks();
    dir_ = std::filesystem::temp_directory_path() /
           ("fd_game_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::SetDataDir(dir_.string());
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    engine::analytics::Reset();
    engine::ads::Reset();
    engine::Async().TakeAll();
    CacheClear();
    engine::ResetWorld();
    engine::GameClock().UseFixed(engine::DateTime{});
    // Files kept and notices told belong to one run of the game.
    engine::FilesForgetKept();
    OwnFilesForget();
    PlayerNoticesClear();
    // The phone release unless a test chooses another before it boots.
    ReleaseChoose(kReleasePhone);
  }
  void TearDown() override {
    ReleaseChoose(kReleasePhone);
    engine::ResetWorld();
    CacheClear();
    engine::FileWritesFlush();  // nothing may land in the folder once it is gone
    std::filesystem::remove_all(dir_);
  }
  // Installs the rooms and enters the splash room; `frames` steps follow.
  void Boot(int frames = 2) {
    GameInstall();
    W().Start();
    Steps(frames);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) W().Step();
  }
  // Runs the booted game as another build: 6 is the phone build, 10 the desktop store build.
  void UseRelease(int code) {
    C().release = code;
    C().mobile = C().fakeMobile = code == 6;
  }
  engine::World& W() { return engine::GetWorld(); }
  Config& C() { return *GetConfig(); }
  Game& G() { return *GetGame(); }
  std::string DataFile(const std::string& name = "fennodrip.json") const {
    return (dir_ / name).string();
  }
  void WriteData(const std::string& text, const std::string& name = "fennodrip.json") {
    engine::FileWriteText(DataFile(name), text);
  }

  std::filesystem::path dir_;
};

}  // namespace fdtest
