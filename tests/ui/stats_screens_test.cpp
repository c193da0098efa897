// The statistics panel's rows against the best values, its stars lighting one after another,
// the game's end showing the run's statistics, the settings panel's toggle and layout, the
// settings buttons, the promotion badge's switch and the loaded settings applied.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/view.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game_start.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/screens/settings_menu.h"
#include "ui/screens/stats.h"
#include "ui/services.h"
#include "ui/widgets.h"

namespace {

// Puts panels, rows and buttons into the fixture's world through the screens' free functions, then
// reads their public fields before and after stepping frames. Best values, run statistics and
// configuration live outside the panels, so a test sets them first: a row settles its comparison
// while it is being added, and the panel hands out the star delays only on arrival. Hiding sets a
// flag and the object stays in the world for a while, which is why several tests look at an object
// that is already on its way out. Sounds are checked through the list kept in the configuration
// object.
class StatsScreensTest : public fdtest::GameUiTest {
 protected:
  // Null when the world holds no statistics panel, so callers assert on it before use.
  MenuStats* Panel() { return W().First<MenuStats>(); }
  // Adds up the matches in the recorded sound list, each comparison counting as 0 or 1. The list
  // keeps growing until it is cleared, so a count for one frame needs a clear just before that
  // frame.
  int Count(const char* sound) {
    int n = 0;
    for (const Sfx& s : C().sounds) n += s.sound == sound;
    return n;
  }
  // Steps until the panel has arrived and handed out the star delays.
  void Arrive(MenuStats& panel) {
    // The limit of 200 steps turns a panel that never arrives into a failed assertion instead of
    // an endless loop. The assertions below leave only this helper, not the test that called it.
    for (int i = 0; i < 200 && !panel.didAppear; ++i) Steps(1);
    ASSERT_TRUE(panel.didAppear);
    ASSERT_FALSE(panel.justAppear) << "the arrival step was taken by the rows";
  }
};

TEST_F(StatsScreensTest, RowsAgainstTheBestValue) {
  // An empty best stands for a statistic with no stored best value, which is not the same as a
  // stored zero.
  struct Case {
    const char* name;
    double value;
    std::optional<double> best;
    bool compared, lowerIsBetter;
    bool better;
  };
  // Zero is ruled out before any comparison: with lower winning, 0 against 5 would otherwise count
  // as better. The value is rounded first, so 4.6 becomes 5 and then equals the best of 5, which
  // is enough when higher wins but not when lower wins.
  const Case cases[] = {
      {"zero is never better, even against a zero best", 0, 0, true, false, false},
      {"zero is never better when lower wins", 0, 5, true, true, false},
      {"equal to the best is better", 5, 5, true, false, true},
      {"equal to the best is not better when lower wins", 5, 5, true, true, false},
      {"below the best when lower wins", 4, 5, true, true, true},
      {"below the best", 4, 5, true, false, false},
      {"above the best", 6, 5, true, false, true},
      {"rounded before the comparison", 4.6, 5, true, false, true},
      {"no best value to beat", 6, std::nullopt, true, false, false},
      {"a row that is not compared", 6, 5, false, false, false},
  };
  auto* panel = W().Create<MenuStats>(0, 0);
  for (const Case& c : cases) {
    // The stored best outlives a case, so the one without a best has to erase it. The 5 left by
    // the case before would make its 6 count as better.
    if (c.best) BestStatSet("testStat", *c.best);
    else BestStats().erase("testStat");
    const engine::Json record = {{"testStat", c.value}};
    // The row is complete as soon as it is added: the checks below run without a step. That is
    // also why no star is lit yet, even on the better rows.
    MenuStatsItem* row =
        MenuAddStatsItem(*panel, record, "testStat", c.compared, "a row", c.lowerIsBetter);
    EXPECT_EQ(row->better, c.better) << c.name;
    EXPECT_EQ(row->value, std::round(c.value)) << c.name;
    EXPECT_EQ(row->label, "A ROW") << c.name;
    EXPECT_FALSE(row->star) << c.name;
  }
  // All cases use the same key, and a repeated key still appends a row instead of replacing the
  // earlier one.
  EXPECT_EQ(panel->rows.size(), std::size(cases));
}

TEST_F(StatsScreensTest, TimeRowsShowAClockOrQuestionMarks) {
  // The expected value is JSON because a row shows either text or a number: a clock is a string,
  // while a kill count stays numeric.
  struct Case {
    std::string key;
    engine::Json record;
    engine::Json shown;
  };
  // 125 seconds is 2 × 60 + 5, shown as 02:05 with no hours; 3725 is 3600 + 2 × 60 + 5 and gains
  // the hours part. A time that is zero, absent or not a number shows question marks, whereas a
  // zero count is a real result and stays 0. Counts are rounded, 12.4 to 12.
  const Case cases[] = {
      {"timePlayed", {{"timePlayed", 0}}, "???"},
      {"timePlayed", engine::Json::object(), "???"},
      {"timePlayed", {{"timePlayed", 125}}, "02:05"},
      {STAT_WAVE_10_TIME, {{STAT_WAVE_10_TIME, 3725}}, "01:02:05"},
      {STAT_WAVE_10_TIME, {{STAT_WAVE_10_TIME, "soon"}}, "???"},
      {"enemiesKilled", {{"enemiesKilled", 0}}, 0},
      {"enemiesKilled", {{"enemiesKilled", 12.4}}, 12},
  };
  auto* panel = W().Create<MenuStats>(0, 0);
  for (const Case& c : cases) {
    MenuStatsItem* row = MenuAddStatsItem(*panel, c.record, c.key);
    EXPECT_EQ(row->value, c.shown) << c.key << " " << c.record.dump();
  }
  // With no label passed and an empty record, the text can only come from the key.
  EXPECT_EQ(MenuAddStatsItem(*panel, {}, "timePlayed")->label, "TIME PLAYED")
      << "the key's name, in capitals";
}

TEST_F(StatsScreensTest, StarsLightTwentyFramesApartEachWithAPunch) {
  // Stored before the rows are added, since they compare against it at that moment.
  BestStatSet("testStat", 5);
  MenuStats* panel = MenuShowStats(nullptr);
  // The second value is below the best on purpose, to show that a row without a star takes no
  // place in the sequence.
  const double values[] = {7, 1, 5, 9};  // better, not, better, better
  std::vector<MenuStatsItem*> rows;
  for (const double v : values)
    rows.push_back(MenuAddStatsItem(*panel, {{"testStat", v}}, "testStat", true));
  Arrive(*panel);
  // The arrival step's own draw counted the first star's single frame down.
  EXPECT_TRUE(rows[0]->star);
  EXPECT_EQ(Count("snd_punch"), 1);
  // Only better rows are counted for the delays: the third row waits 20 frames and the fourth 40,
  // not 40 and 60.
  EXPECT_EQ(rows[2]->starDelay, 20);
  EXPECT_EQ(rows[3]->starDelay, 40);
  EXPECT_FALSE(rows[1]->star);
  EXPECT_EQ(rows[1]->starDelay, 0);
  // The frames after the arrival at which each star came on.
  std::vector<int> litAt{1};
  // Frame 1 is the arrival step, already over, so the first star is entered by hand above and its
  // punch is not listed here. Delays of 20 and 40 left after frame 1 run out at frames 21 and 41.
  std::vector<int> punchAt;
  for (int frame = 2; frame <= 60; ++frame) {
    // Cleared every frame, so that a punch found after the step belongs to this frame.
    C().sounds.clear();
    // The state before the step is kept to catch the single frame in which a star changes from off
    // to on.
    const bool before2 = rows[2]->star, before3 = rows[3]->star;
    Steps(1);
    if (!before2 && rows[2]->star) litAt.push_back(frame);
    if (!before3 && rows[3]->star) litAt.push_back(frame);
    if (Count("snd_punch") > 0) punchAt.push_back(frame);
  }
  EXPECT_EQ(litAt, (std::vector<int>{1, 21, 41}));
  EXPECT_EQ(punchAt, (std::vector<int>{21, 41}));
  EXPECT_FALSE(rows[1]->star);
  // Read 59 frames after the first star lit.
  EXPECT_LT(rows[0]->starBounce, 0.03) << "the bounce settles";
  // The rows stand in a column under the title bar, as wide as the panel less its edge.
  EXPECT_DOUBLE_EQ(rows[0]->y, panel->top + panel->titleHeight + 5);
  EXPECT_DOUBLE_EQ(rows[1]->y, rows[0]->y + rows[0]->height + 5);
  // 464 is the width the panel gets when it is opened this way; the rows are 432 wide.
  EXPECT_DOUBLE_EQ(rows[0]->width, 464 - 32);
  EXPECT_DOUBLE_EQ(rows[0]->x, panel->x);
}

TEST_F(StatsScreensTest, ShowingStatsFocusesTheButtonAloneAndReplacesTheOldPanel) {
  Menu* host = MenuCreateBelowView();
  Button* a = MenuCreateButton(*host, "btnA", "", 0);
  Button* b = MenuCreateButton(*host, "btnB", "", 0);
  // Focus starts on the first button, so that the test can see it taken away when the panel is
  // opened for the other one.
  a->focused = true;
  MenuStats* first = MenuShowStats(a);
  // Opening a second panel flags the first as hiding instead of reusing it, so both are in the
  // world for now.
  MenuStats* second = MenuShowStats(b);
  EXPECT_TRUE(first->hide);
  EXPECT_FALSE(second->hide);
  EXPECT_FALSE(a->focused);
  EXPECT_TRUE(b->focused);
  EXPECT_DOUBLE_EQ(second->width, 464);
  EXPECT_EQ(second->title, "Statistics");
  MenuAddStatsItem(*second, {}, "dmgDealt");
  // The reference reads as empty once the row is destroyed; a plain pointer could not be tested
  // after that.
  const engine::Ref<MenuStatsItem> row = second->rows[0];
  MenuHideStats();
  EXPECT_TRUE(second->hide);
  // Long enough for both panels to leave. The lookup below finds neither the replaced one nor the
  // one just hidden.
  Steps(200);
  EXPECT_EQ(W().First<MenuStats>(), nullptr) << "slid out and gone";
  EXPECT_FALSE(row) << "its rows went with it";
}

TEST_F(StatsScreensTest, TheGameEndShowsTheRunStatisticsBesideTheGameOverMenu) {
  // A best of 5 below the run's 99 makes the time row a better one and gives the end of the game
  // something to raise.
  BestStatSet("timePlayed", 5);
  StatRunSet("timePlayed", 99);
  StatRunSet("enemiesKilled", 3);
  GameEnd("gameOver", true);
  MenuStats* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(MenuById("menuGameOver"), nullptr) << "the buttons below it";
  // Narrower than the 464 of a panel opened on its own.
  EXPECT_DOUBLE_EQ(panel->width, 450);
  std::vector<std::string> labels;
  for (const auto& ref : panel->rows) labels.push_back(ref->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"TIME PLAYED", "WAVE 10", "WAVES CLEARED",
                                              "ENEMIES DEFEATED", "DAMAGE DEALT", "LEVEL UPS"}));
  MenuStatsItem& time = *panel->rows[0];
  // 99 seconds is 1 × 60 + 39.
  EXPECT_EQ(time.value, "01:39");
  EXPECT_TRUE(time.compared && time.better) << "above the best so far";
  // This test sets no time for wave 10, so the row shows the question marks of a missing time.
  EXPECT_EQ(panel->rows[1]->value, "???");
  EXPECT_EQ(panel->rows[3]->value, 3);
  EXPECT_FALSE(panel->rows[3]->compared) << "no best is kept for it";
  EXPECT_EQ(*StatBest("timePlayed"), 99) << "the best is raised after the rows compared";
  Arrive(*panel);
  EXPECT_TRUE(time.star);
  // Taken after the arrival, because the record is expected to hold a lit star.
  const engine::Json dump = W().Dump();
  bool dumped = false;
  // The first row is compared as a whole object, so a field added to or dropped from the dump
  // fails here as well as a wrong value.
  for (const auto& rec : dump["instances"])
    if (rec["kind"] == "MenuStats")
      dumped = rec["rows"][0] == engine::Json{{"label", "TIME PLAYED"},
                                              {"value", "01:39"},
                                              {"compared", true},
                                              {"better", true},
                                              {"star", true}};
  EXPECT_TRUE(dumped) << "the rows are in the dump";
}

TEST_F(StatsScreensTest, TheSettingsPanelTogglesAndGoesBackWhereItCameFrom) {
  // A plain menu and the statistics panel are both open beforehand, since opening the settings
  // hides the one and spares the other.
  Menu* other = MenuCreateBelowView();
  MenuStats* stats = MenuShowStats(nullptr);
  MenuShowSettingsMenu();
  auto* panel = W().First<MenuSettings>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(other->hide) << "the other panels make way";
  EXPECT_FALSE(stats->hide) << "except the statistics";
  EXPECT_TRUE(panel->hideWithBack);
  int back = 0;
  // Counts how often the way back is taken, to tell a real close from a mere change of the flag.
  panel->prevMenuCall = [&back] { ++back; };
  // Gives the panel time to slide in; the positions below are those at rest.
  Steps(90);
  const engine::gfx::ViewState& v = engine::gfx::View();
  EXPECT_NEAR(panel->x, v.viewX, 1);
  ASSERT_EQ(panel->items.size(), 1u) << "screen shake only, outside the desktop store build";
  auto* shake = dynamic_cast<WidgetCheckbox*>(panel->items[0].Get());
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->ID, std::to_string(kWidgetScreenShake));
  EXPECT_DOUBLE_EQ(shake->x, panel->x + 32);
  EXPECT_NEAR(shake->y, v.viewY + 128, 1) << "the camera moves after the layout";
  EXPECT_DOUBLE_EQ(shake->width, 448);

  // The same call has three outcomes: it opens a panel when there is none, closes one that is
  // showing, and revives one that is still leaving. Only closing runs the way back, so the count
  // stays at 1 through the revival.
  MenuShowSettingsMenu();
  EXPECT_TRUE(panel->hide);
  EXPECT_EQ(back, 1) << "the second call closes it and runs the screen it came from";
  MenuShowSettingsMenu();
  EXPECT_FALSE(panel->hide) << "still on its way out: it comes back";
  // The same object is revived; no second panel is created beside it.
  EXPECT_EQ(W().First<MenuSettings>(), panel);
  EXPECT_EQ(back, 1);
  // The key takes the same way out as the toggle, hiding the panel and running the callback once
  // more.
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(panel->hide) << "Back closes it";
  EXPECT_EQ(back, 2);
  EXPECT_TRUE(GameRunning()) << "and does not pause the game";
}

TEST_F(StatsScreensTest, TheSettingsPanelsCheckBoxStoresTheSettingOncePerPress) {
  // Fixes the starting value, so that the first click has to turn the setting off.
  CfgSet("cfgScreenShake", true);
  MenuShowSettingsMenu();
  Steps(90);
  auto* shake = dynamic_cast<WidgetCheckbox*>(W().First<MenuSettings>()->items[0].Get());
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->checked);
  // 300 pixels in from the widget's x, to show that the row reacts well away from its edge. A
  // press handled twice would flip the value back and leave it true.
  Click(shake->x + 300, shake->y + shake->height / 2);
  EXPECT_FALSE(shake->checked);
  EXPECT_EQ(Cfg("cfgScreenShake"), false);
  Click(shake->x + 300, shake->y + shake->height / 2);
  EXPECT_EQ(Cfg("cfgScreenShake"), true);
}

TEST_F(StatsScreensTest, SettingsButtonsAreAddedOnce) {
  // Collects only buttons not yet hiding, in the order the world visits them; the checks by
  // position below rely on that order being settings, sound, music.
  auto settingButtons = [&] {
    std::vector<Button*> out;
    W().Each<Button>([&](Button& b) {
      if (b.settingBtn && !b.hide) out.push_back(&b);
    });
    return out;
  };
  EXPECT_FALSE(MenuSettingsAreVisible());
  const engine::gfx::ViewState& v = engine::gfx::View();
  ASSERT_TRUE(MenuShowSettingsButtons());
  const std::vector<Button*> first = settingButtons();
  ASSERT_EQ(first.size(), 3u);
  const char* ids[] = {"btnSettings", "btnSound", "btnMusic"};
  // The buttons share one line, at 90, 200 and 310 pixels from the view's left edge.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i]->ID, ids[i]);
    EXPECT_DOUBLE_EQ(first[i]->x, v.viewX + 90 + 110 * static_cast<double>(i));
    EXPECT_DOUBLE_EQ(first[i]->y, v.viewY + 70);
    EXPECT_EQ(first[i]->bg, -1);
    EXPECT_FALSE(first[i]->focusable);
  }
  EXPECT_TRUE(first[0]->on);
  // Compared with the live sound state, not a fixed value, because the button copies whatever is
  // set when it is created.
  EXPECT_EQ(first[1]->on, SoundOn());
  EXPECT_TRUE(MenuSettingsAreVisible());
  EXPECT_FALSE(MenuShowSettingsButtons()) << "one is showing: nothing is added";
  EXPECT_EQ(settingButtons().size(), 3u);

  Steps(20);  // past the buttons' ignore
  Click(first[1]->x, first[1]->y);  // sound off
  EXPECT_FALSE(SoundOn());
  EXPECT_FALSE(first[1]->on);

  // No step follows, so the hidden buttons are still in the world while the next two checks run.
  // Visibility and the add-once rule both have to ignore them.
  MenuHideSettingsButtons();
  EXPECT_FALSE(MenuSettingsAreVisible());
  EXPECT_TRUE(MenuShowSettingsButtons()) << "the hiding ones do not count";
}

TEST_F(StatsScreensTest, ThePromotionBadgeComesOnlyWithAdvertsAndHidesOnce) {
  // With adverts off the request creates nothing, and hiding reports false because there is no
  // badge to hide.
  C().adsEnabled = false;
  ShowPromoIcon();
  EXPECT_EQ(W().First<PromoIcon>(), nullptr);
  EXPECT_FALSE(HidePromoIcon());
  C().adsEnabled = true;
  ShowPromoIcon();
  PromoIcon* badge = W().First<PromoIcon>();
  ASSERT_NE(badge, nullptr);
  // True means that this call started the hiding. The badge is still in the world for the second
  // call, which has to recognise it as already leaving.
  EXPECT_TRUE(HidePromoIcon());
  EXPECT_TRUE(badge->hide);
  EXPECT_FALSE(HidePromoIcon()) << "the one badge is already hiding";
}

TEST_F(StatsScreensTest, LoadedSettingsAreApplied) {
  // Switched on first, so that the update can be seen turning it off.
  C().useSurfaces = true;
  CfgSet("cfgPerformance", true);
  CfgSet("cfgLanguage", "xx");
  // Carries the stored settings over to the live configuration. Performance mode costs both the
  // shadows and the surfaces.
  SettingsUpdate();
  EXPECT_TRUE(C().performance);
  EXPECT_FALSE(C().showShadows);
  EXPECT_FALSE(C().useSurfaces);
  EXPECT_EQ(C().language, "en") << "an unknown language falls back to English";
  // The second pass shows that the shadows come back, so the mode is not a one-way switch.
  CfgSet("cfgPerformance", false);
  SettingsUpdate();
  EXPECT_FALSE(C().performance);
  EXPECT_TRUE(C().showShadows);
}

}  // namespace
