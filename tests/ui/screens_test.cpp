// Panels, pop-ups and the screens over a running game, driven through the input loop: the pause
// menu's row, the restart question's stock arithmetic and the restart itself, the sound panel's
// levels in the data file, the panel slide, the pop-ups' pause bookkeeping, Escape's order and
// a banner that waits for the pop-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/io/files.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/equip.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/wardrobe_screen.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/pop_banner.h"
#include "ui/screens/dialogs.h"
#include "ui/popup.h"
#include "ui/screens/restart.h"
#include "ui/screens/sound.h"

namespace {

// Runs panels and pop-ups over a booted game, using real clicks and Escape where the input route
// matters and direct create, hide and query calls elsewhere. Setting hide only starts a departure:
// the object lives on while it slides away, so tests that wait for the end hold a Ref, which turns
// false on destruction, and leave the raw pointer alone after that. Slides and button activity
// take frames, so clicks on a new panel come after Settle.
class ScreensTest : public fdtest::GameUiTest {
 protected:
  // Keeps one entry per item, in row order, so tests can index by position. An item that is gone
  // or is not a Button gives null.
  std::vector<Button*> Items(Menu& m) {
    std::vector<Button*> out;
    for (const auto& ref : m.items) out.push_back(dynamic_cast<Button*>(ref.Get()));
    return out;
  }
  // Lets a panel arrive and its buttons stop ignoring the pointer.
  void Settle() { Steps(60); }
  double ViewBottom() const {
    const engine::gfx::ViewState& v = engine::gfx::View();
    return v.viewY + v.viewH;
  }
  // Pauses the game itself before making a bare pop-up at the middle of the view's bottom edge, so
  // a test can watch whether closing it lifts the pause.
  MenuPopup* OpenPopup(const std::string& id) {
    GamePauseSilent();
    const engine::gfx::ViewState& v = engine::gfx::View();
    auto* p = W().Create<MenuPopup>(v.viewX + v.viewW / 2, v.viewY + v.viewH);
    p->ID = id;
    return p;
  }
};

TEST_F(ScreensTest, PauseMenuRowOverTheDimmedGameWithResumeFocused) {
  GamePause();
  Settle();
  Menu* m = MenuById("menuPause");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->blackout);
  const std::vector<Button*> b = Items(*m);
  ASSERT_EQ(b.size(), 4u);
  const char* ids[] = {"btnPlayerCount", "btnResume", "btnCallback", "btnItemSelectMenu"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(b[i]->ID, ids[i]);
    // Four places 208 apart centred on the panel: the first is 1.5 * 208 = 312 to the left, then
    // come -104, +104 and +312.
    EXPECT_NEAR(b[i]->x, m->x - 312 + 208 * static_cast<double>(i), 1e-9);
    EXPECT_DOUBLE_EQ(b[i]->y, m->y);
  }
  EXPECT_TRUE(b[1]->focused);
  EXPECT_TRUE(b[2]->showStockBonus);
  EXPECT_TRUE(m->didAppear);
  EXPECT_NEAR(m->ty, ViewBottom() - m->padd, 5) << "it rests padd above the view's bottom";

  ClickAt(*b[1]);  // Resume
  EXPECT_TRUE(GameRunning());
  EXPECT_TRUE(m->hide);
}

TEST_F(ScreensTest, EscapeTogglesPauseAndClosesAPopupBeforeAPanel) {
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(GamePaused());
  Settle();
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(GameRunning());

  // With both open, the first Escape must reach the pop-up alone; the panel, though it accepts the
  // back key, waits for the second.
  Menu* panel = MenuCreateBelowView();
  panel->hideWithBack = true;
  MenuPopup* pop = OpenPopup("popupTest");
  Steps(2);
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(pop->hide);
  EXPECT_FALSE(panel->hide);
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(panel->hide);
}

TEST_F(ScreensTest, RestartQuestionCountsStocksAndMissingCoins) {
  struct Case {
    double coins;
    double upgrades;
    int stocks;
    const char* missing;
  };
  // The cases fit a price of 300 a stock without upgrades and 350 with two. 650 coins buy 2 and
  // lack 900 - 650 = 250 for a third; 600 is an exact multiple, so the full 300 is missing; 1000
  // at 350 buys 2 and lacks 1050 - 1000 = 50.
  for (const Case& c : {Case{650, 0, 2, "Save 250 more"}, Case{600, 0, 2, "Save 300 more"},
                        Case{100, 0, 0, "Save 200 more"}, Case{1000, 2, 2, "Save 50 more"}}) {
    StatRunSet("coins", c.coins);
    StatRunSet("gameUpgrades", c.upgrades);
    MenuShowRestart();
    Steps(1);
    Menu* m = nullptr;
    // The panel of the previous case may still be sliding out under the same ID, so hiding ones
    // are passed over.
    W().Each<Menu>([&](Menu& each) {
      if (each.ID == "menuRestart" && !each.hide) m = &each;
    });
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->info.find(c.missing), std::string::npos) << m->info;
    const std::vector<Button*> b = Items(*m);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->stockBonus, c.stocks) << c.coins;
    MenuHideAll();
  }
}

TEST_F(ScreensTest, RestartCarriesTheStocksIntoAFreshMap) {
  StatRunSet("coins", 650);
  GameStatSet("stocks", 1);
  GamePause();
  Settle();
  ClickAt(*Items(*MenuById("menuPause"))[2]);  // Restart
  Settle();
  Menu* question = MenuById("menuRestart");
  ASSERT_NE(question, nullptr);
  ClickAt(*Items(*question)[0]);  // Restart, confirmed
  // The restart spreads over a number of frames, so this polls and stops at the expected value, or
  // after 300 steps and lets the check below fail.
  for (int i = 0; i < 300 && GameStat("stocks") != 3; ++i) Steps(1);
  EXPECT_EQ(GameStat("stocks"), 3) << "1 held + 2 the coins bought";
  EXPECT_EQ(StatRun("coins"), 0) << "a fresh run";
}

TEST_F(ScreensTest, SoundPanelTogglesTheLevelsIntoTheDataFile) {
  GamePauseSilent();
  MenuShowSoundSettings();
  Settle();
  Menu* m = MenuById("MenuShowSoundSettings");
  ASSERT_NE(m, nullptr);
  std::vector<Button*> b = Items(*m);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_TRUE(b[0]->on);
  ClickAt(*b[0]);
  EXPECT_FALSE(b[0]->on);
  EXPECT_EQ(Cfg("cfgSoundLevel"), 0);
  ClickAt(*b[1]);
  EXPECT_FALSE(b[1]->on);
  EXPECT_EQ(Cfg("cfgMusicLevel"), 0);
  Steps(5);
  // A missing file reads as empty text, which fails the search below instead of stopping the test
  // here.
  const std::string data = engine::FileReadText(DataFile()).value_or("");
  EXPECT_NE(data.find("\"cfgSoundLevel\":0"), std::string::npos) << data.substr(0, 400);
}

TEST_F(ScreensTest, PanelSlideWaitsRestsAndGoesNearItsHiddenPlace) {
  Menu* m = MenuCreateBelowView();
  m->mDelay = 30;
  const double y0 = m->y;
  // The delay uses up exactly these 30 steps; the slide begins after them.
  Steps(30);
  EXPECT_DOUBLE_EQ(m->y, y0) << "no move while the delay runs";
  Steps(80);
  EXPECT_TRUE(m->didAppear);
  EXPECT_NEAR(m->y, ViewBottom() - m->padd, 2);
  engine::Ref<Menu> ref(m);
  m->hide = true;
  int frames = 0;
  // The Ref is tested before each step because the panel destroys itself along the way. More than
  // 10 frames shows that it slid out and did not vanish at once.
  while (ref && frames < 200) {
    Steps(1);
    ++frames;
  }
  EXPECT_FALSE(ref) << "destroyed within 10 px of its hidden place";
  EXPECT_GT(frames, 10);
}

TEST_F(ScreensTest, ItemsStandInARowAndAGoneItemLeavesTheOthersInPlace) {
  Menu* m = MenuCreateBelowView();
  for (const char* id : {"a", "b", "c"}) MenuAddItem(*m, MenuCreateButton(*m, id, id, 0));
  Steps(2);
  std::vector<Button*> b = Items(*m);
  // Three items put the middle one on the panel's x, with a neighbour 208 to each side.
  EXPECT_NEAR(b[0]->x, m->x - 208, 1e-9);
  EXPECT_NEAR(b[1]->x, m->x, 1e-9);
  EXPECT_NEAR(b[2]->x, m->x + 208, 1e-9);
  W().Destroy(b[0]);
  Steps(2);
  // The second button moves from the panel's x to the first place. A row centred afresh on two
  // items would start at -104, not -208.
  EXPECT_NEAR(b[1]->x, m->x - 208, 1e-9) << "the row's start still counts the gone item";
  // Taken before the panel is destroyed, since b[2] itself cannot be read afterwards.
  engine::Ref<Button> last(b[2]);
  W().Destroy(m);
  EXPECT_FALSE(last) << "the panel takes its items with it";
}

TEST_F(ScreensTest, CaptionsInARowKeepAGapBetweenThemWhateverTheirLength) {
  namespace gfx = engine::gfx;
  // The drawn captions under a row's buttons, left to right: their left and right edges.
  auto edges = [this](Menu& m) {
    // Tracing is on for a single step, and the log is cleared first, so only that frame's captions
    // are measured.
    gfx::TraceEnable(true);
    gfx::TraceClear();
    Steps(1);
    std::vector<std::pair<double, double>> out;
    for (Button* b : Items(m))
      for (const gfx::TraceEntry& e : gfx::Trace())
        if (e.kind == "text" && e.text == b->text && std::abs(e.x - b->x) < 20) {
          // The traced x is the caption's middle, so half the scaled width to each side gives its
          // edges. Matching within 20 px of the button keeps out the same text drawn elsewhere.
          const double half = gfx::TextWidth(e.text) * e.xscale / 2;
          out.emplace_back(e.x - half, e.x + half);
          break;
        }
    gfx::TraceEnable(false);
    return out;
  };
  const std::vector<std::vector<std::string>> rows = {
      {"RESTART", "LEAVE "}, {"SETTINGS", "STATISTICS", "ACHIEVEMENTS"}};
  for (const std::vector<std::string>& labels : rows) {
    Menu* m = MenuCreateBelowView();
    for (const std::string& text : labels) MenuAddItem(*m, MenuCreateButton(*m, "btnCallback", text, 0));
    UiFocusItem(Items(*m)[0]);
    Settle();
    const auto e = edges(*m);
    // A caption that was not found adds no entry, so the count must match before neighbours are
    // compared.
    ASSERT_EQ(e.size(), labels.size()) << labels[0];
    for (std::size_t i = 1; i < e.size(); ++i)
      EXPECT_GE(e[i].first - e[i - 1].second, 24) << labels[i - 1] << " | " << labels[i];
    W().Destroy(m);
  }
}

TEST_F(ScreensTest, TwoPopupsClosedTogetherResumeOnceAndANewOneKeepsThePause) {
  MenuPopup* a = OpenPopup("a");
  MenuPopup* b = OpenPopup("b");
  Steps(40);
  EXPECT_TRUE(GamePaused());
  EXPECT_TRUE(PopupIsActive());
  engine::Ref<MenuPopup> ra(a), rb(b);
  // Both leave in the same frames, so each one's end has to take account of the other before the
  // game resumes.
  a->hide = b->hide = true;
  int resumes = 0;
  bool wasRunning = false;
  for (int i = 0; i < 120 && (ra || rb); ++i) {
    Steps(1);
    // Counts changes from not running to running, so a game that resumed, paused and resumed again
    // would give 2.
    if (GameRunning() && !wasRunning) ++resumes;
    wasRunning = GameRunning();
  }
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(GameRunning());
  EXPECT_EQ(resumes, 1);

  MenuPopup* leaving = OpenPopup("leaving");
  Steps(40);
  engine::Ref<MenuPopup> rl(leaving);
  leaving->hide = true;
  // Opened while the first is still sinking, so the end of the first comes with another pop-up up
  // and must not resume the game.
  OpenPopup("new");
  for (int i = 0; i < 120 && rl; ++i) Steps(1);
  EXPECT_FALSE(rl);
  EXPECT_TRUE(GamePaused()) << "the new pop-up keeps the game paused";
}

TEST_F(ScreensTest, BannerWaitsWhileAPopupIsOpen) {
  MenuPopup* p = OpenPopup("p");
  auto* banner = W().Create<PopBanner>(0, 0);
  const int timer = banner->timer;
  Steps(60);
  EXPECT_TRUE(banner->hold);
  EXPECT_EQ(banner->timer, timer) << "its timer waits too";
  engine::Ref<MenuPopup> rp(p);
  p->hide = true;
  for (int i = 0; i < 120 && rp; ++i) Steps(1);
  // Two steps more, for the banner to notice that the pop-up has gone and start counting down.
  Steps(2);
  EXPECT_FALSE(banner->hold);
  EXPECT_LT(banner->timer, timer);
}

TEST_F(ScreensTest, HideAllKeepsItsExceptionAndDialogCloseTakesOnePopupAtATime) {
  Menu* keep = MenuCreateBelowView();
  keep->ID = "keep";
  Menu* other = MenuCreateBelowView();
  MenuPopup* a = OpenPopup("a");
  MenuHideAll("keep");
  EXPECT_FALSE(keep->hide);
  EXPECT_TRUE(other->hide);
  EXPECT_TRUE(a->hide);
  // The exception can be an ID, as above, or a pointer to the panel.
  MenuHideAll(keep);
  EXPECT_FALSE(keep->hide) << "the very instance as the exception";
  // Resumes the game and lets the closing panels finish before the wardrobe is opened.
  GameUnpause(true);
  Steps(60);

  // The wardrobe's sheet goes at once with its cells and tabs, even as the exception.
  OutfitButtonClicked();
  WidgetItems* sheet = WidgetGetCurrent();
  ASSERT_NE(sheet, nullptr);
  ASSERT_GT(W().Count<ItemItem>(), 0);
  // No step runs between this call and the checks, so the sheet is destroyed inside the call; the
  // pointer is dead from here on.
  MenuHideAll(sheet);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_EQ(W().Count<ItemItem>(), 0);
  EXPECT_EQ(W().Count<GroupItem>(), 0);
  GameUnpause(true);
  Steps(2);

  MenuPopup* b = OpenPopup("b");
  MenuPopup* c = OpenPopup("c");
  // Of two open pop-ups the one created first is closed.
  EXPECT_TRUE(DialogClose());
  EXPECT_TRUE(b->hide);
  EXPECT_FALSE(c->hide);
  EXPECT_TRUE(PopupIsActive("c"));
  DialogCloseDelayed(5);
  EXPECT_EQ(c->closeIn, 5);
  EXPECT_FALSE(PopupIsActive()) << "a closing pop-up is no longer up";
  // Set by hand to a value other than 5, so a restarted countdown would show.
  c->closeIn = 3;
  DialogCloseDelayed(5);
  EXPECT_EQ(c->closeIn, 3) << "a running countdown is not restarted";
}

TEST_F(ScreensTest, DressUpHintIsDecidedOnceOnTheFirstPlainPanel) {
  Player* chef = W().First<Player>();
  ASSERT_NE(chef, nullptr);
  // Sets up a state in which the hint appears: these slots empty, coins in the total, and the
  // shown flag cleared.
  for (const char* slot : {"head", "neck", "pants", "glasses"}) ItemClearSlot(*chef, slot);
  ASSERT_TRUE(PigIsNude(chef));
  StatTotalSet("coins", 40);
  G().shownDressUp = false;
  GamePause();
  Settle();
  EXPECT_TRUE(G().shownDressUp);
  Button* outfits = nullptr;
  W().Each<Button>([&](Button& b) {
    if (b.ID == "btnItemSelectMenu") outfits = &b;
  });
  ASSERT_NE(outfits, nullptr);
  int hints = 0;
  // The comparison adds 1 for a bubble that hangs on the outfits button and 0 for one that belongs
  // elsewhere.
  W().Each<ChatBubble>([&](ChatBubble& bubble) { hints += bubble.owner.Get() == outfits; });
  EXPECT_EQ(hints, 1);

  Key(SDLK_ESCAPE);
  Steps(60);
  GamePause();
  Settle();
  int again = 0;
  // Counts bubbles of any owner, so a hint moved to another button would be caught too.
  W().Each<ChatBubble>([&](ChatBubble&) { ++again; });
  EXPECT_EQ(again, 0) << "decided once per run";
}

}  // namespace
