#pragma once
// A fresh world per test, with the sprite metrics loaded and a log of what ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"

namespace fdtest {

inline std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    EventLog().clear();
  }
  void TearDown() override { engine::ResetWorld(); }
  engine::World& W() { return engine::GetWorld(); }
  // A room so that room changes and restarts have somewhere to go.
  void AddPlainRoom(const std::string& name) {
    engine::RoomDef room;
    room.name = name;
    W().AddRoom(room);
  }
};

}  // namespace fdtest
