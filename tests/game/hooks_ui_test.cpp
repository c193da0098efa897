// The interface's hooks as the world and the frame call them: left empty (a run with no
// interface) they do nothing and answer false; installed, each reaches its own screen, and
// installing again changes nothing.
#include "game/hooks_ui.h"

#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "frame/ui_hooks.h"
#include "tests/frame/game_fixture.h"
#include "ui/element.h"
#include "ui/hud.h"
#include "ui/popup.h"
#include "ui/screens/game_menu.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/wardrobe_popups.h"
#include "wardrobe/shop.h"

namespace {

class UiHooksTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
  }
  // The next test finds the hooks as every fixture leaves them.
  void TearDown() override {
    InstallUiHooks();
    GameTest::TearDown();
  }

  // What each call did, read back from the world.
  struct Seen {
    bool wardrobe = false, sheetMade = false, bumped = false, coopHidden = false;
    int banners = 0;
    bool hovered = false, popup = false;
  };
  Seen Probe() {
    Seen s;
    // First, while no pop-up is up to refuse it.
    s.wardrobe = UiShowWardrobe(W().Create<Shop>(0, 0));
    s.sheetMade = W().Count<WidgetItems>() > 0;
    const double bump = Hud().clicks[6].scaleBump;
    UiClickableBump(6, bump + 0.4);
    s.bumped = Hud().clicks[6].scaleBump == bump + 0.4;
    CoopButton* coop = W().Create<CoopButton>(0, 0);
    coop->hide = false;
    HideCoopButton();
    s.coopHidden = coop->hide;
    UiShowCoopButton();  // nothing to show yet either way
    const int before = W().Count<PopupUnlock>();
    UiPopUnlockItem("tophat");
    UiPopMissionCompleted(
        MissionFromJson(engine::Json::parse(R"({"title":"T","rewards":[{"type":1,"value":5}]})")));
    s.banners = W().Count<PopupUnlock>() - before;
    // One at a time, so neither answer comes from the other's element.
    MenuPopup* popup = W().Create<MenuPopup>(0, 0);
    popup->visible = true;
    s.popup = UiPopupShown();
    W().Destroy(popup);
    UiElement* e = W().Create<UiElement>(0, 0);
    e->visible = true;
    e->hovered = true;
    s.hovered = UiHovered();
    return s;
  }
};

TEST_F(UiHooksTest, EmptyHooksDoNothingAndAnswerFalse) {
  SetUiHooks(UiHooks{});
  const Seen s = Probe();
  EXPECT_FALSE(s.wardrobe);
  EXPECT_FALSE(s.sheetMade);
  EXPECT_FALSE(s.bumped);
  EXPECT_FALSE(s.coopHidden);
  EXPECT_EQ(s.banners, 0);
  EXPECT_FALSE(s.hovered);
  EXPECT_FALSE(s.popup);
}

TEST_F(UiHooksTest, InstalledTwiceEachReachesItsScreenOnce) {
  InstallUiHooks();
  InstallUiHooks();
  const Seen s = Probe();
  EXPECT_TRUE(s.wardrobe);
  EXPECT_TRUE(s.sheetMade);
  EXPECT_TRUE(s.bumped);
  EXPECT_TRUE(s.coopHidden);
  EXPECT_EQ(s.banners, 2) << "one unlock banner and one mission reward, each once";
  EXPECT_TRUE(s.hovered);
  EXPECT_TRUE(s.popup);
}

}  // namespace
