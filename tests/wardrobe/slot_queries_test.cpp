// Queries by slot over the item table (table order, owned first in the wardrobe's order, the
// items not yet owned), unlock progress of locked items, and the player lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "frame/stats.h"
#include "tests/frame/game_fixture.h"
#include "wardrobe/items.h"
#include "wardrobe/slot_queries.h"
#include "wardrobe/unlocks.h"

namespace {

// SetUp runs before each test, so every test here boots the game again before it changes unlocks,
// stats or records.
class SlotQueries : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
  }
  // Keeps the order of the records, so comparing the result checks the order as well as the
  // content. The pointers must not be null.
  static std::vector<std::string> Ids(const std::vector<Json*>& records) {
    std::vector<std::string> ids;
    for (const Json* r : records) ids.push_back((*r)["itemId"]);
    return ids;
  }
};

TEST_F(SlotQueries, SlotsInTableOrder_OwnedFirstForTheList) {
  struct Slot {
    const char* slot;
    std::size_t all, notOwned;  // after a fresh start: free items and the cook's pieces owned
  };
  // The difference between the two numbers is what a fresh game owns: 56 - 52 = 4 hats, the four
  // ids expected below. A slot without items gives empty lists.
  for (const Slot& s : {Slot{"head", 56, 52}, Slot{"pants", 42, 38}, Slot{"glasses", 23, 22},
                        Slot{"neck", 22, 19}, Slot{"shoes", 0, 0}}) {
    SCOPED_TRACE(s.slot);
    const std::vector<Json*> all = ItemArrayBySlot(s.slot);
    EXPECT_EQ(all.size(), s.all);
    EXPECT_EQ(ItemsBySlotLocked(s.slot).size(), s.notOwned);
    EXPECT_EQ(ItemIdsBySlotUnlocked(s.slot).size(), s.all - s.notOwned);
    // Table order.
    std::size_t last = 0;
    for (const Json* r : all) {
      // The position is searched from the start of itemIds for each record and may not fall below
      // the previous one. The search has no end check, so every returned id must be in itemIds.
      std::size_t at = 0;
      while (C().itemIds[at] != (*r)["itemId"]) ++at;
      EXPECT_GE(at, last);
      last = at;
    }
  }
  EXPECT_EQ(ItemIdsBySlotUnlocked("head"),
            (std::vector<std::string>{"itemPumpkinHat", "cookHat", "spaceHelmet", "itemGradCap"}));

  // The new unlock shows up third, between cookHat and spaceHelmet, so the owned group does not
  // follow the order of unlocking.
  C().unlocks["tophat"] = 3;
  Json* locked = ItemGetById("itemTuxedo");
  // A fresh game is far from a million orders, so the lock holds and the item moves to the end of
  // its list. The size stays 42: locked items are moved, not left out.
  ItemSetUnlockCondition(*locked, TotalUnlock("ordersCompleted", 1000000));
  const std::vector<std::string> heads = Ids(ItemsBySlotForList("head"));
  EXPECT_EQ(std::vector<std::string>(heads.begin(), heads.begin() + 5),
            (std::vector<std::string>{"itemPumpkinHat", "cookHat", "tophat", "spaceHelmet",
                                      "itemGradCap"}));
  const std::vector<std::string> outfits = Ids(ItemsBySlotForList("pants"));
  EXPECT_EQ(outfits.back(), "itemTuxedo") << "locked items come last";
  EXPECT_EQ(outfits.size(), 42u);

  // An id without a record is passed over; the earlier game's pistol is never listed as owned.
  C().itemIds.push_back("itemGone");
  ASSERT_NE(ItemCreate("weaponPistol", "sprite_head_cook_hat", -1, "weapon1", "levelAll", 0), nullptr);
  EXPECT_EQ(ItemArrayBySlot("weapon1").size(), 1u);
  EXPECT_TRUE(ItemIdsBySlotUnlocked("weapon1").empty());
  EXPECT_EQ(ItemArrayBySlot("head").size(), 56u);
}

TEST_F(SlotQueries, UnlockProgressOfLockedItems) {
  Json& near = *ItemGetById("itemTuxedo");
  Json& far = *ItemGetById("itemKilt");
  Json& still = *ItemGetById("itemToga");
  // The last argument picks the value that counts. With 2 it is this run's coins, 150 against a
  // need of 100; with 0 it is the total of orders, 10 of 40.
  ItemSetUnlockCondition(near, ItemCreateUnlockCondition("coinsCollected", 100, 2));
  ItemSetUnlockCondition(far, ItemCreateUnlockCondition("ordersCompleted", 40, 0));
  ItemSetUnlockCondition(still, ItemCreateUnlockCondition("guestsServed", 10, 1));
  near["itemLockLabel"] = "Coins";
  StatRunSet("coinsCollected", 150);  // past the need
  StatRunSet("ordersCompleted", 4);
  StatTotalSet("ordersCompleted", 10);
  const std::vector<UnlockProgress> moved = ItemsAffectedByStats();
  ASSERT_EQ(moved.size(), 2u) << "a best-value lock never moves";
  EXPECT_EQ(moved[0].ID, "itemTuxedo");
  EXPECT_EQ(moved[0].percent, 1);
  EXPECT_TRUE(moved[0].unlocked);
  EXPECT_EQ(moved[0].progress, 100) << "bounded by the need";
  EXPECT_EQ(moved[0].change, 150);
  EXPECT_EQ(moved[0].name, "Coins");
  EXPECT_EQ(moved[0].sort, 100);
  // Progress and change come from different values here: the total of 10 gives 10 / 40 = 0.25,
  // while the change is the 4 orders of this run.
  EXPECT_EQ(moved[1].ID, "itemKilt");
  EXPECT_DOUBLE_EQ(moved[1].percent, 0.25);
  EXPECT_FALSE(moved[1].unlocked);
  EXPECT_EQ(moved[1].change, 4);
  EXPECT_EQ(moved[1].progress, 10);
  EXPECT_STREQ(moved[1].sprite.Name(), "sprite_pants_kilt");
}

TEST_F(SlotQueries, PlayerLookups) {
  EXPECT_EQ(PlayerByIndex(7), nullptr);
  Player* first = PlayerGetEngaged();
  ASSERT_NE(first, nullptr) << "a game has a chef";
  auto* second = W().Create<PlayerFighter>(0, 0);
  second->index = 7;
  EXPECT_EQ(PlayerByIndex(7), second);
  // A second player alone does not change who is engaged; setting its upToNpc does.
  EXPECT_EQ(PlayerGetEngaged(), first);
  second->upToNpc = true;
  EXPECT_EQ(PlayerGetEngaged(), second);
}

}  // namespace
