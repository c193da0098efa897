// Upgrade cards: pricing in coins or stocks, FREE for a chef's first tier, MAX at the top,
// re-pricing on every coin change, and buying only what the target can still take and pay for.
#include "ui/screens/upgrade_card.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "progress/boosts.h"
#include "customers/minion.h"
#include "engine/gfx/draw.h"
#include "frame/utils.h"
#include "progress/upgrades.h"
#include "kitchen/coins.h"
#include "tests/customers/customers_fixture.h"
#include "ui/services.h"

namespace {

// Builds cards for a chef, a worker or the restaurant and checks what they ask and what a purchase
// does. A buyer's tiers are JSON records keyed by upgrade ID, in the shape made here, and a card
// reads them together with the buyer's money when it is updated. A purchase looks at the buyer's
// live tier again, takes the money, raises the tier and has the other cards priced anew. Coins are
// a run statistic and stocks a game statistic, so both have to be set before a card is created or
// its first price is wrong.
Json Tier(const std::string& id, int tier) { return {{"ID", id}, {"tier", tier}, {"index", 0}}; }

class UpgradeCardTest : public fdtest::CustomersTest {
 protected:
  // The upgrade table has to be filled before a card can be looked up by ID. The restaurant's own
  // upgrades are emptied so that each test starts it at tier 0.
  void SetUp() override {
    CustomersTest::SetUp();
    UpgradesInit();
    BoostsInit();
    GetGame()->upgrades = Json::object();
  }
  // The target goes in before the update, because the price depends on it; without one the card
  // keeps its default values. The world owns the card, so a test that wants it gone destroys it
  // there.
  static UpgradeItem& Card(const std::string& id, engine::Instance* target) {
    UpgradeItem* card = UpgradeItemCreate(*UpgradeById(id), 280, 520);
    if (target) card->target = engine::Ref<engine::Instance>(target);
    UpgradeItemUpdate(*card);
    return *card;
  }
  // Sets an absolute amount by applying the difference: going from 70 to 120 is a change of +50.
  static void SetCoins(double n) { StatChange("coins", n - StatRun("coins")); }
  static void SetStocks(double n) { GameStatSet("stocks", n); }
};

TEST_F(UpgradeCardTest, PricesFollowTheKindTheTierTheBuyerAndTheMoney) {
  struct Case {
    const char* label;
    const char* buyer;  // "chef", "worker", "game"
    const char* id;
    int tier;
    double cookUpgrades, coins, stocks;
    int price;
    const char* priceString;
    bool affordable, interactive;
  };
  // What makes a chef's card free is that the chef has bought nothing yet in this run, not the
  // card's tier: a bag at tier 2 is still free. Having exactly the price is enough, as 49 against
  // 50 fails and 100 against 100 passes. At the top tier a price is still worked out and may be
  // affordable, but the card no longer reacts.
  const Case cases[] = {
      {"chef's first tier is free", "chef", "moveSpeed", 0, 0, 0, 0, 0, "FREE", true, true},
      {"free even at tier 2", "chef", "bagSize", 2, 0, 0, 0, 0, "FREE", true, true},
      {"chef after a purchase", "chef", "moveSpeed", 1, 1, 99, 0, 100, "100", false, true},
      {"chef after a purchase, paid", "chef", "moveSpeed", 1, 1, 100, 0, 100, "100", true, true},
      {"worker never free", "worker", "moveSpeed", 0, 0, 49, 0, 50, "50", false, true},
      {"worker bag at tier 1", "worker", "bagSize", 1, 0, 120, 0, 100, "100", true, true},
      {"restaurant grip in stocks", "game", "playerBag", 1, 0, 999, 4, 5, "5", false, true},
      {"restaurant grip, 5 stocks", "game", "playerBag", 1, 0, 0, 5, 5, "5", true, true},
      {"restaurant income tier 0", "game", "income", 0, 0, 0, 1, 1, "1", true, true},
      {"maxed", "worker", "moveSpeed", 3, 0, 999, 0, 200, "200", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The purchase count below is added, not set, so without this reset it would pile up from case
    // to case.
    RunStats() = Json::object();
    StatChange("cookUpgrades", c.cookUpgrades);
    SetCoins(c.coins);
    SetStocks(c.stocks);
    engine::Instance* target = GetGame();
    std::string buyer = c.buyer;
    if (buyer == "chef") target = &Chef(500, 500);
    if (buyer == "worker") target = SpawnMinion(-10, -10, "apple");
    // A reference, so that the assignment below lands in the buyer's own records. It has to happen
    // before the card is created, which reads the tier straight away.
    Json& records = buyer == "game" ? GetGame()->upgrades : static_cast<GameObject*>(target)->upgrades;
    records = {{c.id, Tier(c.id, c.tier)}};
    UpgradeItem& card = Card(c.id, target);
    EXPECT_EQ(card.tier, c.tier);
    EXPECT_EQ(card.price, c.price);
    EXPECT_EQ(card.priceString, c.priceString);
    // A free card keeps the plain text size; a number is drawn larger.
    EXPECT_EQ(card.priceScale, c.price == 0 ? 1 : 1.2);
    EXPECT_EQ(card.affordable, c.affordable);
    EXPECT_EQ(card.interactive, c.interactive);
    EXPECT_EQ(card.IsStockPrice(), buyer == "game");
    // The card goes before its target, and the restaurant's records are emptied, so nothing from
    // this case takes part in the next.
    W().Destroy(&card);
    if (target != GetGame()) W().Destroy(target);
    GetGame()->upgrades = Json::object();
  }
}

TEST_F(UpgradeCardTest, BuyingReachesTheTargetAndRepricesEveryCard) {
  RunStats() = Json::object();
  // Enough for either card but not for both: 50 for the speed leaves 70, short of the bag's 100.
  SetCoins(120);
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  worker.upgrades = {{"bagSize", Tier("bagSize", 1)}};
  UpgradeItem& speed = Card("moveSpeed", &worker);
  UpgradeItem& bag = Card("bagSize", &worker);
  ASSERT_TRUE(bag.affordable) << "100 of 120";
  EXPECT_TRUE(UpgradeClickTest(speed));
  EXPECT_EQ(StatRun("coins"), 70);
  EXPECT_EQ(ObjUpgradeGetTier(&worker, "moveSpeed"), 1);
  EXPECT_EQ(speed.tier, 1);
  EXPECT_EQ(speed.price, 100);
  EXPECT_TRUE(speed.selected);
  // The test never updates this card itself; the purchase on the other one did it.
  EXPECT_FALSE(bag.affordable) << "re-priced at once";
  // A coin change from anywhere re-prices too.
  CoinsChange(30);
  EXPECT_TRUE(bag.affordable);
  // The 30 coins above brought the sum to exactly 100, which was enough; one less makes 99 and the
  // card is out of reach again.
  CoinsChange(-1);
  EXPECT_FALSE(bag.affordable);
}

TEST_F(UpgradeCardTest, TheThirdTierLeavesThreeMarksAndMax) {
  SetCoins(1000);
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  UpgradeItem& card = Card("moveSpeed", &worker);
  // The three tiers cost 50, 100 and 150, so 700 of the 1000 coins remain. The fourth attempt
  // therefore fails because of the tier limit and not for lack of money.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(UpgradeClickTest(card)) << i;
  EXPECT_EQ(StatRun("coins"), 1000 - 50 - 100 - 150);
  EXPECT_EQ(card.tier, 3);
  EXPECT_FALSE(card.interactive);
  EXPECT_FALSE(UpgradeClickTest(card)) << "nothing past the top";
  EXPECT_EQ(StatRun("coins"), 700);
}

TEST_F(UpgradeCardTest, AStaleCardPaysOnlyForTheLiveTier) {
  // Covers the 50 the card still shows but not the 150 of the live tier, so the two prices lead to
  // different outcomes.
  SetCoins(120);
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  UpgradeItem& card = Card("moveSpeed", &worker);
  ASSERT_EQ(card.price, 50);
  // Bought elsewhere since the card was priced: the next tier now costs 150.
  worker.upgrades = {{"moveSpeed", Tier("moveSpeed", 2)}};
  EXPECT_FALSE(UpgradeClickTest(card));
  EXPECT_EQ(StatRun("coins"), 120) << "50 would have been taken for a 150 tier";
  EXPECT_EQ(ObjUpgradeGetTier(&worker, "moveSpeed"), 2);
  // Maxed elsewhere: nothing is taken either.
  worker.upgrades = {{"moveSpeed", Tier("moveSpeed", 3)}};
  // Plenty of money this time, which leaves the top tier as the only reason to refuse.
  SetCoins(1000);
  EXPECT_FALSE(UpgradeClickTest(card));
  EXPECT_EQ(StatRun("coins"), 1000);
}

TEST_F(UpgradeCardTest, AFailedLevelUpTakesNothing) {
  SetCoins(500);
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  // A copy, so changing its ID leaves the upgrade table as it is. The card is then put together by
  // hand because the helper finds upgrades by ID and could not find this one.
  Json row = *UpgradeById("moveSpeed");
  row["ID"] = "gone";  // a kind the table no longer holds
  UpgradeItem* card = UpgradeItemCreate(row, 280, 520);
  card->target = engine::Ref<engine::Instance>(&worker);
  UpgradeItemUpdate(*card);
  EXPECT_FALSE(UpgradeClickTest(*card));
  // The money must stay even though the card had a target and enough coins.
  EXPECT_EQ(StatRun("coins"), 500);
}

TEST_F(UpgradeCardTest, ACardWithNoTargetDoesNothing) {
  SetCoins(500);
  UpgradeItem& card = Card("moveSpeed", nullptr);
  EXPECT_EQ(card.price, 100) << "keeps its defaults";
  EXPECT_FALSE(UpgradeClickTest(card));
  EXPECT_EQ(StatRun("coins"), 500);
  // A target that went away is no target either.
  Minion* worker = SpawnMinion(-10, -10, "apple");
  UpgradeItem& orphan = Card("moveSpeed", worker);
  // The card holds a reference that notices the destruction, so a click then finds no buyer
  // instead of reaching a dead object.
  W().Destroy(worker);
  EXPECT_FALSE(UpgradeClickTest(orphan));
  EXPECT_EQ(StatRun("coins"), 500);
}

TEST_F(UpgradeCardTest, TheRestaurantPaysInStocks) {
  SetStocks(6);
  // With no coins at all, the purchase can only have been paid in stocks: 6 less 2 leaves 4, one
  // short of the next price of 5.
  SetCoins(0);
  UpgradeItem& card = Card("playerBag", GetGame());
  EXPECT_EQ(card.price, 2);
  EXPECT_TRUE(UpgradeClickTest(card));
  EXPECT_EQ(GameStat("stocks"), 4);
  // A null object stands for the restaurant when a tier is asked for.
  EXPECT_EQ(ObjUpgradeGetTier(nullptr, "playerBag"), 1);
  EXPECT_EQ(card.price, 5);
  EXPECT_FALSE(card.affordable);
  EXPECT_FALSE(UpgradeClickTest(card));
  EXPECT_EQ(GameStat("stocks"), 4);
}

TEST_F(UpgradeCardTest, TheFirstChefTierIsFreeThenChefCardsCostCoins) {
  SetCoins(0);
  PlayerFighter& chef = Chef(500, 500);
  UpgradeItem& speed = Card("moveSpeed", &chef);
  UpgradeItem& bag = Card("bagSize", &chef);
  EXPECT_EQ(bag.priceString, "FREE");
  // Being free once is shared between a chef's cards: this purchase raises the count to 1, and the
  // bag, untouched by the test, changes from FREE to 50.
  EXPECT_TRUE(UpgradeClickTest(speed));
  EXPECT_EQ(StatRun("coins"), 0);
  EXPECT_EQ(StatRun("cookUpgrades"), 1);
  EXPECT_EQ(bag.priceString, "50");
  EXPECT_FALSE(bag.affordable);
}

}  // namespace

namespace {

// The white title stands on the yellow card only with its dark grey outline, not the game's
// brown one; the price after it is back in the game's style.
TEST_F(UpgradeCardTest, TheTitleIsDrawnWithADarkGreyOutline) {
  UpgradeItem& card = Card("moveSpeed", nullptr);
  const std::string title = string_upper(engine::JsonString(card.upgrade, "title"));
  ASSERT_FALSE(title.empty());
  // Tracing is on only around this one draw, and the list is cleared first, so that every entry
  // belongs to this card.
  engine::gfx::TraceEnable(true);
  engine::gfx::TraceClear();
  card.OnDrawEnd();
  // Copied out before tracing is switched off, so the loop works on its own list.
  const auto trace = engine::gfx::Trace();
  engine::gfx::TraceEnable(false);
  bool seen = false, after = false;
  for (const auto& e : trace) {
    if (e.kind != "text") continue;
    if (e.text == title) {
      seen = true;
      EXPECT_GT(e.outlinePx, 0);
      // The order of the entries matters: text counts as following only once the title has been
      // seen, and none of it may still carry the title's outline colour.
      EXPECT_EQ(e.outlineColor, 0x404040u);
    } else if (seen) {
      after = true;
      EXPECT_NE(e.outlineColor, 0x404040u) << e.text;
    }
  }
  EXPECT_TRUE(seen) << "the title was drawn";
  EXPECT_TRUE(after) << "the price was drawn";
}

// The "random" button's choice: only the panel's own cards that can still take a tier, each
// chosen in turn over many draws; a panel with none left is left alone.
TEST_F(UpgradeCardTest, TheRandomChoiceActivatesAnOpenCardOfThePanelOnly) {
  engine::Instance* panel = W().Create<engine::Instance>(0, 0);
  engine::Instance* other = W().Create<engine::Instance>(0, 0);
  std::map<std::string, int> hits;
  // Fields are set by hand after creation, so that the choice depends only on the owning panel and
  // the tier. Each card's callback counts under its own name, which shows exactly which card was
  // activated.
  auto card = [&](const std::string& name, engine::Instance* menu, int tier) {
    UpgradeItem& c = Card("moveSpeed", nullptr);
    c.menu = menu;
    c.tier = tier;
    c.maxTiers = 3;
    c.ignore = 0;
    c.visible = true;
    c.callback = [&hits, name](UiElement&) { ++hits[name]; };
    return &c;
  };
  card("open1", panel, 0);
  card("open2", panel, 2);
  card("full", panel, 3);
  card("elsewhere", other, 0);
  // Sixty draws make chance failures negligible: if both open cards are equally likely, one of
  // them is missed throughout about twice in 2 to the power of 60.
  for (int i = 0; i < 60; ++i) {
    UpgradeChooseRandom(panel);
    // Makes every card ready again, so that a card's waiting time cannot influence the next draw.
    W().Each<UpgradeItem>([](UpgradeItem& c) { c.ignore = 0; });
  }
  // Adding up to 60 means that no draw was lost and none activated two open cards.
  EXPECT_EQ(hits["open1"] + hits["open2"], 60);
  EXPECT_GT(hits["open1"], 0);
  EXPECT_GT(hits["open2"], 0);
  EXPECT_EQ(hits["full"], 0);
  EXPECT_EQ(hits["elsewhere"], 0);
  // Reading a missing name from the map inserts it with zero, so the checks above have left extra
  // entries. Without the clear, the size check at the end would find four names instead of one.
  hits.clear();
  UpgradeChooseRandom(other);
  EXPECT_EQ(hits["elsewhere"], 1);
  // No panel means no choice, even though open cards exist in the world.
  UpgradeChooseRandom(nullptr);
  EXPECT_EQ(hits.size(), 1u);
}

}  // namespace
