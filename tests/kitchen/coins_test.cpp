// Coins: the count, payments as coin items on the cash stack, filling, the "$" pop, stocks, and
// what a customer pays and tips.
#include "kitchen/coins.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "customers/guest.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/stacks.h"
#include "kitchen/station_io.h"
#include "customers/order_callbacks.h"
#include "kitchen/trigger_callbacks.h"
#include "frame/pop_text.h"
#include "tests/kitchen/kitchen_fixture.h"
#include "ui/hud.h"

namespace {

// Checks how money moves through the kitchen: an amount becomes coin items on the cash stack or
// goes into the run's count, and that count decides stocks and what can be bought. The tests call
// the coin functions and read the result back from the items in the world, the stack's output
// counter and the run's stats. Loops that need a clean start reset these by hand or call SetUp
// again. The later tests reach the same path from a customer's payment, tip or purchase.
class CoinsTest : public fdtest::KitchenTest {
 protected:
  // A null game is tolerated. Some tests call this again inside a loop to get a new kitchen for
  // the next case, so it has to work more than once per test.
  void SetUp() override {
    KitchenTest::SetUp();
    if (Game* g = GetGame()) g->stats = Json::object();
  }
  // Coin items by value.
  std::map<int, int> CoinItems() {
    // Maps a coin's value to the number of such items, so a payment of 12 reads {5: 2, 2: 1}.
    // Looking up a value that no coin has gives 0.
    std::map<int, int> out;
    W().Each<Item>([&](Item& i) {
      if (i.ID == "coin") ++out[i.value];
    });
    return out;
  }
  Station& Cash(double col = 0, double row = 0) { return *SpawnStation(col, row, "cashStack"); }
};

TEST_F(CoinsTest, TheCountChangesByWholeCoinsAndOnlyGainsAreCollected) {
  struct Case {
    double change;
    double coins, collected;
  };
  // Fractions go down to the lower whole number, not toward zero: 2.7 adds 2, while -2.5 takes 3.
  // A loss leaves coinsCollected at 0.
  const Case cases[] = {
      {10, 10, 10}, {2.7, 2, 2}, {-3, -3, 0}, {-2.5, -3, 0}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    RunStats() = Json::object();
    CoinsChange(c.change);
    EXPECT_EQ(StatRun("coins"), c.coins) << c.change;
    EXPECT_EQ(StatRun("coinsCollected"), c.collected) << c.change;
  }
  StatRunSet("coins", 5);
  EXPECT_TRUE(CoinsAvailable(5));
  EXPECT_FALSE(CoinsAvailable(6));
}

TEST_F(CoinsTest, APaymentLandsAsFivesAndOneRest) {
  struct Case {
    int amount;
    std::map<int, int> items;
  };
  // 12 splits into two fives and a 2. An exact 5 leaves no rest, so no item of value 0 may appear.
  const Case cases[] = {
      {7, {{5, 1}, {2, 1}}}, {12, {{5, 2}, {2, 1}}}, {5, {{5, 1}}}, {3, {{3, 1}}}, {0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Station& cash = Cash();
    CoinsPlaceToCashZone(c.amount, cash.x + 300, cash.y);
    EXPECT_EQ(CoinItems(), c.items) << c.amount;
    int items = 0;
    for (const auto& [v, n] : c.items) items += n;
    EXPECT_EQ(StationOutputById(cash, "coin")->count, items) << c.amount;
  }
}

TEST_F(CoinsTest, APaymentGoesToTheNearestCashStack) {
  Station& near = Cash(0, 0);
  Station& far = Cash(20, 0);
  CoinsPlaceToCashZone(10, near.x + 50, near.y);
  EXPECT_EQ(StationOutputById(near, "coin")->count, 2);
  EXPECT_EQ(StationOutputById(far, "coin")->count, 0);
}

TEST_F(CoinsTest, WhatAFullCashStackCannotHoldGoesToTheCount) {
  Station& cash = Cash();
  CoinsPlaceToCashZone(450, cash.x, cash.y);  // 90 items of 5: full
  EXPECT_EQ(CoinItems()[5], 90);
  EXPECT_EQ(StatRun("coins"), 0);
  // With no place left the whole 27 goes to the count, including the 2 that would have been the
  // rest item.
  CoinsPlaceToCashZone(27, cash.x, cash.y);
  EXPECT_EQ(CoinItems()[5], 90);
  EXPECT_EQ(StatRun("coins"), 27);
}

TEST_F(CoinsTest, NoCashStackPlacesNothing) {
  CoinsPlaceToCashZone(25, 0, 0);
  EXPECT_TRUE(CoinItems().empty());
  EXPECT_FALSE(CashZoneFill(25));
}

TEST_F(CoinsTest, FillingDropsTheFivesOneEveryThreeFrames) {
  Cash();
  EXPECT_FALSE(CashZoneFill(0));
  // 120 coins make 24 fives. The second argument is the delay of the first, so the last one waits
  // 60 + 3 * 23 = 129 frames.
  ASSERT_TRUE(CashZoneFill(120, 60));
  std::vector<int> delays;
  W().Each<Item>([&](Item& i) {
    if (i.ID == "coin") delays.push_back(i.delayFor);
  });
  ASSERT_EQ(delays.size(), 24u);
  std::sort(delays.begin(), delays.end());
  for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_EQ(delays[i], 60 + 3 * static_cast<int>(i));
  EXPECT_EQ(CoinItems()[5], 24);
}

TEST_F(CoinsTest, StocksAreWorthTheirCoins) {
  struct Case {
    double coins, upgrades;
    int stocks;
    double toNext;
  };
  // Without upgrades a stock costs 300: 899 buys 2 and lacks 1 for the third, while exactly 900
  // buys 3 and has a full 300 to go. Four upgrades raise the price to 400, so 399 buys none.
  const Case cases[] = {
      {899, 0, 2, 1}, {900, 0, 3, 300}, {0, 0, 0, 300}, {400, 4, 1, 400}, {399, 4, 0, 1},
  };
  for (const Case& c : cases) {
    StatRunSet("coins", c.coins);
    StatRunSet("gameUpgrades", c.upgrades);
    EXPECT_EQ(RestartStocksCalculate(), c.stocks) << c.coins;
    EXPECT_EQ(CoinsToNextStock(), c.toNext) << c.coins;
  }
  StockChange(2);
  EXPECT_TRUE(StockIsAvailable(2));
  EXPECT_FALSE(StockIsAvailable(3));
}

// What a listener after the views heard: the notice, the HUD's two counters then, and whether
// a save was asked for yet.
std::vector<std::string> gHeard;
void HearAfterTheViews(const Notice& n) {
  static const char* kKinds[] = {"stat",    "counters",   "coins",  "stocks",
                                 "setting", "soundLevel", "unlock", "unlocksChecked",
                                 "bought",  "shownOwned"};
  // The kind's number indexes the table, so the names must stay in the order of the enum and cover
  // its values.
  std::string line = kKinds[static_cast<int>(n.kind)];
  if (n.key) line += " " + *n.key;
  line += " " + std::to_string(static_cast<int>(n.amount)) + " " + GuiCounters()[0].text + "/" +
          GuiCounters()[1].text;
  const Game* g = GetGame();
  // Records the flag as it stands during the notice. If the save were asked for first, the suffix
  // would turn up in the heard lines and fail the comparison.
  line += g && g->needsSaving ? " saving" : "";
  gHeard.push_back(line);
}

// The owner changes the count, posts its notices (the HUD has shown it by the time anything
// after the views hears), and only then asks for the save.
TEST_F(CoinsTest, AChangeIsMadeThenPostedThenMarkedForSaving) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    double n;
    Lines heard;
  };
  // The count runs on between cases: 12, then 12 - 5 = 7, and 0.5 rounds down to nothing but is
  // still posted with amount 0. The loss has no coinsCollected line.
  const Case cases[] = {
      {"coins", 12, {"stat coins 12 012/00", "stat coinsCollected 12 012/00", "coins 12 012/00"}},
      {"coins", -5, {"stat coins -5 007/00", "coins -5 007/00"}},
      {"coins", 0.5, {"stat coins 0 007/00", "coins 0 007/00"}},
      {"stocks", 2, {"counters 0 007/02", "stocks 2 007/02"}},
  };
  ASSERT_NE(GetGame(), nullptr);
  NoticeListen(&HearAfterTheViews, NoticePlace::kReaction);
  for (const Case& c : cases) {
    gHeard.clear();
    // Cleared per case so the flag tells of this change alone. Coins set it, even for the 0.5 that
    // adds nothing; stocks do not.
    GetGame()->needsSaving = false;
    if (std::string(c.what) == "coins")
      CoinsChange(c.n);
    else
      StockChange(c.n);
    EXPECT_EQ(gHeard, c.heard) << c.what << " " << c.n;
    EXPECT_EQ(GetGame()->needsSaving, std::string(c.what) == "coins") << c.what << " " << c.n;
  }
  NoticeUnlisten(&HearAfterTheViews);
}

TEST_F(CoinsTest, ThePopShowsTheAmountAndItsStyle) {
  PopDmgText* plain = static_cast<PopDmgText*>(PopCoins(10, 20, 25));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->txt, "$25");
  EXPECT_EQ(plain->scale, 0.1);
  EXPECT_EQ(plain->scaleMax, 1);
  EXPECT_EQ(plain->mDelay, 30);
  PopDmgText* boosted = static_cast<PopDmgText*>(PopCoins(10, 20, 50, true));
  EXPECT_EQ(boosted->scaleMax, 1.5);
  EXPECT_EQ(boosted->color, engine::gfx::MakeColor(170, 212, 0));
  // It swells, holds, shrinks and is gone.
  const engine::Ref<PopDmgText> ref(plain);
  // These two fields are filled so that leftovers would show if a later text is built in the same
  // memory. The first text is watched through a reference, as its raw pointer may not be read once
  // the steps have removed it.
  boosted->hide = true;
  boosted->subTitle = "a subtitle long enough to live on the heap";
  for (int i = 0; i < 80; ++i) W().Step();
  EXPECT_FALSE(ref);
  // A new text built where a gone one was starts as any new one: nothing of the last.
  PopDmgText* next = static_cast<PopDmgText*>(PopCoins(30, 40, 7));
  EXPECT_FALSE(ref);
  EXPECT_EQ(next->txt, "$7");
  EXPECT_FALSE(next->hide);
  EXPECT_TRUE(next->subTitle.empty());
  EXPECT_EQ(next->scale, 0.1);
  EXPECT_EQ(next->basex, 30);
  EXPECT_EQ(engine::Ref<PopDmgText>(next).Get(), next);
}

TEST_F(CoinsTest, ACustomerPaysAndTipsOnTheCashStack) {
  Station& cash = Cash();
  Guest* g = W().Create<Guest>(cash.x + 200, cash.y);
  GuestPay(*g, 25);
  EXPECT_EQ(CoinItems()[5], 5);

  struct Case {
    double spent;
    int tip;
  };
  // The tip is about a tenth of what was spent, but at least 1: 25 gives 2.5 and pays 3, while 4
  // and 0 both pay 1.
  for (const Case& c : {Case{30, 3}, Case{4, 1}, Case{0, 1}, Case{25, 3}}) {
    SetUp();
    Station& c2 = Cash();
    Guest* guest = W().Create<Guest>(c2.x + 200, c2.y);
    guest->spent = c.spent;
    Trigger t;
    TipTriggerActivated(c2, *guest, t);
    int total = 0;
    for (const auto& [v, n] : CoinItems()) total += v * n;
    EXPECT_EQ(total, c.tip) << c.spent;
    EXPECT_EQ(guest->goalIndex, 6);  // on its way out
  }
}

TEST_F(CoinsTest, AnEatenOrderIsPaidThenTheCustomerHeadsForTheTipJar) {
  Station& cash = Cash();
  Station& table = *SpawnStation(2, 0, "guestTable", 1);
  struct Case {
    bool vip;
    double waited, patience;
    int goal;  // 9 tip jar, 6 leaving
    int paid;
  };
  // The second guest pays double, 60, though spent stays at 30. The third waited 30 against a
  // patience of 20 and so skips the tip jar.
  for (const Case& c : {Case{false, 10, 20, 9, 30}, Case{true, 10, 20, 9, 60},
                        Case{false, 30, 20, 6, 30}}) {
    // Pointers are gathered first and destroyed afterwards, so the world's items are not changed
    // while they are being walked.
    for (Item* i : [&] {
           std::vector<Item*> v;
           W().Each<Item>([&](Item& it) { v.push_back(&it); });
           return v;
         }())
      W().Destroy(i);
    W().Step();
    StationOutputById(cash, "coin")->count = 0;
    Guest* g = W().Create<Guest>(cash.x + 100, cash.y);
    g->hasOrder = true;
    g->station = &table;
    g->isVip = c.vip;
    // State 1 with a timeout of 2 is over after the two updates below. State 2 then gets a timeout
    // from 60 to 90, so 90 updates are enough to reach state 3.
    g->order.state = 1;
    g->order.timeout = 2;
    g->order.price = 30;
    g->order.waitTime = c.waited;
    g->order.patience = c.patience;
    GuestOrderUpdate(*g);
    GuestOrderUpdate(*g);
    ASSERT_EQ(g->order.state, 2);
    EXPECT_GE(g->order.timeout, 60);
    EXPECT_LE(g->order.timeout, 90);
    for (int i = 0; i < 90 && g->order.state == 2; ++i) GuestOrderUpdate(*g);
    EXPECT_EQ(g->order.state, 3);
    EXPECT_EQ(g->spent, 30);
    EXPECT_EQ(g->goalIndex, c.goal);
    int total = 0;
    W().Each<Item>([&](Item& it) { total += it.ID == "coin" && it.IsActive() ? it.value : 0; });
    EXPECT_EQ(total, c.paid) << c.vip;
  }
}

}  // namespace

namespace {

TEST_F(CoinsTest, TheStandSellsWhatItShowsForTen) {
  Station& cash = Cash();
  Station& stand = *SpawnStation(3, 0, "stand");
  ASSERT_FALSE(stand.outputs.empty());
  Output& shown = stand.outputs[0];
  ASSERT_TRUE(shown.stack);
  ASSERT_TRUE(SpawnOutputToStack(shown, shown.stack, 1));
  for (int i = 0; i < 60; ++i) W().Step();  // the juice lands on the display
  Trigger t;
  // The flag only labels the round. The first guest takes the single juice, which is what empties
  // the stand for the second, and the total stays at 10 because the coins of the first round are
  // still counted.
  for (bool stocked : {true, false}) {
    Guest* g = W().Create<Guest>(stand.x, stand.y + 100);
    ShoppingTriggerActivated(stand, *g, t);
    EXPECT_EQ(g->goalIndex, 6) << stocked;
    int total = 0;
    W().Each<Item>([&](Item& it) { total += it.ID == "coin" && it.IsActive() ? it.value : 0; });
    EXPECT_EQ(total, 10) << stocked;  // the empty stand earns nothing more
  }
  (void)cash;
}

}  // namespace
