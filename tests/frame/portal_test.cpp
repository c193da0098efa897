// The web-portal adapter: gameplay reports once per change, the portal's events and the
// analytics events, on the local stand-in of the portal's SDK.
#include "frame/portal.h"

#include <gtest/gtest.h>

#include "characters/joystick.h"
#include "progress/level_control.h"
#include "engine/services/portal_sdk.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace portal = engine::portal;

// Fixture on a booted game with the local portal present and its records emptied after the boot,
// so tests see just their own reports. TearDown empties them again before the game goes down.
class PortalTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(5);
    portal::Reset();
    portal::SetPresent(true);
    QeloInitCallbacks();
    // A start is refused while this hold is on, so it is lifted for the tests that expect one.
    if (LevelControl* lc = GetLevelControl()) lc->firstLevelHold = false;
    // Puts the game in the stopped state, so the first start counts as a change. A reported start
    // turns it to 1.
    C().qeloState = 2;
  }
  void TearDown() override {
    portal::Reset();
    GameTest::TearDown();
  }
  const std::vector<std::string>& Gameplay() { return portal::Recorded().gameplay; }
};

TEST_F(PortalTest, GameplayStartAndStopAreReportedOncePerChange) {
  QeloGameplayStart();
  QeloGameplayStart();
  ASSERT_EQ(Gameplay(), (std::vector<std::string>{"gameStart"}));
  // Five calls make three changes of state, and only those reach the portal.
  QeloGameplayStop();
  QeloGameplayStop();
  QeloGameplayStart();
  EXPECT_EQ(Gameplay(), (std::vector<std::string>{"gameStart", "gameOver", "gameStart"}));
  EXPECT_EQ(C().qeloState, 1);
}

TEST_F(PortalTest, NoStartInSelectModeOrOnHold) {
  G().context = 5;
  QeloGameplayStart();
  EXPECT_TRUE(Gameplay().empty());
  EXPECT_EQ(C().qeloState, 2);
  // Back to a context that allows a start, so that the hold alone is what refuses it.
  G().context = 2;
  GetLevelControl()->firstLevelHold = true;
  QeloGameplayStart();
  EXPECT_TRUE(Gameplay().empty());
}

TEST_F(PortalTest, RewardedBreakPausesOnlyInTheGameContext) {
  GameSetState("gameRunning");
  G().context = 3;
  QeloCallback("qelo.rewarded.started", true);
  EXPECT_TRUE(C().showingAd);
  EXPECT_FALSE(C().resumeAfterAd);
  EXPECT_EQ(GameState(), "gameRunning");

  // Cleared by hand because no end event followed the first break.
  C().showingAd = false;
  G().context = 2;
  QeloCallback("qelo.rewarded.started", true);
  EXPECT_TRUE(C().resumeAfterAd);
  EXPECT_EQ(GameState(), "gamePaused");
  // A failed break must also end the pause. resumeAfterAd, set when the break paused the game, is
  // what lets it run again.
  QeloCallback("qelo.rewarded.failed", true);
  EXPECT_FALSE(C().showingAd);
  EXPECT_EQ(GameState(), "gameRunning");
}

TEST_F(PortalTest, EventsAreDroppedWhenThePortalSaysNoUnlessForced) {
  portal::SetPresent(false);
  QeloCallback("qelo.adblock", true);
  EXPECT_FALSE(C().adsAreBlocked);
  // The third argument forces the event through although the portal is absent.
  QeloCallback("qelo.adblock", true, true);
  EXPECT_TRUE(C().adsAreBlocked);
}

TEST_F(PortalTest, PointerLeavingTheCanvasMarksEveryStickAndReturningClearsThem) {
  Joystick* a = W().Create<Joystick>(0, 0);
  Joystick* b = W().Create<Joystick>(0, 0);
  QeloCallback("mouseInCanvas", false);
  EXPECT_TRUE(a->leftTheCanvas);
  EXPECT_TRUE(b->leftTheCanvas);
  QeloCallback("mouseInCanvas", true);
  EXPECT_FALSE(a->leftTheCanvas);
  EXPECT_FALSE(b->leftTheCanvas);
}

TEST_F(PortalTest, AnalyticsEventsGoToThePortal) {
  QeloEvent("button", "coop-pause", "interact");
  // The three parts are joined with spaces. A missing third part is empty, which leaves the space
  // at the end of the expected text.
  QeloEvent("rewarded", "piggy-bank");
  EXPECT_EQ(portal::Recorded().events,
            (std::vector<std::string>{"button coop-pause interact", "rewarded piggy-bank "}));
}

}  // namespace
