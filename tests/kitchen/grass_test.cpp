// Grass: growing in, who cuts a tuft and when it vanishes, and the coin it may leave.
#include "kitchen/grass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

// Follows a tuft of grass from growing in, through being cut, to its removal and the coin it may
// leave. A tuft grows until appear turns false; a chef's touch or a direct call of GrassCut sets
// hide, and the countdown to removal runs once growing is over. Cutting by touch needs the world's
// steps, while GrownTuft advances just the tuft. Where chance decides the size or the coin, the
// tests seed the engine's generator to get repeatable results.
class KitchenGrassTest : public fdtest::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
  }
  Grass& Tuft(double x = 1000, double y = 1000) { return *W().Create<Grass>(x, y); }
  // Calls the tuft's own step instead of the world's, so nothing else moves while it grows. The
  // cap of 20 is above the 12 frames that the slowest tuft may need.
  Grass& GrownTuft(double x = 1000, double y = 1000) {
    Grass& g = Tuft(x, y);
    for (int i = 0; i < 20 && g.appear; ++i) g.OnStep();
    EXPECT_FALSE(g.appear);
    return g;
  }
  // Not playing: it stands where it is put.
  PlayerFighter& ChefAt(double x, double y) {
    auto* chef = W().Create<PlayerFighter>(x, y);
    MoveTo(*chef, x, y);
    return *chef;
  }
  // Sets the base position along with the drawn one, because the drawn one follows the base and
  // would otherwise jump back.
  static void MoveTo(Character& c, double x, double y) {
    c.x = c.basex = x;
    c.y = c.basey = y;
  }
  std::vector<Item*> Coins() {
    std::vector<Item*> out;
    W().Each<Item>([&](Item& i) {
      if (i.ID == "coin") out.push_back(&i);
    });
    return out;
  }
  void ClearItems() {
    // Gathers first and removes afterwards, so the items do not change under the walk.
    std::vector<Item*> items;
    W().Each<Item>([&](Item& i) { items.push_back(&i); });
    for (Item* i : items) InstanceRemove(i);
  }
  // Steps until the tuft is gone; the steps taken, -1 past the limit.
  int StepsUntilGone(const Grass& g, int limit = 200) {
    // The loop asks this reference and not g, which may no longer be read once the tuft is gone.
    const engine::Ref<Grass> ref(const_cast<Grass*>(&g));
    for (int i = 1; i <= limit; ++i) {
      W().Step();
      if (!ref) return i;
    }
    return -1;
  }
};

TEST_F(KitchenGrassTest, ATuftGrowsInToOneOfFiveSizesMirroredAtRandom) {
  std::set<double> sizes;
  std::set<int> dirs;
  for (int seed = 1; seed <= 60; ++seed) {
    engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
    Grass& g = Tuft();
    EXPECT_DOUBLE_EQ(g.scale, 0.1);
    EXPECT_TRUE(g.appear);
    EXPECT_FALSE(g.hide);
    EXPECT_EQ(g.depth, -10000 - g.y);
    sizes.insert(g.targetScale);
    dirs.insert(g.dir);
    int frames = 0;
    while (g.appear && frames < 20) {
      g.OnStep();
      ++frames;
    }
    // The smallest tuft grows by 0.7 and the largest by 1.1, which at about 0.1 a frame gives this
    // range.
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 12);
    // Exact equality is meant: growing has to end on the target itself, not a rounding error
    // beside it.
    EXPECT_EQ(g.scale, g.targetScale);
    EXPECT_DOUBLE_EQ(g.xscale, g.targetScale * g.dir);
    EXPECT_DOUBLE_EQ(g.yscale, g.targetScale);
    W().Destroy(&g);
  }
  EXPECT_EQ(sizes, (std::set<double>{0.8, 0.9, 1, 1.1, 1.2}));
  EXPECT_EQ(dirs, (std::set<int>{-1, 1}));
}

TEST_F(KitchenGrassTest, AChefWalkingInCutsItAndItVanishesFifteenFramesLater) {
  Grass& g = GrownTuft();
  PlayerFighter& chef = ChefAt(g.x - 400, g.y);
  Steps(3);
  EXPECT_FALSE(g.hide);  // not touching yet
  MoveTo(chef, g.x, g.y - 20);
  Steps(1);
  EXPECT_TRUE(g.hide);
  EXPECT_EQ(g.destroyIn, 15);
  const BagItem* knife = BagItemById(chef, "knife");
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->expire, 30);
  EXPECT_FALSE(BagHasBlockingItem(chef));  // the knife does not stop pick-ups
  // The chef leaves, so the countdown has to run on without being touched.
  MoveTo(chef, g.x - 400, g.y);
  EXPECT_EQ(StepsUntilGone(g), 15);
  EXPECT_EQ(StatRun("grassCleared"), 1);
  // The first tuft of the run pays, 50 px off on both axes.
  const std::vector<Item*> coins = Coins();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->value, 1);
  // The sign is left open: the coin may lie at 950 or 1050 on either axis.
  EXPECT_DOUBLE_EQ(std::abs(coins[0]->basex - 1000), 50);
  EXPECT_DOUBLE_EQ(std::abs(coins[0]->basey - 1000), 50);
}

TEST_F(KitchenGrassTest, ATuftCutWhileGrowingCountsDownOnlyOnceGrown) {
  engine::Rng().SetSeed(3);
  Grass& g = Tuft();
  ChefAt(g.x, g.y - 20);
  Steps(1);
  ASSERT_TRUE(g.hide);
  int grow = 0;
  while (g.appear && grow < 20) {
    EXPECT_EQ(g.destroyIn, 15) << "frame " << grow;
    Steps(1);
    ++grow;
  }
  ASSERT_FALSE(g.appear);
  EXPECT_EQ(g.destroyIn, 15);
  EXPECT_EQ(StepsUntilGone(g), 15);
}

TEST_F(KitchenGrassTest, TouchingACutTuftAgainChangesNothing) {
  Grass& g = GrownTuft();
  PlayerFighter& chef = ChefAt(g.x, g.y - 20);
  Steps(1);
  ASSERT_TRUE(g.hide);
  Steps(5);
  EXPECT_EQ(g.destroyIn, 10);  // the standing chef does not restart the countdown
  // Even a second chef's touch leaves it be.
  ChefAt(g.x, g.y - 20);
  BagItem* knife = BagItemById(chef, "knife");
  ASSERT_NE(knife, nullptr);
  const int expire = knife->expire;
  // The second chef has had no step yet, so its touch comes in the steps counted below, which must
  // still be 10. This call repeats the first chef's cut directly and may renew neither the
  // countdown nor the knife's expiry.
  GrassCut(g, chef);
  EXPECT_EQ(g.destroyIn, 10);
  EXPECT_EQ(BagItemById(chef, "knife")->expire, expire);
  EXPECT_EQ(StepsUntilGone(g), 10);
  EXPECT_EQ(StatRun("grassCleared"), 1);
}

TEST_F(KitchenGrassTest, CustomersAndWorkersWalkThrough) {
  Grass& g = GrownTuft();
  for (int type : {2, 3}) {
    Character* c = W().Create<Character>(g.x, g.y - 20);
    c->type = type;
    c->sprite = engine::gfx::SpriteFind("sprite_char_1");  // a body shape like the chef's
    MoveTo(*c, g.x, g.y - 20);
  }
  Steps(60);
  EXPECT_FALSE(g.hide);
  EXPECT_EQ(StatRun("grassCleared"), 0);
}

TEST_F(KitchenGrassTest, LaterTuftsDropACoinOneTimeInThree) {
  PlayerFighter& chef = ChefAt(0, 0);
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    // With no clearings on record the first tuft pays for certain again, which the 1 in the bounds
    // below relies on.
    RunStats() = Json::object();
    ClearItems();
    engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
    std::vector<Grass*> tufts;
    for (int i = 0; i < 300; ++i)
      tufts.push_back(&GrownTuft(100.0 * (i % 20), 5000 + 100.0 * (i / 20)));
    for (Grass* g : tufts) GrassCut(*g, chef);
    Steps(16);
    EXPECT_EQ(W().Count<Grass>(), 0);
    EXPECT_EQ(StatRun("grassCleared"), 300);
    const auto coins = static_cast<int>(Coins().size());
    // The first always, then about a third of the other 299.
    EXPECT_GE(coins, 1 + 70);
    // A third of 299 is about 100, so the limits leave 30 either way. The seeds are fixed, which
    // keeps the outcome repeatable.
    EXPECT_LE(coins, 1 + 130);
  }
}

TEST_F(KitchenGrassTest, TheFirstTuftOfARunAlwaysPays) {
  PlayerFighter& chef = ChefAt(0, 0);
  // At one chance in three, twenty seeds would practically never all pay, so this tells the rule
  // from luck.
  for (int seed = 1; seed <= 20; ++seed) {
    RunStats() = Json::object();
    ClearItems();
    engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
    Grass& g = GrownTuft();
    GrassCut(g, chef);
    Steps(16);
    EXPECT_EQ(Coins().size(), 1u) << "seed " << seed;
  }
}

TEST_F(KitchenGrassTest, TheMapsTuftsAreGrassThatGrowsAndCuts) {
  Grass* g = SpawnGrass(1, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->col, 1);
  EXPECT_EQ(g->row, 1);
  EXPECT_EQ(g->x, x_from_grid(1));
  Steps(15);
  EXPECT_FALSE(g->appear);
  ChefAt(g->x, g->y - 20);
  Steps(1);
  EXPECT_TRUE(g->hide);
}

}  // namespace
