// The side-view test room run headless: a fighter, an enemy and a pet; a strike bats the hive
// away, the enemy's bump hurts the fighter, a second strike fells the enemy, its coin drops and
// the fighter picks it up; the state dump shows each result.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "frame/pool.h"
#include "legacy/test_room.h"

namespace {

using Dump = nlohmann::ordered_json;

class FightRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    CacheClear();
    engine::ResetWorld();
    engine::GetWorld().AddRoom(FightTestRoomDef());
    engine::GetWorld().Start();
  }
  void TearDown() override {
    engine::ResetWorld();
    CacheClear();
  }
  Dump RunTo(int frame) {
    while (engine::GetWorld().StepCount() < frame) engine::GetWorld().Step();
    return engine::GetWorld().Dump();
  }
  static const Dump* Find(const Dump& d, const std::string& kind) {
    for (const auto& rec : d["instances"])
      if (rec["kind"] == kind) return &rec;
    return nullptr;
  }
  static int Count(const Dump& d, const std::string& kind) {
    int n = 0;
    for (const auto& rec : d["instances"]) n += rec["kind"] == kind ? 1 : 0;
    return n;
  }
};

TEST_F(FightRoomTest, AStrikeAHitADropAndItsPickUpShowInTheDump) {
  const Dump start = RunTo(2);
  EXPECT_EQ(start["room"], "RoomFightTest");
  EXPECT_EQ(Count(start, "Player"), 1);
  EXPECT_EQ(Count(start, "FollowerBase"), 1);
  EXPECT_EQ(Count(start, "Follower"), 1);
  EXPECT_EQ(Count(start, "LevelObject"), 1);

  const Dump struck = RunTo(kFightStrikeFrame + 2);
  const Dump* run = Find(struck, "FightTestRun");
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE((*run)["strike"]["hiveBatted"]);
  EXPECT_EQ(Count(struck, "LevelObject"), 0);
  int hives = 0;
  for (const auto& rec : struck["instances"])
    if (rec["kind"] == "Projectile" && rec["ID"] == "projectileBeeHive") ++hives;
  EXPECT_EQ(hives, 1);

  const Dump hit = RunTo(kFightFellFrame - 1);
  run = Find(hit, "FightTestRun");
  EXPECT_EQ((*run)["hit"]["fighterHp"], 99);  // the snowball's 1 damage
  const Dump* pet = Find(hit, "Follower");
  ASSERT_NE(pet, nullptr);
  EXPECT_GE((*pet)["shots"].get<int>(), 1);  // the pet shot at the enemy
  EXPECT_EQ(Count(hit, "FollowerBase"), 1);

  const Dump felled = RunTo(kFightFellFrame + 1);
  run = Find(felled, "FightTestRun");
  EXPECT_TRUE((*run)["fell"]["enemyFelled"]);
  EXPECT_EQ((*run)["fell"]["enemyHp"], 0);
  EXPECT_EQ((*run)["drop"]["coinsDropped"], 1);
  EXPECT_EQ(Count(felled, "FollowerBase"), 0);

  const Dump picked = RunTo(kFightFellFrame + 40);
  run = Find(picked, "FightTestRun");
  EXPECT_TRUE((*run)["drop"]["coinPicked"]);
  EXPECT_EQ((*run)["dropsLeft"], 0);  // flown to the fighter and credited
  const int shots = (*Find(picked, "Follower"))["shots"].get<int>();
  const Dump later = RunTo(kFightFellFrame + 200);
  EXPECT_EQ((*Find(later, "Follower"))["shots"].get<int>(), shots);  // no enemy left to shoot
}

// Each of the cast is drawn with its own art over the sky and the ground, and nothing falls
// back to the placeholder box.
TEST_F(FightRoomTest, TheCastIsDrawnWithItsArtOverTheSkyAndTheGround) {
  RunTo(kFightFellFrame + 5);  // the felled snowball's coin lies on the ground
  engine::gfx::TraceEnable(true);
  engine::gfx::TraceClear();
  engine::GetWorld().Step();
  std::set<std::string> sprites;
  int rects = 0;
  for (const auto& e : engine::gfx::Trace()) {
    if (e.kind == "sprite") sprites.insert(e.sprite);
    rects += e.kind == "rect" ? 1 : 0;
  }
  engine::gfx::TraceEnable(false);
  for (const char* name : {"sprite_char_1", "sprite_char_leg_1", "sprite_weapon_sword",
                           "sprite_follower_bee", "sprite_drop_coin_ground", "sprite_grass_tuft"})
    EXPECT_EQ(sprites.count(name), 1u) << name;
  EXPECT_GE(rects, 3) << "sky, grass and earth";
  for (const std::string& name : sprites)
    EXPECT_NE(engine::gfx::SpriteFind(name), engine::gfx::kNoSprite) << name;

  // Before the fall the snowball rolls in with its own face.
  engine::ResetWorld();
  engine::GetWorld().AddRoom(FightTestRoomDef());
  engine::GetWorld().Start();
  RunTo(5);
  engine::gfx::TraceEnable(true);
  engine::gfx::TraceClear();
  engine::GetWorld().Step();
  bool ball = false;
  for (const auto& e : engine::gfx::Trace()) ball |= e.sprite == "sprite_enemy_snowball";
  engine::gfx::TraceEnable(false);
  EXPECT_TRUE(ball);
}

}  // namespace
