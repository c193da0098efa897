// The mission panel over the real task engine: the engine's notices (a count, a completion, the
// end of the list) and what the bars and lines make of them, a press through the input loop that
// folds and unfolds a bar, and the bars keeping out of the way of an open item sheet.
#include "legacy/mission_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/stats.h"
#include "frame/strings.h"
#include "progress/onboarding.h"
#include "progress/tasks.h"
#include "frame/game_start.h"
#include "tests/ui/game_ui_fixture.h"
#include "tests/ui/ui_fixture.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/wardrobe_screen.h"

namespace {

struct Heard {
  NoticeKind kind;
  std::string mission;
  int task;
};
std::vector<Heard>& Told() {
  static std::vector<Heard> log;
  return log;
}
void Listen(const Notice& n) {
  if (n.kind == NoticeKind::kTaskChanged || n.kind == NoticeKind::kTaskCompleted ||
      n.kind == NoticeKind::kMissionDone)
    Told().push_back({n.kind, n.key ? *n.key : "", static_cast<int>(n.amount)});
}

class MissionPanel : public fdtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Told().clear();
    NoticeListen(&Listen);
    MissionsGet().clear();
    MissionCreate("tutorial");
    MissionStart("tutorial");
  }
  void TearDown() override {
    NoticeUnlisten(&Listen);
    UiTest::TearDown();
  }
  MissionRecord& Tutorial() { return *MissionById("tutorial"); }
  int Count(NoticeKind kind) {
    int n = 0;
    for (const Heard& h : Told()) n += h.kind == kind;
    return n;
  }
  MissionItem* Bar() { return W().First<MissionItem>(); }
  std::vector<TaskItem*> Lines() {
    std::vector<TaskItem*> out;
    if (MissionItem* bar = Bar())
      for (auto& ref : bar->items)
        if (TaskItem* l = ref.Get()) out.push_back(l);
    return out;
  }
  // The panel, slid in and laid out.
  MissionControl* Show() {
    MissionControl* panel = MissionPanelShow();
    Frames(30);
    return panel;
  }
  void CompleteAll() {
    while (MissionCompleteActiveTask(Tutorial())) {
    }
  }
};

TEST_F(MissionPanel, TheEngineTellsEveryMoveOfATaskOnce) {
  struct Case {
    const char* what;
    std::function<void()> act;
    NoticeKind kind;
    int task;
  };
  const Case cases[] = {
      {"a counted stat", [] { StatChange("coinsCollected", 20); }, NoticeKind::kTaskChanged, 0},
      {"the count reaching its goal", [] { StatChange("coinsCollected", 30); },
       NoticeKind::kTaskCompleted, 0},
      {"the developer's completion", [this] { MissionCompleteActiveTask(Tutorial()); },
       NoticeKind::kTaskCompleted, 1},
      // "pick-apple" done through its alternative: the task is told once, not the alternative.
      {"an alternative", [] { StatChange("dishesServed", 1); }, NoticeKind::kTaskCompleted, 2},
      {"a zone's payment", [] { GameTasksUpdate(kTaskStationCount, "guestTable", 0.5); },
       NoticeKind::kTaskChanged, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Told().clear();
    c.act();
    ASSERT_FALSE(Told().empty());
    int matching = 0;
    for (const Heard& h : Told()) {
      EXPECT_EQ(h.mission, "tutorial");
      matching += h.kind == c.kind && h.task == c.task;
    }
    EXPECT_EQ(matching, 1);
    EXPECT_EQ(Count(NoticeKind::kMissionDone), 0);
  }
  // A stat no active task counts tells nothing.
  Told().clear();
  StatChange("enemiesKilled", 1);
  EXPECT_TRUE(Told().empty());
}

TEST_F(MissionPanel, OnlyTheLastTaskCompletesTheMission) {
  const int total = Tutorial().total.getInt();
  for (int i = 0; i < total - 1; ++i) ASSERT_TRUE(MissionCompleteActiveTask(Tutorial()));
  EXPECT_EQ(Count(NoticeKind::kMissionDone), 0);
  EXPECT_EQ(Count(NoticeKind::kTaskCompleted), total - 1);
  ASSERT_TRUE(MissionCompleteActiveTask(Tutorial()));
  EXPECT_EQ(Count(NoticeKind::kMissionDone), 1);
  EXPECT_FALSE(MissionCompleteActiveTask(Tutorial())) << "nothing is left to complete";
  EXPECT_EQ(Count(NoticeKind::kMissionDone), 1);
  // A change after the end tells nothing more.
  StatChange("timePlayed", 100);
  EXPECT_EQ(Count(NoticeKind::kMissionDone), 1);
}

TEST_F(MissionPanel, TheBarListsTheNextTasksAndLightsUpACount) {
  Show();
  ASSERT_EQ(W().Count<MissionItem>(), 1);
  EXPECT_EQ(Bar()->missionTitle, "Tutorial");
  std::vector<TaskItem*> lines = Lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMissionTasksShown));
  EXPECT_EQ(lines[0]->text, "Collect your coins! (0/50)");
  EXPECT_EQ(lines[1]->text, "Purchase a table (0/1)");
  EXPECT_FALSE(lines[0]->visible) << "folded";

  StatChange("coinsCollected", 20);
  EXPECT_EQ(lines[0]->text, "Collect your coins! (20/50)");
  EXPECT_EQ(lines[0]->lightUp, kTaskLightUpFrames);
  EXPECT_EQ(lines[1]->lightUp, 0);
  Frames(kTaskLightUpFrames);
  EXPECT_EQ(lines[0]->lightUp, 0);

  // The first task done: the list moves on past it.
  StatChange("coinsCollected", 30);
  lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]->text, "Purchase a table (0/1)");
  EXPECT_FALSE(lines[0]->done);
}

TEST_F(MissionPanel, ACompletedMissionDropsItsCheckAndLeaves) {
  MissionControl* panel = Show();
  ASSERT_NE(Bar(), nullptr);
  const engine::Ref<MissionControl> keep(panel);
  CompleteAll();
  MissionItem* bar = Bar();
  ASSERT_TRUE(bar->completed);
  EXPECT_FALSE(bar->checkInPlace);
  for (TaskItem* line : Lines()) EXPECT_TRUE(line->done) << line->text;

  int landed = -1;
  for (int f = 1; f <= 20 && landed < 0; ++f) {
    Frames(1);
    if (bar->checkInPlace) landed = f;
  }
  ASSERT_GT(landed, 0);
  EXPECT_DOUBLE_EQ(bar->checkScale, 0.65);
  EXPECT_EQ(bar->hideIn, kMissionLeaveFrames);
  Frames(kMissionLeaveFrames - 1);
  EXPECT_FALSE(bar->hide);
  Frames(1);
  EXPECT_TRUE(bar->hide);
  EXPECT_FALSE(bar->interactive) << "a leaving bar takes no press";
  Frames(60);
  EXPECT_EQ(W().Count<MissionItem>(), 0);
  EXPECT_EQ(W().Count<TaskItem>(), 0) << "its lines go with it";
  // With its last bar gone the panel closes.
  Frames(60);
  EXPECT_TRUE(keep.Empty());
}

TEST_F(MissionPanel, APressFoldsAndUnfoldsButNotWhileHidden) {
  Show();
  MissionItem* bar = Bar();
  ASSERT_NE(bar, nullptr);
  const double bx = bar->x, by = bar->y;
  ClickAt(bx, by, true);
  Frames(12);
  EXPECT_TRUE(bar->expanded);
  for (TaskItem* line : Lines()) {
    EXPECT_TRUE(line->visible);
    // Each line lies inside the bar's column and inside the screen.
    EXPECT_GE(line->left, bar->left);
    EXPECT_LE(line->right, bar->right);
    EXPECT_LE(line->right, engine::gfx::View().guiW);
  }
  EXPECT_GT(bar->contentHeight, 32);
  ClickAt(bx, by, true);
  Frames(12);
  EXPECT_FALSE(bar->expanded);

  // An item sheet keeps the bars out of the way: a press where the bar stood does nothing.
  for (int i = 0; i < 40; ++i) {
    MissionItemsTempHide();
    Frames(1);
  }
  EXPECT_GT(bar->xOff, 300);
  MissionItemsTempHide();
  ClickAt(bx, by, true);
  EXPECT_FALSE(bar->expanded);
  // The sheet gone, the bar slides back and answers again.
  Frames(60);
  EXPECT_LT(bar->xOff, 1);
  ClickAt(bar->x, bar->y, true);
  Frames(12);
  EXPECT_TRUE(bar->expanded);
}

TEST_F(MissionPanel, ClosingThePanelSlidesItOutWithItsBars) {
  MissionControl* panel = Show();
  const engine::Ref<MissionControl> keep(panel);
  EXPECT_DOUBLE_EQ(panel->xOff, kMissionColumnIn);
  MissionControlsHide();
  Frames(90);
  EXPECT_TRUE(keep.Empty());
  EXPECT_EQ(W().Count<MissionItem>(), 0);
  EXPECT_EQ(W().Count<TaskItem>(), 0);
  // A mission still running is not done by closing its panel.
  EXPECT_EQ(Tutorial().state.getInt(), kMissionActive);

  // Shown again while the closing one is still sliding out: the new bars stay.
  MissionControl* first = Show();
  first->hide = true;
  Frames(5);
  const engine::Ref<MissionControl> second(MissionPanelShow());
  ASSERT_NE(second.Get(), first);
  Frames(90);
  EXPECT_FALSE(second.Empty());
  EXPECT_EQ(W().Count<MissionItem>(), 1);
  EXPECT_EQ(second->items.size(), 1u);
}

TEST_F(MissionPanel, AWaitingDailyHasNoBarAndARunningOneHasItsDay) {
  MissionRecord waiting = Mission("daily");
  waiting.state.SetWhole(kMissionWaiting);
  MissionsGet().push_back(waiting);
  Show();
  EXPECT_EQ(W().Count<MissionItem>(), 1);
  MissionControlsHide();
  Frames(90);
  MissionById("daily")->state.SetWhole(kMissionActive);
  Show();
  std::vector<std::string> titles;
  W().Each<MissionItem>([&](MissionItem& b) { titles.push_back(b.missionTitle); });
  EXPECT_EQ(titles, (std::vector<std::string>{"Tutorial", _s("label_day_X", 1)}));
}

}  // namespace

namespace {

// In a running restaurant: the wardrobe's sheet keeps the bars out of its way while it is open,
// and the end of a game closes the panel.
class MissionPanelInGame : public fdtest::GameUiTest {};

TEST_F(MissionPanelInGame, TheSheetHidesTheBarsAndTheEndOfAGameClosesThePanel) {
  if (!MissionById("tutorial")) {
    MissionCreate("tutorial");
    MissionStart("tutorial");
  }
  const engine::Ref<MissionControl> panel(MissionPanelShow());
  Steps(40);
  MissionItem* bar = W().First<MissionItem>();
  ASSERT_NE(bar, nullptr);
  EXPECT_LT(bar->xOff, 1);

  OutfitButtonClicked();
  ASSERT_NE(WidgetGetCurrent(), nullptr);
  Steps(60);
  EXPECT_GT(bar->xOff, 300) << "slid out of the sheet's way";
  EXPECT_FALSE(bar->interactive);
  EXPECT_FALSE(bar->hide) << "only for as long as the sheet is open";
  WidgetGetCurrent()->hide = true;
  Steps(120);
  ASSERT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_LT(bar->xOff, 1) << "back once the sheet is gone";
  EXPECT_TRUE(bar->interactive);

  GameEnd("gameOver", true);
  ASSERT_FALSE(panel.Empty());
  EXPECT_TRUE(panel->hide);
  Steps(90);
  EXPECT_TRUE(panel.Empty());
  EXPECT_EQ(W().Count<MissionItem>(), 0);
}

}  // namespace
