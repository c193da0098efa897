// The end-of-game unlock list: the three locked cosmetics furthest along that moved in the run,
// shown over a paused game without the HUD; none moved, nothing opens and the end goes on.
// Ending a game also removes the upgrade buttons, and so does a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/track_ball.h"
#include "ui/screens/dialogs.h"
#include "ui/screens/upgrade_dialog.h"
#include "engine/io/files.h"
#include "frame/game_start.h"
#include "frame/stats.h"
#include "kitchen/station.h"
#include "tests/frame/game_fixture.h"
#include "ui/button.h"
#include "ui/popup.h"
#include "wardrobe/items.h"
#include "ui/screens/unlock_row.h"
#include "wardrobe/unlocks.h"

namespace {

// Plants unlock conditions and statistics in a booted game, then opens the list directly or
// through the end of the game. If no locked item moved, the list call returns null and the end
// runs through in the same call. Otherwise the end stops at the list and finishes only after the
// list has closed, which the tests read from the stored best time and the data file. References
// are taken before calls that may destroy an object, so that its removal can be checked
// afterwards.
class UnlockDialogTest : public fdtest::GameTest {
 protected:
  // The base set-up has to run before the boot. Stepping goes on until the first station exists,
  // for at most 100 steps, so that a boot without stations cannot hang the test.
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    for (int i = 0; i < 100 && W().Count<Station>() == 0; ++i) Steps(1);
  }
  // A lifetime lock on the stat: the run added `run` of the `total` held against `need`.
  static void Lock(const char* id, const char* stat, double need, double total, double run) {
    // Points at the item's own record, so the condition set through it changes the item that the
    // list will look up later.
    Json* item = ItemGetById(id);
    ASSERT_NE(item, nullptr) << id;
    ItemSetUnlockCondition(*item, ItemCreateUnlockCondition(stat, need, 0));
    // The total already includes the run's share: a total of 10 with a run of 4 means 6 were held
    // before this game.
    StatTotalSet(stat, total);
    StatRunSet(stat, run);
  }
  // Keeps the list's order and skips entries of other types, so a position here is the rank on
  // screen.
  std::vector<StatUnlockItem*> Rows(MenuPopupList& list) {
    std::vector<StatUnlockItem*> out;
    for (const auto& ref : list.items)
      if (auto* r = dynamic_cast<StatUnlockItem*>(ref.Get())) out.push_back(r);
    return out;
  }
  // -1 stands for no track ball, so a missing one fails the comparison instead of being
  // dereferenced.
  int TrackType() {
    const TrackBall* tb = GetTrackBall();
    return tb ? tb->type : -1;
  }
};

TEST_F(UnlockDialogTest, NothingMovedOpensNothingAndTheEndGoesOn) {
  auto* button = W().Create<UpgradeBtn>(0, 0);
  const engine::Ref<UpgradeBtn> ref(button);
  // A quarter of the way there, which would earn a row if progress alone decided.
  Lock("itemKilt", "ordersCompleted", 40, 10, 0);  // locked, but the run added nothing
  EXPECT_EQ(DialogShowUnlocks(), nullptr);
  EXPECT_EQ(W().Count<MenuPopupList>(), 0);
  EXPECT_EQ(G().state, "gameRunning") << "not paused";
  EXPECT_EQ(G().context, 2);

  // Removed first, so that finding the file afterwards proves this end of the game wrote it.
  engine::FileDelete(DataFile());
  GameEnd("gameOver");
  EXPECT_TRUE(ref.Empty()) << "the upgrade button goes with the game";
  EXPECT_EQ(W().Count<MenuPopupList>(), 0);
  EXPECT_EQ(G().state, "gameOver");
  EXPECT_TRUE(engine::FileExists(DataFile())) << "the end ran through";
}

TEST_F(UnlockDialogTest, TheListShowsTheThreeFurthestAlongOverAPausedGame) {
  // The locks are planted out of rank order, so the expected order has to come from sorting. The
  // last one stands at 30 % and would push out the 25 % item if the run's zero share did not
  // exclude it.
  Lock("itemKilt", "ordersCompleted", 40, 10, 4);      // 25 %
  Lock("itemToga", "dishesServed", 10, 5, 5);          // 50 %
  Lock("itemTuxedo", "coinsCollected", 100, 150, 20);  // met
  Lock("itemApron", "guestsSpawned", 100, 10, 10);     // 10 %, the fourth
  Lock("itemTutu", "giftsPicked", 100, 30, 0);       // did not move
  // An unrelated pop-up, there only to be hidden when the list opens.
  auto* other = W().Create<MenuPopup>(0, 0);
  other->ID = "popupOther";

  MenuPopupList* list = DialogShowUnlocks();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ID, "popupUnlocks");
  EXPECT_EQ(list->title, "UNLOCK PROGRESS");
  EXPECT_EQ(list->width, 1000);
  EXPECT_EQ(list->height, 540);
  EXPECT_EQ(list->itemSpacing, 40);
  EXPECT_EQ(list->itemWidth, 300);
  EXPECT_EQ(list->itemHeight, 100);
  EXPECT_EQ(list->bottomPadd, 90);
  EXPECT_TRUE(list->canBeSkipped);
  const std::vector<StatUnlockItem*> rows = Rows(*list);
  ASSERT_EQ(rows.size(), 3u);
  const char* order[] = {"itemTuxedo", "itemToga", "itemKilt"};
  // The rows start their progress at 30, 60 and 90 frames, following their rank. None has a
  // callback of its own.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->item.ID, order[i]);
    EXPECT_TRUE(rows[i]->hasItem);
    EXPECT_EQ(rows[i]->index, i);
    EXPECT_EQ(rows[i]->progWait, 30 + 30 * i) << "one after the other";
    EXPECT_EQ(rows[i]->ignore, 30);
    EXPECT_EQ(rows[i]->group, -1);
    EXPECT_FALSE(rows[i]->callback);
  }
  ASSERT_EQ(list->subItems.size(), 1u);
  const auto* done = dynamic_cast<const Button*>(list->subItems[0].Get());
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->ID, "bgnDialogDone");
  EXPECT_FALSE(done->visible) << "the list lays out no second row";
  EXPECT_TRUE(other->hide) << "the other pop-ups make way";
  EXPECT_EQ(G().state, "gamePaused");
  EXPECT_EQ(G().context, 4) << "no HUD";
  EXPECT_EQ(TrackType(), 5) << "close-up framing";

  // Rows stand in a column about the list's centre, 140 px apart.
  Steps(2);
  // 140 is the item height of 100 plus the spacing of 40. The steps above come first because the
  // rows are placed while the world runs.
  EXPECT_EQ(rows[0]->x, list->x);
  EXPECT_EQ(rows[1]->y - rows[0]->y, 140);
  EXPECT_EQ(rows[2]->y - rows[1]->y, 140);
}

TEST_F(UnlockDialogTest, GameEndStopsAtTheListAndClosingItFinishesTheEnd) {
  Lock("itemKilt", "ordersCompleted", 40, 10, 4);
  // The gap between 5 and 99 serves as the marker: the best stays at 5 while the end is held up
  // and becomes 99 once it has finished.
  BestStatSet("timePlayed", 5);
  StatRunSet("timePlayed", 99);
  auto* button = W().Create<UpgradeBtn>(0, 0);
  const engine::Ref<UpgradeBtn> ref(button);
  engine::FileDelete(DataFile());

  GameEnd("gameOver");
  // The upgrade button and the game state are dealt with before the list opens; only the rest of
  // the end waits.
  EXPECT_TRUE(ref.Empty());
  EXPECT_EQ(G().state, "gameOver");
  MenuPopupList* list = static_cast<MenuPopupList*>(PopupById("popupUnlocks"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*StatBest("timePlayed"), 5) << "the end waits for the list";

  // The list is destroyed during the loop below, after which the plain pointer must not be used.
  const engine::Ref<MenuPopupList> listRef(list);
  Steps(40);
  list->hide = true;  // a press closes it
  for (int i = 0; i < 200 && !listRef.Empty(); ++i) Steps(1);
  EXPECT_TRUE(listRef.Empty());
  EXPECT_EQ(W().Count<StatUnlockItem>(), 0) << "its rows go with it";
  EXPECT_EQ(*StatBest("timePlayed"), 99) << "the end carried out";
  EXPECT_TRUE(engine::FileExists(DataFile()));
  // The run's share of 4 is still on record when the end resumes, so it must not simply ask for
  // the list again.
  EXPECT_EQ(W().Count<MenuPopupList>(), 0) << "not opened a second time";
}

TEST_F(UnlockDialogTest, ARestartLeavesNoUpgradeButton) {
  const engine::Ref<UpgradeBtn> ref(W().Create<UpgradeBtn>(0, 0));
  // Taken before the restart, as the number of stations to wait for.
  const int stations = W().Count<Station>();
  GameRestartConfirmed();
  // Ends at once if the count already matches; the two steps after it run in either case.
  for (int i = 0; i < 10 && W().Count<Station>() != stations; ++i) Steps(1);
  Steps(2);
  EXPECT_TRUE(ref.Empty());
  EXPECT_EQ(W().Count<UpgradeBtn>(), 0);
}

}  // namespace
