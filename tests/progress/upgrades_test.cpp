// Upgrades: the table, the derived values that tiers and boosts give chefs, workers and
// stations, what may still be offered, buying a tier up to the top, and the restaurant's tiers
// reaching every placed object.
#include "progress/upgrades.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/boost_list.h"
#include "progress/boosts.h"
#include "customers/minion.h"
#include "progress/onboarding.h"
#include "progress/tasks.h"
#include "frame/game_save.h"
#include "tests/customers/customers_fixture.h"

namespace {

// Checks the upgrade table and everything computed from it: derived speeds, bags, energy and
// output limits, the kinds on offer, purchases, counts and dumps. Tests write tier records
// straight into an object's upgrades and call ObjectUpgradesUpdate() to derive values, or go
// through CharUpgradeLevelUp(), which raises the tier and derives in one call. A null object
// stands for the restaurant, whose tiers live in G().upgrades and cascade to placed objects.
// Re-applying tiers may set the run counts but must leave lifetime totals and tasks alone, since
// only purchases move those.
Json Tier(const std::string& id, int tier) { return {{"ID", id}, {"tier", tier}, {"index", 0}}; }

class UpgradesTest : public fdtest::CustomersTest {
 protected:
  // The restaurant's tiers and boosts are emptied after the tables are built, so each test starts
  // from base values and sets just the tiers it needs.
  void SetUp() override {
    CustomersTest::SetUp();
    UpgradesInit();
    BoostsInit();
    G().upgrades = Json::object();
    G().boosts = Json::object();
  }
  Game& G() { return *GetGame(); }
  Config& C() { return *GetConfig(); }
  // Keeps the order of the rows, so comparisons with the result also check the order in which
  // kinds are offered.
  static std::vector<std::string> Ids(const Json& rows) {
    std::vector<std::string> out;
    for (const Json& r : rows) out.push_back(r["ID"]);
    return out;
  }
  // A total that was never counted reads as 0, so a check for 0 also passes when no entry exists.
  static double Total(const std::string& key) { return StatTotal(key).value_or(0); }
};

TEST_F(UpgradesTest, TheTableHoldsTheTenKindsWithTheirPricesAndTiers) {
  struct Row {
    const char* ID;
    const char* title;
    double perTier;
    int maxTiers;
    bool stocks;
    double basePrice, pricePerTier;
  };
  const Row rows[] = {
      {"moveSpeed", "Speed", 1, 3, false, 50, 50},
      {"bagSize", "Capacity", 1, 3, false, 50, 50},
      {"energy", "Energy", 5, 3, false, 50, 50},
      {"outputSpeed", "Output Speed", 1, 3, false, 50, 50},
      {"outputCap", "Capacity", 1, 3, false, 50, 50},
      {"playerBag", "Cook Grip", 1, 2, true, 2, 3},
      {"minionBag", "Worker Grip", 1, 2, true, 2, 3},
      {"playerSpeed", "Cook Speed", 1, 3, true, 1, 1},
      {"minionSpeed", "Worker Speed", 1, 3, true, 1, 1},
      {"income", "Income Bonus", 10, 3, true, 1, 2},
  };
  const Json all = UpgradesGetAvailable();
  // Fatal on purpose: the loop below indexes both lists with the same i.
  ASSERT_EQ(all.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.ID);
    EXPECT_EQ(all[i]["ID"], r.ID) << "table order";
    EXPECT_EQ(all[i]["title"], r.title);
    EXPECT_EQ(all[i]["valuePerTier"], r.perTier);
    EXPECT_EQ(all[i]["maxTiers"], r.maxTiers);
    EXPECT_EQ(all[i]["isStockPrice"], r.stocks);
    EXPECT_EQ(all[i]["basePrice"], r.basePrice);
    EXPECT_EQ(all[i]["pricePerTier"], r.pricePerTier);
    EXPECT_EQ(all[i]["base"], 0);
    EXPECT_TRUE(UpgradeReqsPassed(all[i]));
  }
  EXPECT_EQ(UpgradeById("nope"), nullptr);
  EXPECT_EQ(UpgradeGetTier("income"), 0);
  EXPECT_EQ(UpgradeApply(40, "income"), 40) << "the table-wide tier stays 0";

  // Rebuilt at every start, never doubled.
  UpgradesInit();
  // SetUp already built the table once, so a build that appended would give 20 rows here.
  EXPECT_EQ(UpgradesGetAvailable().size(), std::size(rows));
}

TEST_F(UpgradesTest, TiersRestaurantTiersAndBoostsGiveTheDerivedValues) {
  struct Case {
    const char* label;
    bool worker;
    int speed, bag, energy;    // own tiers
    int gameSpeed, gameBag;    // the restaurant's tiers for the kind
    int otherSpeed, otherBag;  // the other kind's restaurant tiers: no effect
    bool speedBoost, capacityBoost;
    double mSpeedMax;
    int capacity;
    // Checked for workers only; chef rows hold 0 as a filler.
    int energyMax;
  };
  const Case cases[] = {
      {"new chef", false, 0, 0, 0, 0, 0, 0, 0, false, false, 8, 2, 0},
      {"chef 2 speed, cook speed 1", false, 2, 0, 0, 1, 0, 0, 0, false, false, 9.5, 2, 0},
      {"the same with the speed boost", false, 2, 0, 0, 1, 0, 0, 0, true, false, 12.35, 2, 0},
      {"chef at every top", false, 3, 3, 0, 3, 2, 0, 0, false, false, 11, 7, 0},
      {"chef at every top, both boosts", false, 3, 3, 0, 3, 2, 0, 0, true, true, 14.3, 10, 0},
      {"chef ignores the workers' tiers", false, 0, 0, 0, 0, 0, 3, 2, false, false, 8, 2, 0},
      {"new worker", true, 0, 0, 0, 0, 0, 0, 0, false, false, 2, 1, 8},
      {"worker energy 1", true, 0, 0, 1, 0, 0, 0, 0, false, false, 2, 1, 13},
      {"worker energy 2", true, 0, 0, 2, 0, 0, 0, 0, false, false, 2, 1, 18},
      {"worker at every top", true, 3, 3, 3, 3, 2, 0, 0, false, false, 5, 6, 23},
      {"worker ignores the cooks' tiers", true, 0, 0, 0, 0, 0, 3, 2, false, false, 2, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // gs and gb are the restaurant kinds that should affect this character; os and ob belong to
    // the other kind of character and must change nothing.
    const char* gs = c.worker ? "minionSpeed" : "playerSpeed";
    const char* gb = c.worker ? "minionBag" : "playerBag";
    const char* os = c.worker ? "playerSpeed" : "minionSpeed";
    const char* ob = c.worker ? "playerBag" : "minionBag";
    G().upgrades = {{gs, Tier(gs, c.gameSpeed)},
                    {gb, Tier(gb, c.gameBag)},
                    {os, Tier(os, c.otherSpeed)},
                    {ob, Tier(ob, c.otherBag)}};
    // Both branches are cast to Character* because the conditional operator needs one common type
    // for the two pointers.
    Character* who = c.worker ? static_cast<Character*>(SpawnMinion(-10, -10, "apple"))
                              : static_cast<Character*>(&Chef(500, 500));
    who->upgrades = {{"moveSpeed", Tier("moveSpeed", c.speed)},
                     {"bagSize", Tier("bagSize", c.bag)},
                     {"energy", Tier("energy", c.energy)}};
    if (c.speedBoost) who->boosts["moveSpeed"] = ObjBoost(BoostById("moveSpeed"));
    if (c.capacityBoost) who->boosts["capacity"] = ObjBoost(BoostById("capacity"));
    // Must follow the writes to upgrades and boosts above, which change records but no derived
    // value.
    ObjectUpgradesUpdate(*who);
    // The boosted speeds come from multiplying by a fraction, so they are compared with a
    // tolerance and not exactly.
    EXPECT_NEAR(who->mSpeedMax, c.mSpeedMax, 1e-9);
    EXPECT_EQ(who->bag.capacity, c.capacity);
    if (c.worker) {
      auto* m = static_cast<Minion*>(who);
      EXPECT_EQ(m->energyMax, c.energyMax);
      EXPECT_EQ(m->energy, c.energyMax) << "every re-application refills";
    }
    W().Destroy(who);
  }
}

TEST_F(UpgradesTest, ValuesAndTiersReadZeroWithoutARecordAndBrokenTiersStayInRange) {
  Player& chef = Chef(500, 500);
  chef.upgrades = Json::object();
  // Reading a kind with no record gives 0 and does not need the caller to create one first.
  EXPECT_EQ(ObjUpgradeGetValue(&chef, "moveSpeed"), 0);
  EXPECT_EQ(ObjUpgradeGetTier(&chef, "moveSpeed"), 0);
  EXPECT_TRUE(ObjectUpgradeById(&chef, "moveSpeed").is_null());
  const Json fresh = ObjectUpgradeById(&chef, "moveSpeed", true);
  EXPECT_EQ(fresh, Tier("moveSpeed", 0));
  EXPECT_FALSE(chef.upgrades.contains("moveSpeed")) << "the fresh record is not stored";

  G().upgrades = {{"income", Tier("income", 2)}};
  // Tier 2 at 10 per tier; the null object makes the lookup use the restaurant's record.
  EXPECT_EQ(ObjUpgradeGetValue(nullptr, "income"), 20);

  struct Case {
    Json tier;
    int reads;
  };
  // Text and null read as 0, a negative tier is raised to 0, 99 is cut to the kind's top of 3, and
  // 1.7 loses its fraction.
  const Case cases[] = {{"two", 0}, {-3, 0}, {99, 3}, {1.7, 1}, {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::JsonDump(c.tier));
    chef.upgrades = {{"moveSpeed", {{"ID", "moveSpeed"}, {"tier", c.tier}, {"index", 0}}}};
    EXPECT_EQ(ObjUpgradeGetTier(&chef, "moveSpeed"), c.reads);
    ObjectUpgradesUpdate(chef);
    // The derived speed uses the tier as read, not as stored: a stored 99 counts as 3 and gives 8
    // + 1.5 = 9.5.
    EXPECT_DOUBLE_EQ(chef.mSpeedMax, 8 + 0.5 * c.reads);
    EXPECT_EQ(chef.upgrades["moveSpeed"]["tier"], c.tier) << "the saved record is kept as it is";
  }
  // Here the whole container has the wrong type, not just one tier. Deriving treats it as no tiers
  // at all, and the purchase below replaces it with a proper object holding tier 1.
  chef.upgrades = "garbage";
  ObjectUpgradesUpdate(chef);
  EXPECT_EQ(chef.mSpeedMax, 8);
  EXPECT_TRUE(CharUpgradeLevelUp(&chef, "moveSpeed"));
  EXPECT_EQ(chef.upgrades["moveSpeed"]["tier"], 1);
}

TEST_F(UpgradesTest, OnlyKindsBelowTheirTopAreOffered) {
  Player& chef = Chef(500, 500);
  chef.upgrades = Json::object();
  // With no records every kind a chef offers is at tier 0, so both are listed.
  EXPECT_EQ(Ids(UpgradesFromOptions(&chef)), (std::vector<std::string>{"moveSpeed", "bagSize"}));
  chef.upgrades = {{"bagSize", Tier("bagSize", 3)}};
  EXPECT_EQ(Ids(UpgradesFromOptions(&chef)), (std::vector<std::string>{"moveSpeed"}));
  chef.upgrades["moveSpeed"] = Tier("moveSpeed", 3);
  EXPECT_TRUE(UpgradesFromOptions(&chef).empty());

  Minion& worker = *SpawnMinion(-10, -10, "apple");
  // A worker's offer follows its own upgradeOptions, order included: energy comes before moveSpeed
  // although the table lists them the other way round.
  worker.upgradeOptions = Json::array({"energy", "teleport", "moveSpeed"});
  EXPECT_EQ(Ids(UpgradesFromOptions(&worker)), (std::vector<std::string>{"energy", "moveSpeed"}))
      << "an unknown kind is left out";

  // playerBag tops out at 2 tiers, so it drops out while the other four restaurant kinds stay.
  // Their order is the restaurant's own and differs from the table's.
  G().upgrades = {{"playerBag", Tier("playerBag", 2)}};
  EXPECT_EQ(Ids(UpgradesFromOptions(nullptr)),
            (std::vector<std::string>{"income", "playerSpeed", "minionBag", "minionSpeed"}));
}

TEST_F(UpgradesTest, BuyingATierStopsAtTheTopAndCountsOnlyRealPurchases) {
  Player& chef = Chef(500, 500);
  chef.upgrades = Json::object();
  for (int tier = 1; tier <= 3; ++tier) {
    // The save flag and the sound list are reset on each pass, so every purchase has to set them
    // itself and cannot pass on what an earlier one left.
    G().needsSaving = false;
    C().sounds.clear();
    ASSERT_TRUE(CharUpgradeLevelUp(&chef, "moveSpeed")) << tier;
    EXPECT_EQ(chef.upgrades["moveSpeed"]["tier"], tier);
    EXPECT_DOUBLE_EQ(chef.mSpeedMax, 8 + 0.5 * tier);
    EXPECT_EQ(StatRun("cookUpgrades"), tier);
    EXPECT_EQ(Total("cookUpgrades"), tier);
    EXPECT_TRUE(G().needsSaving) << "a bought tier is saved";
    ASSERT_FALSE(C().sounds.empty());
    EXPECT_EQ(C().sounds.back().sound, "snd_shimmer");
  }
  EXPECT_FALSE(CharUpgradeLevelUp(&chef, "moveSpeed")) << "at the top";
  EXPECT_EQ(chef.upgrades["moveSpeed"]["tier"], 3);
  EXPECT_EQ(Total("cookUpgrades"), 3);

  // A re-application (a load, a respawn, the restaurant's cascade) sets the run value only.
  ObjectUpgradesUpdate(chef);
  // The restaurant's update also re-applies the chef, which is a second way the purchase could be
  // counted twice.
  ObjectUpgradesUpdate(G());
  EXPECT_EQ(StatRun("cookUpgrades"), 3);
  EXPECT_EQ(Total("cookUpgrades"), 3);

  // The restaurant: a purchase counts once, the re-application keeps the run value at its tiers.
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "playerBag"));
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "playerBag"));
  EXPECT_FALSE(CharUpgradeLevelUp(nullptr, "playerBag")) << "two tiers at most";
  EXPECT_EQ(StatRun("gameUpgrades"), 2);
  EXPECT_EQ(Total("gameUpgrades"), 2);
  // Base 2 plus two restaurant tiers. The chef was never updated directly, so the value arrived
  // through the purchase's cascade.
  EXPECT_EQ(chef.bag.capacity, 4);
  ObjectUpgradesUpdate(G());
  EXPECT_EQ(Total("gameUpgrades"), 2);

  // A worker's purchase touches neither count.
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  ASSERT_TRUE(CharUpgradeLevelUp(&worker, "energy"));
  EXPECT_EQ(worker.energyMax, 13);
  EXPECT_EQ(Total("cookUpgrades"), 3);
  // An unknown kind is refused with false, the same answer as for a kind at its top.
  EXPECT_FALSE(CharUpgradeLevelUp(&worker, "teleport"));
}

TEST_F(UpgradesTest, TheFirstChefUpgradeIsFreeOncePerGameWhateverChefIsReapplied) {
  Player& first = Chef(500, 500);
  first.upgrades = Json::object();
  ObjectUpgradesUpdate(first);
  EXPECT_EQ(StatRun("cookUpgrades"), 0);
  ASSERT_TRUE(CharUpgradeLevelUp(&first, "bagSize"));
  EXPECT_EQ(StatRun("cookUpgrades"), 1);
  // A second chef joins with no tiers: the run value must not fall back to 0.
  Player& second = Chef(700, 500);
  // The run value is shared by all chefs, so deriving a chef without tiers must not overwrite the
  // 1 earned by the first.
  second.upgrades = Json::object();
  ObjectUpgradesUpdate(second);
  EXPECT_EQ(StatRun("cookUpgrades"), 1);
  // The cascade visits both chefs, with 1 and 0 tiers, and the count has to stay at 1 whichever
  // comes last.
  ObjectUpgradesUpdate(G());
  EXPECT_EQ(StatRun("cookUpgrades"), 1);
  // A fresh game starts the run store from zero: free again there.
  RunStatsInit();
  Player& next = Chef(900, 500);
  next.upgrades = Json::object();
  // Only the chef without tiers is re-applied after the reset. The first chef still holds a tier,
  // and re-applying it as well could raise the count again.
  ObjectUpgradesUpdate(next);
  EXPECT_EQ(StatRun("cookUpgrades"), 0);
}

TEST_F(UpgradesTest, OnlyAPurchaseReachesTheTasks) {
  // The hook has to be in place before the purchases below, as they are expected to move the
  // active task.
  TasksHookInstall();
  Player& chef = Chef(500, 500);
  // These tiers are written directly, so they count as loaded and not as bought.
  chef.upgrades = {{"moveSpeed", Tier("moveSpeed", 2)}};
  G().upgrades = {{"playerSpeed", Tier("playerSpeed", 1)}};
  MissionRecord& m = MissionCreate("custom");
  MissionAddTask(m, "cook", StatTask("cookUpgrades", 2));
  MissionAddTask(m, "game", StatTask("gameUpgrades", 1));
  MissionStart("custom");
  const TaskRecord* task = MissionGetActiveTask(m);
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(task->ID.get(), "cook");

  // A load, a respawn and the restaurant's cascade: the run values follow the tiers, the task
  // and the lifetime totals do not move.
  ObjectUpgradesUpdate(chef);
  ObjectUpgradesUpdate(G());
  EXPECT_EQ(StatRun("cookUpgrades"), 2);
  EXPECT_EQ(StatRun("gameUpgrades"), 1);
  // The run value is already 2, which is the task's goal, yet its progress stays at 0: tasks
  // follow purchases and not the run value.
  EXPECT_EQ(MissionGetActiveTask(m)->value.get(), 0);
  EXPECT_EQ(Total("cookUpgrades"), 0);
  EXPECT_EQ(Total("gameUpgrades"), 0);

  ASSERT_TRUE(CharUpgradeLevelUp(&chef, "bagSize"));
  EXPECT_EQ(MissionGetActiveTask(m)->value.get(), 1);
  ASSERT_TRUE(CharUpgradeLevelUp(&chef, "bagSize"));
  // The second purchase completes the first task, so the active task has to be fetched again; the
  // earlier pointer still refers to the finished one.
  task = MissionGetActiveTask(m);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->ID.get(), "game") << "two purchases finish the chef task";
  ObjectUpgradesUpdate(G());
  // The restaurant's run value of 1 already equals this task's goal, and still the re-application
  // must not complete it.
  EXPECT_EQ(MissionGetActiveTask(m)->value.get(), 0);
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "income"));
  // One real purchase finishes the last task, which leaves the mission with no active task.
  EXPECT_EQ(MissionGetActiveTask(m), nullptr);
  EXPECT_EQ(Total("cookUpgrades"), 2);
  // The total counts the income purchase alone; the playerSpeed tier written at the start is not
  // included.
  EXPECT_EQ(Total("gameUpgrades"), 1);
}

TEST_F(UpgradesTest, TheRestaurantReachesEveryPlacedObjectOnce) {
  Player& chef = Chef(500, 500);
  chef.upgrades = Json::object();
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  Station& tree = Place("appleTree", 5, 5);
  tree.upgrades = {{"outputCap", Tier("outputCap", 1)}};
  Guest& guest = Spawn();
  // Taken before any restaurant tier is set, as the reference for a character that must not
  // change.
  const double guestSpeed = guest.mSpeedMax;
  worker.energy = 1;
  ObjectUpgradesUpdate(chef);
  ObjectUpgradesUpdate(worker);

  G().upgrades = {{"minionBag", Tier("minionBag", 1)}, {"playerSpeed", Tier("playerSpeed", 2)}};
  ObjectUpgradesUpdate(G());
  // Two playerSpeed tiers give 8 + 2 * 0.5, while the bag below stays at 2 because minionBag is
  // for workers.
  EXPECT_DOUBLE_EQ(chef.mSpeedMax, 9);
  EXPECT_EQ(chef.bag.capacity, 2);
  EXPECT_EQ(worker.bag.capacity, 2);
  EXPECT_EQ(worker.energy, 8) << "a restaurant re-application refills every worker";
  ASSERT_FALSE(tree.outputs.empty());
  // Base limit 3 plus the tree's own outputCap tier. The tree is never updated directly, so the
  // restaurant's cascade must have derived it.
  EXPECT_EQ(tree.outputs[0].limit, 4);
  EXPECT_EQ(guest.mSpeedMax, guestSpeed) << "customers offer no kinds";
  // One minionBag tier plus two playerSpeed tiers: the run value is the sum over the restaurant's
  // kinds.
  EXPECT_EQ(StatRun("gameUpgrades"), 3);
  EXPECT_EQ(Total("gameUpgrades"), 0) << "a re-application is not a purchase";

  // Buying a restaurant tier cascades too.
  worker.energy = 0;
  // Energy was set to 0 just before, so the 8 read below proves that the purchase itself refilled
  // the worker.
  ASSERT_TRUE(CharUpgradeLevelUp(nullptr, "minionSpeed"));
  EXPECT_DOUBLE_EQ(worker.mSpeedMax, 2.5);
  EXPECT_EQ(worker.energy, 8);
  EXPECT_EQ(StatRun("gameUpgrades"), 4);
}

TEST_F(UpgradesTest, OutputCapRaisesEachLimitAndLaysTheStackOutAgain) {
  Station& tree = Place("appleTree", 5, 5);
  ASSERT_EQ(tree.outputs.size(), 1u);
  // The reference is kept across all the purchases below, which relies on upgrades changing the
  // outputs in place and not rebuilding the list.
  Output& apples = tree.outputs[0];
  EXPECT_EQ(apples.limit, 3);
  ASSERT_TRUE(apples.stack);
  for (int tier = 1; tier <= 3; ++tier) {
    ASSERT_TRUE(CharUpgradeLevelUp(&tree, "outputCap"));
    // The limit is always derived from the base of 3. Adding each tier to the current limit would
    // give 4, 6 and 9 in place of 4, 5 and 6.
    EXPECT_EQ(apples.limit, 3 + tier);
    EXPECT_EQ(apples.stack->count, 3 + tier);
    // The stack needs a position for each item it can hold; more than that is allowed.
    EXPECT_GE(apples.stack->positions.size(), static_cast<std::size_t>(3 + tier));
  }
  // Output speed is offered but changes nothing.
  ASSERT_TRUE(CharUpgradeLevelUp(&tree, "outputSpeed"));
  EXPECT_EQ(apples.limit, 6);
  EXPECT_EQ(apples.timeMax, 240);
}

TEST_F(UpgradesTest, TheDumpShowsTiersDerivedValuesAndBoosts) {
  Player& chef = Chef(500, 500);
  chef.upgrades = {{"moveSpeed", Tier("moveSpeed", 2)}};
  // No separate update is made in this test, so applying the boost must also derive the values,
  // including the speed from the tier written above.
  BoostApply(&chef, "capacity", true);
  Json out = Json::object();
  chef.DumpFields(out);
  // The dump gives the bare tier number where the object itself stores a full record.
  EXPECT_EQ(out["upgrades"]["moveSpeed"], 2);
  EXPECT_EQ(out["derived"]["mSpeedMax"], 9);
  // Base 2 plus 3 from the capacity boost, with no bag tiers.
  EXPECT_EQ(out["derived"]["bagCapacity"], 5);
  EXPECT_EQ(out["boosts"]["capacity"]["time"], 120);

  Station& tree = Place("appleTree", 5, 5);
  Json t = Json::object();
  tree.DumpFields(t);
  // The limit is listed under its item's name and shows the base of 3, since this tree has no
  // tiers.
  EXPECT_EQ(t["derived"]["outputLimits"]["apple"], 3);

  G().upgrades = {{"income", Tier("income", 1)}};
  // Null targets the restaurant for boosts as well, so the result appears in the game's own dump.
  BoostApply(nullptr, "income", true);
  Json g = Json::object();
  G().DumpFields(g);
  EXPECT_EQ(g["upgrades"]["income"], 1);
  EXPECT_EQ(g["boosts"]["income"]["value"], 1);
}

}  // namespace
