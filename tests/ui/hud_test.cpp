// The HUD in a running restaurant: which clickables show in each context and state, what each
// press does, the zoom steps, and that a hidden clickable still keeps the press from the chef.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "characters/chat.h"
#include "characters/chef.h"
#include "engine/gfx/view.h"
#include "engine/services/ads_sdk.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/clickables.h"
#include "ui/element.h"
#include "ui/hud.h"
#include "ui/panel.h"
#include "ui/screens/item_sheet.h"

namespace {

class HudTest : public fdtest::GameUiTest {
 protected:
  HudRecord& R() { return Hud(); }
  Clickable& C(int i) { return R().clicks[static_cast<std::size_t>(i)]; }
  void Press(int i) { Click(C(i).x, C(i).y, true); }
};

TEST(HudCoinFlash, CoinCounterFlashAlternatesTenFramesAPhase) {
  CoinBg bg;
  CoinFlashing(bg);
  EXPECT_EQ(bg.coinBgColor, bg.coinBgDef);
  CoinBgFlash(bg, 3618760, 2, 10);
  std::string run(1, bg.coinBgColor == 3618760 ? 'F' : '-');
  for (int i = 1; i < 60; ++i) {
    CoinFlashing(bg);
    run += bg.coinBgColor == 3618760 ? 'F' : (bg.coinBgColor == 43656 ? '-' : '?');
  }
  EXPECT_EQ(run, std::string(10, 'F') + std::string(10, '-') + std::string(10, 'F') +
                     std::string(30, '-'));
  EXPECT_EQ(bg.flashTimes, 0);
}

// The record is the HUD's own, not the camera's: a run's marks must not outlive its camera,
// and nothing written while no camera exists reaches the next one.
TEST_F(HudTest, EachNewCameraLaysTheRecordOutAfreshAndWithoutOneASpareTakesTheWrites) {
  R().pointToClothes = true;
  R().coinBg = true;
  R().clicks[kClickPause].x = -999;
  engine::ResetWorld();
  ASSERT_EQ(GetCamera(), nullptr);
  Hud().pointTime = 12345;  // a spare while no camera exists
  Boot(3);
  ASSERT_NE(GetCamera(), nullptr);
  EXPECT_FALSE(R().pointToClothes);
  EXPECT_FALSE(R().coinBg);
  EXPECT_NE(R().pointTime, 12345);
  EXPECT_NE(R().clicks[kClickPause].x, -999);
  EXPECT_TRUE(static_cast<bool>(R().clicks[kClickPause].callback));
  EXPECT_EQ(R().width, engine::gfx::View().guiW);
}

TEST_F(HudTest, GatesFollowContextStateAndSelectMode) {
  struct Case {
    int context;
    const char* state;
    // pause, outfits, co-op, music, sound, boost, 100 coins, zoom
    std::array<bool, kClickCount> active;
  };
  const Case cases[] = {
      {2, "gameRunning", {true, true, false, true, false, true, true, true}},
      {2, "gamePaused", {true, false, false, true, true, false, true, false}},
      {3, "gamePaused", {false, false, false, false, false, false, false, false}},
      {5, "gameRunning", {false, false, false, false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    // Every gate open, so that only the context and the state decide.
    for (Clickable& k : R().clicks) k.canBeActive = true;
    C(kClickCoop).canBeActive = false;  // a touch device outside co-op
    R().boostOffer.canBeActive = true;
    G().context = c.context;
    G().state = c.state;
    Steps(1);
    for (int i = 0; i < kClickCount; ++i)
      EXPECT_EQ(C(i).active, c.active[static_cast<std::size_t>(i)])
          << "clickable " << i << " in context " << c.context << ", " << c.state;
  }
  G().context = 2;
  G().state = "gameRunning";
  C(kClickCoop).canBeActive = true;
  Steps(1);
  EXPECT_TRUE(C(kClickCoop).active);
  EXPECT_DOUBLE_EQ(C(kClickOutfits).y, C(kClickCoop).y + 80) << "outfits move below co-op";
}

TEST_F(HudTest, PauseButtonPausesAndResumes) {
  Press(kClickPause);
  EXPECT_TRUE(GamePaused());
  ASSERT_NE(MenuById("menuPause"), nullptr) << "the pause menu opened";
  Press(kClickPause);
  EXPECT_TRUE(GameRunning());
  EXPECT_TRUE(MenuById("menuPause")->hide);
}

// One press, one receiver: the HUD is drawn over the panels of the world, so a press on the
// pause button that lies over a panel's button pauses and leaves the panel's button alone.
TEST_F(HudTest, APressOnAHudButtonOverAPanelButtonReachesOnlyTheHudButton) {
  double wx = 0, wy = 0, x = 0, y = 0;
  engine::gfx::GuiToWindow(C(kClickPause).x, C(kClickPause).y, wx, wy);
  engine::gfx::WindowToWorld(wx, wy, x, y);
  int below = 0;
  auto* panelButton = W().Create<UiElement>(x, y);
  panelButton->ID = "under";
  panelButton->callback = [&below](UiElement&) { ++below; };
  Steps(1);
  ASSERT_TRUE(panelButton->Contains(x, y));
  Press(kClickPause);
  EXPECT_TRUE(GamePaused());
  EXPECT_EQ(below, 0) << "the button under the HUD took the press too";
  EXPECT_EQ(GetConfig()->inputDelay, 0) << "no element was activated";
}

TEST_F(HudTest, MusicAndSoundToggleTheirLevelsAndShowHalfOpacity) {
  Press(kClickMusic);
  EXPECT_EQ(Cfg("cfgMusicLevel"), 0);
  EXPECT_DOUBLE_EQ(C(kClickMusic).alpha, 0.5);
  Press(kClickMusic);
  EXPECT_GT(Cfg("cfgMusicLevel").get<double>(), 0);
  EXPECT_DOUBLE_EQ(C(kClickMusic).alpha, 1);
  // The sound button shows only while the game does not run.
  GamePauseSilent();
  Steps(1);
  Press(kClickSound);
  EXPECT_EQ(Cfg("cfgSoundLevel"), 0);
  EXPECT_DOUBLE_EQ(C(kClickSound).alpha, 0.5);
}

TEST_F(HudTest, OutfitsButtonOpensTheWardrobeWithoutThePauseMenu) {
  C(kClickOutfits).canBeActive = true;
  Steps(1);
  ASSERT_TRUE(C(kClickOutfits).active);
  Press(kClickOutfits);
  ASSERT_NE(WidgetGetCurrent(), nullptr);
  EXPECT_EQ(G().context, 3);
  EXPECT_TRUE(GamePaused());
  EXPECT_EQ(MenuById("menuPause"), nullptr) << "the wardrobe pauses silently";
  EXPECT_FALSE(C(kClickPause).active) << "the HUD is off over the wardrobe";
}

TEST_F(HudTest, ZoomStepsToItsEndsAndTurnsBack) {
  const double want[] = {0.2, 0.4, 0.6, 0.4, 0.2, 0, -0.2};
  for (double z : want) {
    Press(kClickZoom);
    EXPECT_NEAR(Cam().playerZoom, z, 1e-9);
    if (z == 0.6) {
      EXPECT_EQ(C(kClickZoom).sprite, engine::gfx::SpriteFind("sprite_btn_zoom_plus"));
    }
  }
  EXPECT_EQ(Cam().playerZoomDir, -1);
}

TEST_F(HudTest, OffersAskForAnAdvertOrSayThereIsNone) {
  for (Clickable& k : R().clicks) k.canBeActive = true;
  R().boostOffer = {engine::gfx::SpriteHandle("sprite_boost_speed"), "moveSpeed", true, 0, 0.3};
  AdsSetRewardedReady(false);
  Steps(1);
  Press(kClickCoins);
  EXPECT_EQ(W().Count<ChatBubble>(), 1) << "no advert: the player is told";
  EXPECT_FALSE(GetConfig()->showingAd);

  AdsSetRewardedReady(true);
  const int index = G().lastBoostIndex;
  G().timeSinceBoost = 30;
  Press(kClickBoost);
  EXPECT_FALSE(R().boostOffer.canBeActive) << "pressed, the offer hides until armed again";
  EXPECT_EQ(G().timeSinceBoost, 0);
  EXPECT_EQ(G().lastBoostIndex, (index + 1) % 3);
}

TEST_F(HudTest, CoopButtonAddsASecondChefOutsideCoop) {
  C(kClickCoop).canBeActive = true;
  Steps(1);
  ASSERT_TRUE(C(kClickCoop).active);
  Press(kClickCoop);
  EXPECT_EQ(G().playerCount, 2);
  EXPECT_EQ(W().Count<Player>(), 2);
}

TEST_F(HudTest, AHiddenClickableRunsNothingYetKeepsThePressFromTheChef) {
  G().context = 3;  // the upgrade dialog: nothing of the HUD is active
  Steps(1);
  double wx = 0, wy = 0;
  engine::gfx::GuiToWindow(C(kClickPause).x, C(kClickPause).y, wx, wy);
  engine::input::BeginFrame();
  engine::input::InjectMouseMove(wx, wy);
  engine::input::InjectMouseButton(0, true, wx, wy);
  W().Step();
  EXPECT_TRUE(Cam().uiHovered);
  EXPECT_FALSE(C(kClickPause).pressed);
  EXPECT_FALSE(GamePaused());
}

TEST_F(HudTest, ContextFourHidesTheHudAndThreeShowsTheCoinBackground) {
  GameSetContext(4);
  EXPECT_FALSE(R().shouldDraw);
  GameSetContext(5);
  EXPECT_TRUE(R().shouldDraw);
  GameSetContext(3);
  EXPECT_TRUE(R().shouldDraw);
  EXPECT_TRUE(R().coinBg);
  EXPECT_TRUE(R().coins().canBeActive || StatRun("coinsCollected") == 0);
  GameSetContext(2);
  EXPECT_FALSE(R().coinBg);
}

TEST_F(HudTest, ABumpSwellsTheDrawnScaleAndDecays) {
  Steps(1);
  const double base = C(kClickCoins).scaleBase;
  ASSERT_FALSE(C(kClickCoins).hovered);
  ClickableBump(kClickCoins);
  Steps(1);
  EXPECT_NEAR(C(kClickCoins).scale, base + 0.3, 1e-9);
  Steps(1);
  EXPECT_NEAR(C(kClickCoins).scale, base + 0.25, 1e-9);
  Steps(10);
  EXPECT_NEAR(C(kClickCoins).scale, base, 1e-9) << "the bump dies away, never below the base";
  ClickableBump(kClickPause, 0.5);
  Steps(1);
  EXPECT_NEAR(C(kClickPause).scale, C(kClickPause).scaleBase + 0.5, 1e-9);
  ClickableBump(-1);
  ClickableBump(kClickCount);  // outside the clickables: nothing

  // A coin bubble over a character bumps the coins offer; renewing the same bubble does not.
  Steps(20);
  Player& chef = *W().First<Player>();
  const engine::gfx::SpriteId coin = engine::gfx::SpriteFind("sprite_item_coin");
  CharShowBubble(chef, std::nullopt);
  CharShowBubble(chef, coin, 60);
  Steps(1);
  EXPECT_NEAR(C(kClickCoins).scale, base + 0.3, 1e-9);
  Steps(10);
  CharShowBubble(chef, coin, 60);
  Steps(1);
  EXPECT_NEAR(C(kClickCoins).scale, base, 1e-9);
}

}  // namespace
