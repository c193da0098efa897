// Upgrade tiers through the game save: a relaunch and a restart give every chef, worker and the
// restaurant their tiers and derived values back, while boosts are not kept.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "progress/boosts.h"
#include "customers/minion.h"
#include "progress/upgrades.h"
#include "engine/io/files.h"
#include "frame/game_save.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/station.h"
#include "tests/frame/game_fixture.h"

namespace {

// Buys tiers for a chef, a worker and the restaurant, saves them, then checks that a relaunch and
// a restart both bring them back. Look() copies tiers and derived values into a Seen, so a
// snapshot outlives the characters it was read from, and ExpectSame() compares two of them. The
// reference snapshot has to be taken with boosts cleared, and the save written before Relaunch()
// resets the world.
class UpgradesSaveTest : public fdtest::GameTest {
 protected:
  void Start() {
    Boot(3);
    for (int i = 0; i < 100 && W().Count<Station>() == 0; ++i) Steps(1);
  }
  void Relaunch() {
    engine::ResetWorld();
    CacheClear();
    engine::Async().TakeAll();
    Start();
  }
  Player& Chef() { return *W().First<Player>(); }
  Minion* Worker() {
    Minion* found = nullptr;
    // The walk goes on after a match, so the check on found is what keeps the first hired minion.
    // With none hired the result is null.
    W().Each<Minion>([&](Minion& m) {
      if (!found && m.isHired) found = &m;
    });
    return found;
  }
  // What must come back: tiers and the values they give.
  struct Seen {
    Json chefTiers, workerTiers, gameTiers;
    double chefSpeed = 0, workerSpeed = 0;
    int chefBag = 0, workerBag = 0, workerEnergyMax = 0;
    double gameUpgrades = 0;
  };
  Seen Look() {
    Seen s;
    s.chefTiers = Chef().upgrades;
    s.chefSpeed = Chef().mSpeedMax;
    s.chefBag = Chef().bag.capacity;
    Minion* m = Worker();
    // A fatal ASSERT needs a void function, so a missing worker is only recorded as a failure here
    // and its fields keep their defaults.
    EXPECT_NE(m, nullptr);
    if (m) {
      s.workerTiers = m->upgrades;
      s.workerSpeed = m->mSpeedMax;
      s.workerBag = m->bag.capacity;
      s.workerEnergyMax = m->energyMax;
    }
    s.gameTiers = G().upgrades;
    s.gameUpgrades = StatRun("gameUpgrades");
    return s;
  }
  static void ExpectSame(const Seen& a, const Seen& b) {
    EXPECT_EQ(a.chefTiers, b.chefTiers);
    EXPECT_EQ(a.workerTiers, b.workerTiers);
    EXPECT_EQ(a.gameTiers, b.gameTiers);
    EXPECT_DOUBLE_EQ(a.chefSpeed, b.chefSpeed);
    EXPECT_DOUBLE_EQ(a.workerSpeed, b.workerSpeed);
    EXPECT_EQ(a.chefBag, b.chefBag);
    EXPECT_EQ(a.workerBag, b.workerBag);
    EXPECT_EQ(a.workerEnergyMax, b.workerEnergyMax);
    EXPECT_EQ(a.gameUpgrades, b.gameUpgrades);
  }
};

TEST_F(UpgradesSaveTest, TiersAndDerivedValuesSurviveARelaunchAndARestart) {
  Start();
  Minion* worker = SpawnMinion(-4, -6, "apple");
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(CharUpgradeLevelUp(&Chef(), "moveSpeed"));
  ASSERT_TRUE(CharUpgradeLevelUp(&Chef(), "moveSpeed"));
  ASSERT_TRUE(CharUpgradeLevelUp(&Chef(), "bagSize"));
  ASSERT_TRUE(CharUpgradeLevelUp(worker, "energy"));
  ASSERT_TRUE(CharUpgradeLevelUp(worker, "bagSize"));
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "playerSpeed"));
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "minionBag"));
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "income"));
  BoostApply(&Chef(), "moveSpeed", true);
  BoostApply(&Chef(), "moveSpeed", true);
  BoostApply(&Chef(), "capacity", true);

  // Without the boosts: what a load must give back.
  Chef().boosts = Json::object();
  // Emptying the boosts does not touch the derived values; this call recomputes them from the
  // tiers alone.
  ObjectUpgradesUpdate(Chef());
  const Seen before = Look();
  EXPECT_DOUBLE_EQ(before.chefSpeed, 8 + (2 + 1) * 0.5);
  EXPECT_EQ(before.chefBag, 3);
  EXPECT_DOUBLE_EQ(before.workerSpeed, 2);
  // Base 1, plus the worker's own bagSize tier, plus the restaurant's minionBag tier.
  EXPECT_EQ(before.workerBag, 3);
  EXPECT_EQ(before.workerEnergyMax, 13);
  EXPECT_EQ(before.gameUpgrades, 3);
  // Puts a live boost back on the chef, so the search for "boost" in the saved text has something
  // to catch.
  BoostApply(&Chef(), "capacity", true);
  ASSERT_TRUE(GameNeedsSaving());
  ASSERT_TRUE(GameSave());

  const auto text = engine::FileReadText(DataFile(kGameSaveFile));
  ASSERT_TRUE(text);
  const Json saved = Json::parse(*text);
  EXPECT_EQ(saved["upgrades"]["income"], (Json{{"ID", "income"}, {"tier", 1}, {"index", 0}}));
  EXPECT_EQ(saved["players"][0]["upgrades"]["moveSpeed"]["tier"], 2);
  EXPECT_EQ(saved.dump().find("boost"), std::string::npos) << "boosts are not saved";

  Relaunch();
  ExpectSame(Look(), before);
  EXPECT_TRUE(Chef().boosts.empty());
  // Two moveSpeed tiers and one bagSize tier; Seen does not carry this count, so it is checked
  // apart.
  EXPECT_EQ(StatRun("cookUpgrades"), 3);

  // A restart from the splash room loads the same save.
  const auto chefBefore = Chef().Id();
  W().RestartGame();
  // These steps come before the wait because stations of the old room could otherwise end it at
  // once.
  Steps(3);
  for (int i = 0; i < 100 && W().Count<Station>() == 0; ++i) Steps(1);
  Steps(5);
  // A different Id shows that the tiers were loaded into a new chef and not merely left on the old
  // one.
  EXPECT_NE(Chef().Id(), chefBefore) << "a new chef";
  ExpectSame(Look(), before);
}

}  // namespace
