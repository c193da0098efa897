// Who owns which item: free items, unlocks and purchases with the game's coins, advert prices with
// adverts off, the winter set, stat locks, and ownership through a restart of the game.
#include <gtest/gtest.h>

#include <string>

#include "frame/ads.h"
#include "frame/stats.h"
#include "tests/frame/game_fixture.h"
#include "wardrobe/global_shop.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace {

class Unlocks : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    // Cleared after the boot, so that a flag found set later comes from the test's own calls.
    C().saveNeeded = false;
  }
  // Gives the table's own record, so changes through it reach the game. The id must be in the
  // table, because EXPECT records a failure without leaving the function.
  Json& Item(const char* id) {
    Json* item = ItemGetById(id);
    EXPECT_NE(item, nullptr) << id;
    return *item;
  }
  // A missing entry comes back as a null Json, which the tests can tell apart from a stored
  // number.
  Json Unlock(const char* id) const {
    const Json* v = engine::JsonFind(GetConfig()->unlocks, id);
    return v ? *v : Json();
  }
};

TEST_F(Unlocks, WhatCountsAsOwned) {
  EXPECT_TRUE(ItemIsOwned(Item("vrGlasses"))) << "free";
  EXPECT_TRUE(Unlock("vrGlasses").is_null());
  EXPECT_FALSE(ItemIsOwned(Item("tophat")));
  C().unlocks["tophat"] = 3;
  EXPECT_TRUE(ItemIsOwned(Item("tophat")));
  EXPECT_TRUE(GlobalShopItemInStash(Item("tophat")));
  // An entry of 0 counts as not owned although the key exists, so ownership depends on the value
  // and not on the key alone.
  C().unlocks["tophat"] = 0;
  EXPECT_FALSE(ItemIsOwned(Item("tophat")));
  // The chef's defaults are unlocked at every start.
  EXPECT_EQ(Unlock("cookHat"), 1);
  EXPECT_EQ(Unlock("cookOutfit"), 1);
  EXPECT_TRUE(ItemIsOwned(Item("cookHat")));
}

TEST_F(Unlocks, BuyingWithCoins) {
  struct Case {
    const char* name;
    double coins;
    bool free;
    Json price;  // replaces the item's price; null keeps it (30)
    bool bought;
    double coinsAfter;
  };
  const Case cases[] = {
      {"exactly enough", 30, false, nullptr, true, 0},
      {"one short", 29, false, nullptr, false, 29},
      {"plenty", 100, false, nullptr, true, 70},
      {"given free", 0, true, nullptr, true, 0},
      {"a price that is no number", 500, false, "30", false, 500},
      {"no price at all", 500, false, Json::object(), false, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one game, so the unlock left by an earlier purchase is removed first.
    C().unlocks.erase("nerdGlasses");
    // The purchase marks this copy as owned. The table's record learns of it through the unlocks
    // entry, which the last check of the loop relies on.
    Json item = Item("nerdGlasses");  // the shop's copy, as a card holds it
    item["itemOwned"] = false;
    // An empty object in the case means that the price field is removed; other values except null
    // replace it.
    if (c.price.is_object()) item.erase("itemPrice");
    else if (!c.price.is_null()) item["itemPrice"] = c.price;
    StatRunSet("coins", c.coins);
    // The count carries over from case to case, so each one compares with its own starting value.
    const double boughtBefore = StatRun("itemsBought");
    C().saveNeeded = false;
    EXPECT_EQ(GlobalShopBuyItem(item, c.free), c.bought);
    EXPECT_EQ(StatRun("coins"), c.coinsAfter);
    EXPECT_EQ(item["itemOwned"], c.bought);
    EXPECT_EQ(StatRun("itemsBought"), boughtBefore + (c.bought ? 1 : 0));
    EXPECT_EQ(C().saveNeeded, c.bought);
    // A purchase stores 3, while ItemUnlock stores 1. A refused purchase leaves no entry at all.
    EXPECT_EQ(Unlock("nerdGlasses"), c.bought ? Json(3) : Json());
    EXPECT_EQ(ItemIsOwned(Item("nerdGlasses")), c.bought);
  }
  StatRunSet("coins", 0);
  EXPECT_TRUE(ShopHasCoins(0));
  EXPECT_FALSE(ShopHasCoins(1));
}

TEST_F(Unlocks, AdvertPricesBecomeCoinsWithAdvertsOff) {
  int adverts = 0;
  for (const Json& item : C().items) adverts += item["itemPrice"] == 1;
  EXPECT_EQ(adverts, 31);
  C().adsEnabled = false;
  // Items priced 1 are the advert ones counted above. After this call none is left at 1, while 30
  // and 0 still occur, so 35 is not given to every item.
  ItemPriceUpdate();
  for (const Json& item : C().items) EXPECT_NE(item["itemPrice"], 1) << item["itemId"];
  EXPECT_EQ(Item("santaCoat")["itemPrice"], 35);
  EXPECT_EQ(Item("policeSiren")["itemPrice"], 35);
  EXPECT_EQ(Item("cookHat")["itemPrice"], 30);
  EXPECT_EQ(Item("vrGlasses")["itemPrice"], 0);
}

TEST_F(Unlocks, UnlockingAndTheWinterSet) {
  // The boot has already unlocked the chef's defaults. Starting from an empty object lets the
  // comparison below prove that the winter set adds exactly three entries.
  C().unlocks = Json::object();
  ItemUnlockSet("summer");
  EXPECT_TRUE(C().unlocks.empty());
  EXPECT_FALSE(C().saveNeeded);
  ItemUnlockSet("winter");
  EXPECT_EQ(C().unlocks, Json::parse(R"({"santaCoat":1,"santaHat":1,"weaponSantaBag":1})"));
  EXPECT_EQ(Item("santaHat")["itemOwned"], true);
  EXPECT_TRUE(C().saveNeeded);
  C().unlocks["tophat"] = 3;
  ItemUnlock("tophat");
  EXPECT_EQ(Unlock("tophat"), 1) << "unlocked again, still owned";
}

TEST_F(Unlocks, AStatLockHoldsAnItemBackUntilItIsMet) {
  Json& item = Item("itemTuxedo");
  ItemSetUnlockCondition(item, ItemCreateUnlockCondition("coinsCollected", 500, 2));
  StatRunSet("coinsCollected", 120);
  EXPECT_TRUE(ItemIsLocked(item));
  // This percentage runs to 100: 120 of 500 gives 24.
  EXPECT_DOUBLE_EQ(ItemCountUnlockPercent(item), 24);
  // With the need unmet, the check fills in the label and the lock text but adds no unlock entry.
  ItemsCheckUnlocks();
  EXPECT_EQ(ItemGetLockString(&item), "Coins Collected:\n120/500 (IN ONE RUN)");
  EXPECT_EQ(item["itemLockLabel"], "Coins Collected");
  EXPECT_TRUE(Unlock("itemTuxedo").is_null());

  // A free item behind an active lock is not owned.
  Json& free = Item("spaceSuit");
  ItemSetUnlockCondition(free, TotalUnlock("ordersCompleted", 1000000));
  EXPECT_FALSE(ItemIsOwned(free));

  struct Source {
    int source;
    const char* text;
  };
  for (const Source& s : {Source{0, "Coins Collected:\n"}, Source{3, "Coins Collected KILLS:\n"},
                          Source{4, "Coins Collected RUN KILLS:\n"}}) {
    // Each source is tried on a copy, so the item keeps its one-run lock for the steps after the
    // loop.
    Json rec = item;
    ItemSetUnlockCondition(rec, LockCreate("coinsCollected", 500, s.source));
    ItemUpdateUnlockStr(rec);
    // Finding the text at position 0 compares just the beginning, since the counts follow the line
    // break.
    EXPECT_EQ(ItemGetLockString(&rec).rfind(s.text, 0), 0u) << ItemGetLockString(&rec);
  }

  // Reaching the need exactly is enough. ItemIsLocked answers from the stat at once, and the check
  // that follows records the unlock as 1.
  StatRunSet("coinsCollected", 500);
  EXPECT_FALSE(ItemIsLocked(item));
  ItemsCheckUnlocks();
  EXPECT_EQ(item["itemLocked"], false);
  EXPECT_EQ(Unlock("itemTuxedo"), 1);
  EXPECT_TRUE(ItemIsOwned(item));
  EXPECT_EQ(ItemGetLockString(nullptr), "");
}

TEST_F(Unlocks, ABoughtItemIsOwnedAfterARestart) {
  StatRunSet("coins", 60);
  ASSERT_TRUE(GlobalShopBuyItem(Item("tophat")));
  C().unlocks["cookHat"] = 3;  // bought once, given again at every start
  C().saveNeeded = true;
  Steps(1);  // the write
  // Without a finished write the restart below would have no purchase to load, so the test stops
  // here if the flag is still set.
  ASSERT_FALSE(C().saveNeeded);

  // The old world and the cache go before the boot, so that the unlocks checked below come from
  // the saved data and not from what was left in memory.
  engine::ResetWorld();
  CacheClear();
  Boot(3);
  EXPECT_EQ(Unlock("tophat"), 3);
  EXPECT_TRUE(ItemIsOwned(Item("tophat")));
  EXPECT_EQ(Unlock("cookHat"), 1);
  EXPECT_FALSE(ItemIsOwned(Item("itemTuxedo")));
}

TEST_F(Unlocks, UnlocksOfTheWrongTypeInTheDataFileAreDropped) {
  engine::ResetWorld();
  CacheClear();
  // Written before the boot, which reads it. The valid entry beside the two bad ones has to
  // survive, so one bad value must not discard the whole set.
  WriteData(R"({"version":1,"unlocks":{"tophat":3,"itemTuxedo":"yes","itemAfro":null}})");
  Boot(3);
  EXPECT_EQ(Unlock("tophat"), 3);
  EXPECT_TRUE(Unlock("itemTuxedo").is_null());
  EXPECT_FALSE(ItemIsOwned(Item("itemTuxedo")));
  EXPECT_FALSE(ItemIsOwned(Item("itemAfro")));
}

}  // namespace
