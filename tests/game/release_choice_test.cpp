// The release chosen before the world boots decides the build's behaviour: the phone release
// (6) and the desktop store release (10) side by side, booted the way the app boots them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/services/ads_sdk.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/control_schemes.h"
#include "frame/game.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "kitchen/zones.h"
#include "tests/frame/game_fixture.h"
#include "ui/clickables.h"
#include "ui/hud.h"
#include "wardrobe/items.h"

namespace {

namespace ads = engine::ads;

class ReleaseChoice : public fdtest::GameTest {
 protected:
  // Boots the release into the forest, past the consent step and the first advert loads.
  void Play(int release) {
    ReleaseChoose(release);
    Boot(3);
    for (int i = 0; i < 600 && !(GetGame()->mapId == "forest" && W().First<Player>()); ++i)
      Steps(1);
    ASSERT_NE(W().First<Player>(), nullptr);
    Run(240);
  }
  // Frames as the app runs them: the asynchronous answers delivered between frames.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      W().Step();
      std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
      W().DeliverAsync(events);
    }
  }
  const Zone* ZoneFor(const std::string& target) {
    const Zone* found = nullptr;
    W().Each<Zone>([&](Zone& z) {
      if (!found && z.targetId == target) found = &z;
    });
    return found;
  }
  // An advert break is due: the game has run long enough and the last one is long ago.
  void BreakDue() {
    G().time = 1000;
    EXPECT_TRUE(AdsShouldShow());
  }
};

TEST_F(ReleaseChoice, EachReleaseHasItsOwnFlagsAdvertsPricesAndHud) {
  struct Row {
    int release;
    bool mobile, touch;
    int scheme;
    bool rewarded, advertsLoaded;
    int advertItemPrice;  // what PriceAd makes of 50 coins
    double tipJarPrice;
    int tipJarPriceType;
    bool hudAdvertButton;
    const char* spellControl;
  };
  const Row rows[] = {
      {6, true, true, kSchemeTouch, true, true, 1, 1, 2, true, "none"},
      {10, false, false, kSchemeArrows, false, false, 50, 250, 0, false, "holdSides"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.release);
    TearDown();
    SetUp();
    Play(r.release);
    EXPECT_EQ(C().release, r.release);
    EXPECT_EQ(C().mobile, r.mobile);
    EXPECT_EQ(IsMobile(), r.touch);
    EXPECT_EQ(IsTouchDevice(), r.touch);
    EXPECT_EQ(IsSteam(), r.release == kReleaseDesktopStore);
    EXPECT_EQ(C().defaultScheme, r.scheme);
    EXPECT_EQ(AdsHasRewardedVideo(), r.rewarded);
    EXPECT_EQ(ads::LoadRequests().interstitial > 0, r.advertsLoaded);
    EXPECT_EQ(AdsAvailable(), r.advertsLoaded);
    EXPECT_EQ(PriceAd(50), r.advertItemPrice);
    const Zone* tipJar = ZoneFor("tipJar");
    ASSERT_NE(tipJar, nullptr);
    EXPECT_EQ(tipJar->price, r.tipJarPrice);
    EXPECT_EQ(tipJar->priceType, r.tipJarPriceType);
    // The free-coins advert button, as soon as the game would offer it.
    Hud().clicks[kClickCoins].canBeActive = true;
    GuiUpdateClickables(*GetCamera());
    EXPECT_EQ(Hud().clicks[kClickCoins].active, r.hudAdvertButton);
    EXPECT_EQ(W().First<Player>()->spellControl, r.spellControl);
  }
}

TEST_F(ReleaseChoice, OnTheDesktopStoreReleaseEveryBreakRunsAtOnceAndNoAdvertIsShown) {
  Play(kReleaseDesktopStore);
  BreakDue();
  // Unpausing asks for a break there: the game runs again in the same call.
  ASSERT_TRUE(GamePauseSilent());
  GameUnpause();
  EXPECT_TRUE(GameRunning());
  for (const char* intent : {"resume", "upgrade", "none"}) {
    ASSERT_TRUE(GamePauseSilent());
    EXPECT_FALSE(AdsShow(intent)) << intent;
    EXPECT_FALSE(ads::Busy()) << intent;
    if (std::string(intent) == "resume") {
      EXPECT_TRUE(GameRunning());
    }
    GameUnpause(true);
  }
  // No rewarded advert either, whoever asks: the coins button's request grants nothing.
  const double coins = StatRun("coins");
  EXPECT_FALSE(AdsShowRewarded("coins", 100));
  Run(ads::kShowSteps + 10);
  EXPECT_EQ(StatRun("coins"), coins);
  EXPECT_FALSE(ads::CardVisible());
  EXPECT_EQ(ads::LoadRequests().interstitial, 0);
  EXPECT_EQ(StatTotal("adPlays").value_or(0), 0);
}

TEST_F(ReleaseChoice, OnThePhoneReleaseTheSameBreakShowsTheAdvertFirst) {
  Play(kReleasePhone);
  BreakDue();
  ASSERT_TRUE(GamePauseSilent());
  EXPECT_TRUE(AdsShow("resume"));
  EXPECT_TRUE(GamePaused()) << "the game waits for the advert to end";
  Run(ads::kShowSteps + 10);
  EXPECT_TRUE(GameRunning());
  EXPECT_EQ(StatTotal("adPlays").value_or(0), 1);
}

// The splash room's window rule, from a window the player had made 800 x 600.
TEST_F(ReleaseChoice, TheSplashWindowFollowsTheSettingUnlessTheCommandLineChoseOne) {
  struct Row {
    int release;
    bool setting, given;
    bool fullscreen;
    int width, height;
    const char* from;  // "" where the window is left alone
  };
  const Row rows[] = {
      {10, false, false, false, 1280, 720, "settings"},
      {10, true, false, true, 800, 600, "settings"},
      {10, false, true, false, 800, 600, "command line"},
      {10, true, true, false, 800, 600, "command line"},
      {6, true, false, false, 800, 600, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.release) + (r.setting ? " setting on" : " setting off") +
                 (r.given ? ", given" : ""));
    TearDown();
    SetUp();
    ReleaseChoose(r.release);
    Boot(3);
    C().window = nullptr;
    engine::gfx::SetFullscreen(false);
    engine::gfx::ResizeWindow(800, 600);
    engine::Options().windowGiven = r.given;
    Cfg("cfgFullscreen", r.setting);
    C().SplashWindow();
    EXPECT_EQ(engine::gfx::IsFullscreen(), r.fullscreen);
    EXPECT_EQ(engine::gfx::View().windowW, r.width);
    EXPECT_EQ(engine::gfx::View().windowH, r.height);
    if (std::string(r.from).empty()) {
      EXPECT_TRUE(C().window.is_null());
    } else {
      EXPECT_EQ(C().window["from"], r.from);
      EXPECT_EQ(C().window["fullscreen"], r.fullscreen);
      EXPECT_EQ(C().window["width"], r.width);
    }
    engine::Options().windowGiven = false;
    engine::gfx::SetFullscreen(false);
    engine::gfx::ResizeWindow(1280, 720);
  }
}

}  // namespace
