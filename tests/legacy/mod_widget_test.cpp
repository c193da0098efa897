// The custom-mode editor's rows: each change lands in the custom game's settings, which are
// kept in the data file; the two special values say so in the info bar; the enemy picker keeps
// the chosen entries in order.
#include "legacy/mod_widget.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "frame/game.h"
#include "frame/settings.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/info_bar.h"

namespace {

// Hands change records to the editor's handler, and in one test clicks a real row, then compares
// the running game's custom settings with the copy in the data file and with the info bars on
// show. The fixture switches the release after the base set-up, because the bar checks need a
// build that shows bars. Cases share one game, so bars are cleared before each case and settings
// carry over from one to the next.
class ModRows : public fdtest::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    UseRelease(10);  // the phone build shows no info bar
  }
  // The data-file test's sink writes into a vector local to that test's body, which is gone by
  // now, so the sink is removed before the base tear-down could log anything.
  void TearDown() override {
    engine::SetLogSink(nullptr);
    GameUiTest::TearDown();
  }
  std::vector<std::string> Bars() {
    std::vector<std::string> out;
    W().Each<InfoBar>([&](InfoBar& b) {
      // A bar that is already on its way out does not count as shown.
      if (!b.hide) out.push_back(b.text);
    });
    return out;
  }
  void ClearBars() {
    W().Each<InfoBar>([&](InfoBar& b) { W().Destroy(&b); });
  }
};

TEST_F(ModRows, EachChangeIsStoredAndTheSpecialValuesAreExplained) {
  struct Case {
    ModChange change;
    Json stored;        // {key: value} expected in Game.custom
    const char* bar;    // the info bar's text, or nullptr
  };
  // A change holds the row's number, its step size and its highest number; what is stored is
  // number times step, so 3 * 0.5 gives 1.5. At the top number a second key switches on: 10 of 10
  // makes the spawn count unlimited, 5 of 5 makes the player invulnerable. One below the top, 4 *
  // 20 = 80, switches it off again.
  const std::vector<Case> cases = {
      {{"mPlayerSpeedMax", 3, 0.5, 4}, {{"mPlayerSpeedMax", 1.5}}, nullptr},
      {{"mEnemyDmgMod", 2, 10, 5}, {{"mEnemyDmgMod", 20}}, nullptr},
      {{"mSpawnValueBase", 0, 10, 5}, {{"mSpawnValueBase", 0}}, "Enemies won't spawn"},
      {{"mSpawnValueBase", 2, 10, 5}, {{"mSpawnValueBase", 20}}, nullptr},
      {{"mSpawnCountBase", 10, 1, 10},
       {{"mSpawnCountBase", 10}, {"mSpawnCountUnlimited", true}},
       nullptr},
      {{"mSpawnCountBase", 0, 1, 10},
       {{"mSpawnCountBase", 0}, {"mSpawnCountUnlimited", false}},
       "Enemies won't spawn"},
      {{"mPlayerMaxHp", 5, 20, 5},
       {{"mPlayerMaxHp", 100}, {"mPlayerInvulnerable", true}},
       "Player will be invulnerable"},
      {{"mPlayerMaxHp", 4, 20, 5}, {{"mPlayerMaxHp", 80}, {"mPlayerInvulnerable", false}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change.ID + " = " + std::to_string(c.change.value));
    ClearBars();
    ModWidgetValueChanged(c.change);
    for (auto it = c.stored.begin(); it != c.stored.end(); ++it) {
      EXPECT_EQ(Mod(G().custom, it.key()), it.value()) << it.key();
      EXPECT_EQ(Cfg(CFG_CUSTOM_MODE)[it.key()], it.value()) << "kept in the data file";
    }
    // The whole list is compared, so a case without a text also fails on a stray bar.
    EXPECT_EQ(Bars(), c.bar ? std::vector<std::string>{c.bar} : std::vector<std::string>{});
  }
}

TEST_F(ModRows, TheEnemyPickerKeepsTheChosenEntriesOfItsCountInOrder) {
  const Json items = {{{"itemId", "slime"}, {"keySelected", true}},
                      {{"itemId", "bat"}, {"keySelected", false}},
                      {{"itemId", "bee"}, {"keySelected", true}},
                      {{"itemId", "ghost"}, {"keySelected", true}}};
  struct Case {
    int count;
    Json items;
    Json set;
  };
  // The count limits how many entries are looked at, not how many are chosen: 3 covers slime, bat
  // and bee, and the unchosen bat drops out. A count of 9 stops at the end of the four entries. An
  // entry without keySelected counts as not chosen.
  for (const Case& c : {Case{3, items, {"slime", "bee"}}, Case{9, items, {"slime", "bee", "ghost"}},
                        Case{4, Json::array({{{"itemId", "bat"}}}), Json::array()},
                        Case{0, items, Json::array()}}) {
    SCOPED_TRACE(c.count);
    ModChange pick;
    pick.ID = kModEnemyPicker;
    pick.items = c.items;
    pick.count = c.count;
    ModWidgetValueChanged(pick);
    EXPECT_EQ(G().custom["mEnemySet"], c.set);
    EXPECT_EQ(Cfg(CFG_CUSTOM_MODE)["mEnemySet"], c.set);
  }
}

TEST_F(ModRows, TheCustomSettingsComeBackFromTheDataFileOrStartFromTheDefaults) {
  std::vector<std::string> logged;
  engine::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  // An empty custom record makes the next GameCustomEnsure read the data file again.
  G().custom = nullptr;
  CfgSet(CFG_CUSTOM_MODE, "broken");
  Json& fresh = GameCustomEnsure();
  EXPECT_EQ(fresh["mId"], "custom");
  EXPECT_EQ(fresh["mEnemySet"], Json::array());
  // Text in place of a record is replaced by the defaults, with one log line.
  EXPECT_EQ(logged.size(), 1u);

  G().custom = nullptr;
  CfgSet(CFG_CUSTOM_MODE, Json{{"mId", "custom"}, {"mPlayerMaxHp", 60}});
  EXPECT_EQ(GameCustomEnsure()["mPlayerMaxHp"], 60);
  // The stored record had no enemy set; the gap is filled while the stored 60 is kept.
  EXPECT_EQ(GameCustomEnsure()["mEnemySet"], Json::array());
}

TEST_F(ModRows, TheArrowsOfARowStepItsNumberAndApplyIt) {
  ModWidgetsShow();
  // Lets the rows settle, since the clicks below are worked out from their positions.
  Steps(60);
  ModWidget* hp = nullptr;
  W().Each<ModWidget>([&](ModWidget& w) {
    if (w.ID == "mPlayerMaxHp") hp = &w;
  });
  ASSERT_NE(hp, nullptr);
  const int start = hp->Number();
  // The left arrow, then the right one twice; a press between them changes nothing.
  const double midY = hp->y + hp->labelHeight;
  Click(hp->left + hp->btnWidth / 2, midY);
  EXPECT_EQ(hp->Number(), start - 1);
  // The row steps by 20, so one press to the left takes 20 off the stored value.
  EXPECT_EQ(Mod(G().custom, "mPlayerMaxHp"), (start - 1) * 20);
  Click((hp->left + hp->right) / 2, midY);
  EXPECT_EQ(hp->Number(), start - 1);
  Click(hp->right - hp->btnWidth / 2, midY);
  Click(hp->right - hp->btnWidth / 2, midY);
  // One step back and two forward end at start + 1; past the highest number the row wraps round to
  // its lowest.
  EXPECT_EQ(hp->Number(), start + 1 > hp->valueMax ? hp->valueMin : start + 1);
}

}  // namespace
