#pragma once
// A headless world for the fighting code: the clocks and the camera, a running game, and helpers
// for fighters and enemies standing on a floor.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "frame/game.h"
#include "legacy/followers.h"
#include "tests/characters/char_fixture.h"

namespace fdtest {

class FightTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    game_ = W().Create<Game>(0, 0);
    game_->state = "gameRunning";
  }
  // A plain player (no kitchen behaviour) standing on the floor.
  Player& Fighter(double x = 1000, double y = 1000) {
    auto* p = W().Create<Player>(x, y);
    p->isGameRunning = true;
    p->onGround = true;
    p->inView = true;
    return *p;
  }
  FollowerBase& Enemy(double x = 1100, double y = 1000, const char* id = "snowball") {
    auto* e = W().Create<FollowerBase>(x, y);
    e->ID = id;
    e->isGameRunning = true;
    e->onGround = true;
    e->inView = true;
    e->hp = 10;
    return *e;
  }

  Game* game_ = nullptr;
};

}  // namespace fdtest
