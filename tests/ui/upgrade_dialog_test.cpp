// The restaurant's upgrade dialog: distinct open kinds only, at most three, a done button that
// closes it after 5 frames, and the widget's cards that have nobody to buy for.
#include "ui/screens/upgrade_dialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "progress/boosts.h"
#include "ui/screens/dialogs.h"
#include "ui/screens/upgrade_card.h"
#include "progress/upgrades.h"
#include "frame/game_start.h"
#include "tests/customers/customers_fixture.h"
#include "ui/popup.h"

namespace {

Json Tier(const std::string& id, int tier) { return {{"ID", id}, {"tier", tier}, {"index", 0}}; }

class UpgradeDialogTest : public fdtest::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    UpgradesInit();
    BoostsInit();
    GetGame()->upgrades = Json::object();
  }
  // dynamic_cast gives null for an item of another type as well as for an empty reference, so both
  // drop out. The raw pointers hold only as long as the cards live.
  static std::vector<UpgradeItem*> Cards(MenuPopup& p) {
    std::vector<UpgradeItem*> out;
    for (const auto& ref : p.items)
      if (auto* c = dynamic_cast<UpgradeItem*>(ref.Get())) out.push_back(c);
    return out;
  }
};

TEST_F(UpgradeDialogTest, OffersUpToThreeDistinctKindsThatAreNotMaxed) {
  struct Case {
    const char* label;
    Json tiers;
    std::size_t cards;
  };
  // Five kinds exist, so three maxed leave 5 - 3 = 2 cards, while with nothing bought the limit
  // cuts the five down to three. The last tier differs by kind: 3 for income and both speeds, 2
  // for both bags.
  const Case cases[] = {
      {"nothing bought", Json::object(), 3},
      {"three maxed",
       {{"income", Tier("income", 3)}, {"playerSpeed", Tier("playerSpeed", 3)},
        {"minionBag", Tier("minionBag", 2)}},
       2},
      {"all five maxed",
       {{"income", Tier("income", 3)}, {"playerSpeed", Tier("playerSpeed", 3)},
        {"minionBag", Tier("minionBag", 2)}, {"playerBag", Tier("playerBag", 2)},
        {"minionSpeed", Tier("minionSpeed", 3)}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (int seed = 1; seed <= 5; ++seed) {
      // Seeding before the dialog is made repeats the same draw on every run, and five seeds keep
      // the distinctness check from resting on one draw.
      engine::Rng().SetSeed(seed);
      GetGame()->upgrades = c.tiers;
      auto* popup = static_cast<MenuPopup*>(DialogShowUpgrades(GetGame()));
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->ID, "popupUpgrades");
      EXPECT_EQ(popup->title, "UPGRADE ");
      const std::vector<UpgradeItem*> cards = Cards(*popup);
      EXPECT_EQ(cards.size(), c.cards);
      std::set<std::string> kinds;
      for (UpgradeItem* card : cards) {
        kinds.insert(card->UpgradeId());
        EXPECT_LT(card->tier, card->maxTiers) << card->UpgradeId();
        EXPECT_TRUE(card->IsStockPrice());
        EXPECT_EQ(card->target.Get(), GetGame());
      }
      // A set keeps one of each id, so three cards with a repeated kind would give 2 against 3.
      EXPECT_EQ(kinds.size(), cards.size()) << "distinct";
      ASSERT_EQ(popup->subItems.size(), 1u);
      EXPECT_EQ(popup->subItems[0].Get()->ID, "bgnDialogDone");
      EXPECT_TRUE(GamePaused()) << "the game waits";
      W().Destroy(popup);
      // Destroying the pop-up skips its normal closing, so the running state is put back by hand.
      // Left paused, the next round could pass its GamePaused() check without the dialog having
      // paused anything.
      GameSetState("gameRunning", true);
    }
  }
}

TEST_F(UpgradeDialogTest, BuyingInTheDialogPaysStocksAndTheDoneButtonClosesIt) {
  GameStatSet("stocks", 3);
  auto* popup = static_cast<MenuPopup*>(DialogShowUpgrades(GetGame()));
  ASSERT_NE(popup, nullptr);
  UpgradeItem* card = Cards(*popup).front();
  const std::string id = card->UpgradeId();
  // Read before the purchase, because the sum below needs the price that was paid, whatever the
  // card shows afterwards.
  const int price = card->price;
  EXPECT_TRUE(UpgradeClickTest(*card));
  EXPECT_EQ(GameStat("stocks"), 3 - price);
  EXPECT_EQ(ObjUpgradeGetTier(nullptr, id), 1);
  Steps(15);  // past the button's deaf frames
  EXPECT_TRUE(ButtonActivated(popup->subItems[0].Get()));
  EXPECT_EQ(popup->closeIn, 5);
  DialogCloseDelayed(30);
  EXPECT_EQ(popup->closeIn, 5) << "an earlier countdown is not lengthened or shortened";
  // The pop-up is destroyed during the steps below, after which the raw pointer dangles; the
  // reference turns empty instead.
  const engine::Ref<MenuPopup> ref(popup);
  Steps(120);
  EXPECT_TRUE(ref.Empty()) << "slid away";
  EXPECT_EQ(W().Count<UpgradeItem>(), 0) << "the cards go with it";
  EXPECT_FALSE(GamePaused()) << "the last pop-up resumes the game";
}

TEST_F(UpgradeDialogTest, ARestartWithStocksOpensTheDialogAfterItsDelay) {
  GetGame()->stockBonus = 4;
  GameStockBonusApply();
  EXPECT_EQ(GameStat("stocks"), 4);
  // Brackets the delay: no dialog after 40 frames, one after 50, so it opens somewhere in frames
  // 41 to 50.
  Steps(40);
  EXPECT_EQ(PopupById("popupUpgrades"), nullptr) << "not yet";
  Steps(10);
  MenuPopup* popup = PopupById("popupUpgrades");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->target.Get(), GetGame());
  EXPECT_EQ(Cards(*popup).size(), 3u);
}

TEST_F(UpgradeDialogTest, AWidgetCardHasNobodyToBuyFor) {
  // With 500 coins in hand, the unchanged count below shows that the refused click took nothing.
  StatChange("coins", 500);
  UpgradeWidget* w = UpgradeWidgetShow();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->items.size(), 3u);
  auto* card = static_cast<UpgradeItem*>(w->items[0].Get());
  EXPECT_TRUE(card->target.Empty());
  EXPECT_FALSE(UpgradeClickTest(*card));
  EXPECT_EQ(StatRun("coins"), 500);
  DialogCloseDelayed(4);
  EXPECT_EQ(w->closeIn, 4) << "the widget closes with the pop-ups";
}

}  // namespace
