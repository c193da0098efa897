// SpecialRewardButton through the real input loop and the advert stand-in: the bonus (100) is
// spent only by a paid advert, then cards pay 50; a failed or skipped advert keeps the bonus;
// presses off the card or on a card already leaving are ignored.
#include "legacy/special_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/writer.h"
#include "engine/services/ads_sdk.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/wardrobe_screen.h"

namespace {

namespace ads = engine::ads;

class CoinDeal : public fdtest::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    // The restaurant holds still, so the only coins that come are the deal's.
    GamePauseSilent();
  }
  void TearDown() override {
    ads::Reset();
    engine::Async().TakeAll();
    GameUiTest::TearDown();
  }
  // Frames of the game loop with the advert stand-in ticking and its replies handed over.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
      W().DeliverAsync(events);
      W().Step();
      ads::Step();
    }
  }
  // A card slid in to its rest.
  SpecialRewardButton& Card() {
    auto* card = W().Create<SpecialRewardButton>(0, 0);
    Frames(60);
    return *card;
  }
  // A click on the card's middle, then the advert played out.
  void PressAndWatch(const SpecialRewardButton& card) {
    Click((card.left + card.right) / 2, (card.top + card.bot) / 2);
    Frames(ads::kShowSteps + 5);
  }
  double Coins() { return StatRun("coins"); }
};

TEST_F(CoinDeal, TheFirstDealIsSpentOnlyWhenItsAdvertPays) {
  struct Case {
    const char* label;
    ads::Mode mode;
    double gained;
    bool open;  // bonus not yet spent
  };
  // The paying case last: it spends the deal.
  const std::vector<Case> cases = {
      {"skipped", ads::Mode::kSkipped, 0, true},
      {"fails to show", ads::Mode::kShowFails, 0, true},
      {"no advert", ads::Mode::kNoAdvert, 0, true},
      {"watched", ads::Mode::kNormal, kFirstDealCoins, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ads::SetTestMode(c.mode);
    SpecialRewardButton& card = Card();
    ASSERT_TRUE(card.isSpecial);
    EXPECT_EQ(card.adValue, kFirstDealCoins);
    const engine::InstanceId id = card.Id();
    const double coins = Coins();
    PressAndWatch(card);
    EXPECT_EQ(W().Find(id), nullptr) << "the pressed card slid away";
    EXPECT_EQ(Coins(), coins + c.gained);
    EXPECT_EQ(SpecialDealOpen(), c.open);
    EXPECT_EQ(Cfg(CFG_SPECIAL_USED), c.open ? Json() : Json(true));
    EXPECT_FALSE(C().specialPending);
  }
  // Saved at once: the data file holds it.
  Frames(2);
  engine::FileWritesFlush();
  const auto saved = engine::JsonLoadFile(DataFile());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["cfg"][CFG_SPECIAL_USED], true);
}

TEST_F(CoinDeal, LaterDealsPayFifty) {
  for (const int want : {kFirstDealCoins, kDealCoins, kDealCoins}) {
    SCOPED_TRACE(want);
    SpecialRewardButton& card = Card();
    EXPECT_EQ(card.adValue, want);
    EXPECT_EQ(card.isSpecial, want == kFirstDealCoins);
    const double coins = Coins();
    PressAndWatch(card);
    EXPECT_EQ(Coins(), coins + want);
  }
}

TEST_F(CoinDeal, AnotherCoinAdvertAfterAFailedDealLeavesTheDealOpen) {
  ads::SetTestMode(ads::Mode::kShowFails);
  PressAndWatch(Card());
  ASSERT_TRUE(SpecialDealOpen());
  // The HUD's own coin advert pays through the same intent: it is not the deal's.
  ads::SetTestMode(ads::Mode::kNormal);
  const double coins = Coins();
  ASSERT_TRUE(AdsShowRewarded("coins", 100));
  Frames(ads::kShowSteps + 5);
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_TRUE(SpecialDealOpen());
  EXPECT_TRUE(Card().isSpecial);
}

TEST_F(CoinDeal, APressOffTheCardOrOnALeavingCardDoesNothing) {
  SpecialRewardButton& card = Card();
  const engine::InstanceId id = card.Id();
  Click(card.right + 40, (card.top + card.bot) / 2);
  Click((card.left + card.right) / 2, card.top - 30);
  Frames(ads::kShowSteps + 5);
  ASSERT_EQ(W().Find(id), &card);
  EXPECT_FALSE(card.hide);
  EXPECT_FALSE(C().specialPending);

  card.hide = true;
  const double coins = Coins();
  Click((card.left + card.right) / 2, (card.top + card.bot) / 2);
  Frames(ads::kShowSteps + 5);
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(SpecialDealOpen());
  EXPECT_EQ(W().Find(id), nullptr) << "it slid away all the same";
}

TEST_F(CoinDeal, TheItemSheetSendsTheCardsAwayWhenItGoes) {
  SpecialRewardButton& card = Card();
  OutfitButtonClicked();
  Steps(2);
  WidgetItems* sheet = WidgetGetCurrent();
  ASSERT_NE(sheet, nullptr);
  ASSERT_FALSE(card.hide);
  W().Destroy(sheet);
  EXPECT_TRUE(card.hide);
}

}  // namespace
