// Stacks: laying out places, spawning goods into them, closing gaps and the full alert.
#include "kitchen/stacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "frame/pool.h"
#include "kitchen/item.h"
#include "kitchen/station.h"
#include "tests/engine/world_fixture.h"

namespace {

// A placed thing to hang stacks on, without a station's own behaviour.
class Shelf : public GameObject {
  FD_KIND(Shelf, GameObject)
};

// Uses a bare world and calls the stack functions directly. Most tests hang their stack on a
// Shelf; a real Station is needed only where the full alert is involved.
class Stacks : public fdtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // An item parked by an earlier test must not be handed out in this one, as the tests count
    // items and compare pointers.
    CacheClear();
  }
  void TearDown() override {
    WorldTest::TearDown();
    // The pool is emptied after the world has gone, the same order EndKitchen uses.
    CacheClear();
  }
  Shelf* MakeShelf(double x = 400, double y = 300) { return W().Create<Shelf>(x, y); }
  // Fills every free place; returns the goods in place order.
  std::vector<Item*> Fill(const std::shared_ptr<Stack>& s, const Output& out) {
    // The number of goods collected so far doubles as the index of the place just filled. This
    // holds for a stack that starts empty and fills from place 0 upwards; a partly filled one
    // would give the wrong places.
    std::vector<Item*> items;
    while (SpawnOutputToStack(out, s)) {
      items.push_back(static_cast<Item*>(s->positions[items.size()].obj.Get()));
    }
    return items;
  }
};

// An offset from the stack's owner, not a position in the world.
struct Pt {
  double x, y;
};

// Screen y grows downwards, so the sine is subtracted and 90 degrees points up. A centre at (0,
// 90) with radius 150 gives (0, -60), the single table seat expected below.
Pt OnCircle(double cx, double cy, double r, double deg) {
  const double a = deg * std::numbers::pi / 180;
  return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

void ExpectPlaces(const Stack& s, const std::vector<Pt>& want, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(s.count, static_cast<int>(want.size()));
  // The stack may keep more place records than it uses, so count is compared exactly and the
  // vector only has to be long enough.
  ASSERT_GE(s.positions.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    // The small tolerance absorbs rounding in the sines and cosines.
    EXPECT_NEAR(s.positions[i].x, want[i].x, 1e-6) << "place " << i;
    EXPECT_NEAR(s.positions[i].y, want[i].y, 1e-6) << "place " << i;
    EXPECT_EQ(s.positions[i].index, static_cast<int>(i));
  }
}

TEST_F(Stacks, EachLayoutPutsItsPlacesWhereTheGameExpects) {
  Shelf* st = MakeShelf();
  struct Case {
    const char* name;
    std::shared_ptr<Stack> stack;
    std::vector<Pt> places;
    bool collapsible;
  };
  // A ring divides its span evenly and puts each seat in the middle of its share. The entrance has
  // 180 degrees centred on 270, so four seats get 45 each and start at 180 + 22.5 = 202.5. The
  // column rises 40 per place, and the line moves right by its own step of 30.
  const std::vector<Case> cases = {
      {"column goes up",
       std::make_shared<StackRegular>(st, 3, 10, 5),
       {{10, 5}, {10, -35}, {10, -75}},
       true},
      {"line goes right",
       std::make_shared<StackLine>(st, 3, -20, 8, 30),
       {{-20, 8}, {10, 8}, {40, 8}},
       true},
      {"entrance queue is a half ring below",
       std::make_shared<StackArc>(st, 4, 160, 180, 270, 0, 90),
       {OnCircle(0, 90, 160, 202.5), OnCircle(0, 90, 160, 247.5), OnCircle(0, 90, 160, 292.5),
        OnCircle(0, 90, 160, 337.5)},
       false},
      {"one table seat above",
       std::make_shared<StackTable>(st, 1, 150, 180, 90, 0, 90),
       {{0, -60}},
       false},
  };
  for (const Case& c : cases) {
    ExpectPlaces(*c.stack, c.places, c.name);
    EXPECT_EQ(c.stack->collapsible, c.collapsible) << c.name;
  }
}

TEST_F(Stacks, ATableRingGrowsAndMovesItsSeatsInPlace) {
  Shelf* st = MakeShelf();
  StackTable ring(st, 1, 150, 180, 90, 0, 90);
  // Kept to show that growing the ring changes the existing seat record and does not replace it.
  const ObjPos* first = &ring.positions[0];

  StackUpdate(ring, 2);
  ExpectPlaces(ring, {OnCircle(0, 90, 180, 45), OnCircle(0, 90, 180, 135)}, "two seats");
  StackUpdate(ring, 3);
  // Each added seat widens the ring by 30, from 150 to 180 to 210, and with three seats the centre
  // also drops from 90 to 120. Each seat gets 60 degrees, so the first is at 30.
  const std::vector<Pt> three = {OnCircle(0, 120, 210, 30), OnCircle(0, 120, 210, 90),
                                 OnCircle(0, 120, 210, 150)};
  ExpectPlaces(ring, three, "three seats");
  EXPECT_EQ(&ring.positions[0], first);  // the same seat record, moved

  // Laying out three seats again (a restored level) keeps the ring where it was.
  StackUpdate(ring, 3);
  ExpectPlaces(ring, three, "three seats again");
}

TEST_F(Stacks, ACashStackFillsNinePilesInTurn) {
  Shelf* st = MakeShelf();
  StackCash cash(st, 90, 0, 0, 9);
  ASSERT_EQ(cash.positions.size(), 90u);
  ASSERT_EQ(cash.piles.size(), 9u);
  for (int p = 0; p < 9; ++p) {
    const int col = p % 3, row = p / 3;
    EXPECT_EQ(cash.piles[p].x, 70.0 * col);
    // Piles stand in rows of three, 70 apart, with the middle column 30 lower.
    EXPECT_EQ(cash.piles[p].y, 70.0 * row + (col == 1 ? 30 : 0));
    EXPECT_EQ(cash.piles[p].count, 10);
  }
  // Places go round the piles before going up. Place 44 is pile 44 % 9 = 8 at height 44 / 9 = 4,
  // so it lies 80 above that pile's base.
  for (int i : {0, 1, 8, 9, 10, 44, 89}) {
    const ObjPos& place = cash.positions[i];
    const ObjPos& pile = cash.piles[i % 9];
    EXPECT_EQ(place.pileIndex, i % 9) << i;
    EXPECT_EQ(place.indexInPile, i / 9) << i;
    EXPECT_EQ(place.x, pile.x) << i;
    EXPECT_EQ(place.y, pile.y - 20.0 * (i / 9)) << i;
  }
  // Cash piles are laid out once: a later re-lay changes nothing.
  StackUpdate(cash, 120);
  EXPECT_EQ(cash.count, 90);
  EXPECT_EQ(cash.positions.size(), 90u);
}

TEST_F(Stacks, TakingTheBottomGoodSlidesTheOthersDown) {
  Shelf* st = MakeShelf(400, 300);
  auto col = std::make_shared<StackRegular>(st, 3);
  Output apple("apple");
  std::vector<Item*> goods = Fill(col, apple);
  ASSERT_EQ(goods.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(goods[i]->stackIndex, i);
    EXPECT_EQ(goods[i]->basey, 300 - 40.0 * i);
    EXPECT_EQ(goods[i]->owner.Get(), st);
    EXPECT_EQ(goods[i]->ID, "apple");
  }
  EXPECT_FALSE(StackHasFreePosition(*col));
  EXPECT_EQ(StackFindTakenPosition(*col), &col->positions[0]);

  W().Destroy(goods[0]);
  StackRemoveObject(col, *goods[0]);
  // The goods keep their order and each moves down one place: the second from 260 to 300, the
  // third from 220 to 260.
  EXPECT_EQ(col->positions[0].obj.Get(), goods[1]);
  EXPECT_EQ(col->positions[1].obj.Get(), goods[2]);
  EXPECT_EQ(goods[1]->basey, 300);
  EXPECT_EQ(goods[2]->basey, 260);
  EXPECT_EQ(goods[1]->stackIndex, 0);
  EXPECT_EQ(StackItemByIndex(*col, 1), goods[2]);
  // Each good covers the one below it; only the bottom one casts a shadow.
  EXPECT_EQ(goods[1]->depth, -10000 - 300);
  // Depth is taken from the column's base at 300 plus the place in the pile, not from the good's
  // own height. With its own 260 it would get a larger depth than the good below it and be drawn
  // behind.
  EXPECT_EQ(goods[2]->depth, -10000 - 300 - 1);
  EXPECT_TRUE(goods[1]->drawShadow);
  EXPECT_FALSE(goods[2]->drawShadow);

  // Closing the gap moves the free place to the top, so the next good goes there and fills the
  // column again.
  EXPECT_EQ(StackFindFreePosition(*col), &col->positions[2]);
  ASSERT_TRUE(SpawnOutputToStack(apple, col));
  EXPECT_EQ(static_cast<Item*>(col->positions[2].obj.Get())->stackIndex, 2);
  EXPECT_FALSE(SpawnOutputToStack(apple, col));
}

TEST_F(Stacks, AFullOutputStackRaisesTheAlertUntilAGoodLeaves) {
  Station* st = W().Create<Station>(200, 200);
  auto col = std::make_shared<StackRegular>(st, 2);
  // Without this mark a full stack raises no alert, as the second half of the test shows.
  col->isOutput = true;
  std::vector<Item*> goods = Fill(col, Output("apple"));
  ASSERT_EQ(goods.size(), 2u);
  StationCheckStackCapacity(*st, *col);
  EXPECT_TRUE(st->drawStackAlert);
  EXPECT_EQ(st->stackAlertTime, 180);
  EXPECT_EQ(st->stackFirstPos, 0);

  StackRemoveObject(col, *goods[1]);
  // Removing a good takes the alert down by itself, with no second capacity check. The last check
  // below relies on the alert being down here.
  EXPECT_FALSE(st->drawStackAlert);

  // A stack that does not show an output never raises it.
  auto shelfStack = std::make_shared<StackRegular>(st, 1);
  Fill(shelfStack, Output("apple"));
  StationCheckStackCapacity(*st, *shelfStack);
  EXPECT_FALSE(st->drawStackAlert);
}

TEST_F(Stacks, AFullCashStackSpawnsNothing) {
  Shelf* st = MakeShelf();
  auto cash = std::make_shared<StackCash>(st, 90, 0, 0, 9);
  Output coin("coin");
  EXPECT_EQ(Fill(cash, coin).size(), 90u);
  EXPECT_EQ(W().Count<Item>(), 90);
  EXPECT_FALSE(SpawnOutputToStack(coin, cash));
  // The item count is compared as well as the result, so a coin created first and then turned away
  // would be noticed.
  EXPECT_EQ(W().Count<Item>(), 90);
}

TEST_F(Stacks, CoinsSitByPileAndMoveBetweenPilesWhenAGapCloses) {
  Shelf* st = MakeShelf(0, 500);
  // Six places on three piles: places 0 to 2 are the bottom coins and 3 to 5 lie on top of them.
  auto cash = std::make_shared<StackCash>(st, 6, 0, 0, 3);
  std::vector<Item*> coins = Fill(cash, Output("coin"));
  ASSERT_EQ(coins.size(), 6u);
  // The offset is set after the coins were placed, so their depths have to be worked out again in
  // the next loop.
  for (Item* c : coins) c->depthOffset = 50;
  for (std::size_t i = 0; i < coins.size(); ++i) StackPosUpdateDepth(*cash, cash->positions[i]);
  // Place 4 is pile 1 (the middle column, 30 lower), second coin up.
  EXPECT_EQ(coins[4]->depth, -10000 - 500 - 30 - 1 + 50);
  EXPECT_FALSE(coins[4]->drawShadow);
  EXPECT_TRUE(coins[1]->drawShadow);

  StackRemoveObject(cash.get(), *coins[0]);
  // The coin of place 1 (pile 1) dropped into place 0 (pile 0).
  EXPECT_EQ(cash->positions[0].obj.Get(), coins[1]);
  EXPECT_EQ(coins[1]->basex, 0);
  EXPECT_EQ(coins[1]->basey, 500);
  // The coin takes on the depth of its new pile: at pile 1 it had -10480, and at pile 0 it has
  // -10450. A depth left over from the old place would draw it in the wrong order.
  EXPECT_EQ(coins[1]->depth, -10000 - 500 - 0 - 0 + 50);
  // The remaining coins each move back one place, whichever pile that is on, so the last place is
  // the one left free.
  EXPECT_EQ(cash->positions[4].obj.Get(), coins[5]);
  EXPECT_EQ(StackFindFreePosition(*cash), &cash->positions[5]);
}

TEST_F(Stacks, GapsStayWhereNothingMayCollapse) {
  Shelf* st = MakeShelf();
  // A ring of seats keeps a freed seat free.
  auto seats = std::make_shared<StackArc>(st, 3, 100, 120, 270);
  std::vector<Item*> sitting = Fill(seats, Output("apple"));
  ASSERT_EQ(sitting.size(), 3u);
  StackRemoveObject(seats, *sitting[0]);
  // The next good goes into the freed seat, and those already seated do not shift.
  EXPECT_EQ(StackFindFreePosition(*seats), &seats->positions[0]);
  EXPECT_EQ(seats->positions[1].obj.Get(), sitting[1]);

  // A column whose station is gone does not move its goods.
  Shelf* gone = MakeShelf();
  auto col = std::make_shared<StackRegular>(gone, 2);
  std::vector<Item*> goods = Fill(col, Output("apple"));
  // Places are offsets from the owner, so once it is gone there is no position to move a good to.
  // The removed good still gives up its place.
  W().Destroy(gone);
  StackRemoveObject(col, *goods[0]);
  EXPECT_EQ(col->positions[0].obj.Get(), nullptr);
  EXPECT_EQ(col->positions[1].obj.Get(), goods[1]);

  // No stack at all: nothing happens.
  StackRemoveObject(static_cast<Stack*>(nullptr), *goods[1]);
}

TEST_F(Stacks, ADelayedGoodHoldsItsPlaceFromTheStart) {
  Shelf* st = MakeShelf();
  auto col = std::make_shared<StackRegular>(st, 2);
  // The last two arguments are the item's value and its delay in frames. The place counts as taken
  // during the delay, so another good cannot be put into it.
  ASSERT_TRUE(SpawnOutputToStack(Output("bread"), col, 3, 60));
  Item* item = static_cast<Item*>(col->positions[0].obj.Get());
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->delayed);
  EXPECT_EQ(item->delayFor, 60);
  EXPECT_EQ(item->value, 3);
  EXPECT_EQ(StackFindFreePosition(*col), &col->positions[1]);
}

TEST_F(Stacks, ADisplayGoodIsDecorationAndShowsItsOwnKind) {
  Shelf* st = MakeShelf();
  auto shelf = std::make_shared<StackLine>(st, 2);
  ASSERT_TRUE(SpawnOutputToStackSpecial(Output("any"), shelf, "apple"));
  Item* item = static_cast<Item*>(shelf->positions[0].obj.Get());
  ASSERT_NE(item, nullptr);
  // The kind comes from the third argument and not from the output, whose own ID here is "any".
  EXPECT_EQ(item->ID, "apple");
  EXPECT_TRUE(item->isDecoration);
  EXPECT_FALSE(item->delayed);
}

TEST_F(Stacks, AGoodThatLeftTheStackNoLongerHoldsItsPlace) {
  Shelf* st = MakeShelf();
  auto col = std::make_shared<StackRegular>(st, 2);
  std::vector<Item*> goods = Fill(col, Output("apple"));
  ASSERT_EQ(goods.size(), 2u);
  // The pool hands a parked good out again afresh: it no longer names this stack.
  ItemSetup(*goods[1]);
  // The place still refers to the item, but the item no longer refers to this stack. Both sides
  // must agree for a place to count as taken.
  EXPECT_EQ(StackFindFreePosition(*col), &col->positions[1]);
  // A parked good (deactivated) frees its place too.
  W().Deactivate(goods[0]);
  EXPECT_EQ(StackFindFreePosition(*col), &col->positions[0]);
  // With both places given up the search for a taken one yields null.
  EXPECT_EQ(StackFindTakenPosition(*col), nullptr);
}

TEST_F(Stacks, BadArgumentsGiveEmptyStacksNotCrashes) {
  Shelf* st = MakeShelf();
  // A pile count of zero is raised to 1, since places are shared out by dividing by it. The four
  // places then form a single pile.
  StackCash noPiles(st, 4, 0, 0, 0);
  EXPECT_EQ(noPiles.pileCount, 1);
  EXPECT_EQ(noPiles.positions.size(), 4u);
  StackArc empty(st, 0);
  EXPECT_FALSE(StackHasFreePosition(empty));
  StackRegular col(st, 2);
  // A negative count becomes 0, and the search for a free place finds nothing to offer.
  StackUpdate(col, -3);
  EXPECT_EQ(col.count, 0);
  EXPECT_EQ(StackFindFreePosition(col), nullptr);
  // An empty owner reference can be passed when building a stack, but spawning into it is refused,
  // as it is for a null stack.
  auto orphan = std::make_shared<StackRegular>(engine::Ref<GameObject>(), 2);
  EXPECT_FALSE(SpawnOutputToStack(Output("apple"), orphan));
  EXPECT_FALSE(SpawnOutputToStack(Output("apple"), nullptr));
}

}  // namespace
