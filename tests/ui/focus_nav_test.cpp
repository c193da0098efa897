// Focus, selection and groups, and the keyboard moves between elements: tab order, explicit
// targets, the column-wrapping list, the grid walk with its edges, and group changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/release.h"
#include "tests/ui/ui_fixture.h"
#include "ui/element.h"
#include "ui/nav.h"

namespace {

class FocusTest : public fdtest::UiTest {
 protected:
  // The element belongs to the world, so a pointer from here is dead after ResetWorld or Destroy.
  // It is not made focusable, which index focus and keyboard moves depend on; direct focus works
  // without it.
  UiElement* Make(const std::string& id, int group = 0) {
    auto* e = W().Create<UiElement>(0, 0);
    e->ID = id;
    e->group = group;
    return e;
  }
};

TEST_F(FocusTest, FocusRules) {
  // The first three flags set up the target, the next three the other element, and the last four
  // are what both must show after the target is focused.
  struct Case {
    const char* name;
    bool targetSelects, targetLocked, targetActive;
    bool otherKeeps, otherKeepsGroup, otherSameGroup;
    bool wantOtherSelected, wantOtherBounce, wantTargetSelected, wantTargetBounce;
  };
  const Case cases[] = {
      {"selecting target clears another group", true, false, true, false, false, false, false, false, true, true},
      {"keepSelected survives another group", true, false, true, true, false, false, true, false, true, true},
      {"keepSelectGroup survives another group", true, false, true, false, true, false, true, false, true, true},
      {"own group loses whatever it keeps", true, false, true, true, true, true, false, false, true, true},
      {"non-selecting target leaves other groups", false, false, true, false, false, false, true, false, false, true},
      {"locked target leaves bounce alone", true, true, true, false, false, false, false, true, true, false},
      {"inactive target clears bounce, no bounce of its own", true, false, false, false, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a world without the last case's elements, since focusing touches the others
    // in it. The reset takes the Config along, so config_ is pointed at a new one.
    engine::ResetWorld();
    config_ = W().Create<Config>(0, 0);
    UiElement* other = Make("other", c.otherSameGroup ? 0 : 1);
    UiElement* t = Make("target", 0);
    // Selection and bounce start on, so finding either off afterwards is the work of the focus
    // call.
    other->selected = true;
    other->bounce = true;
    other->keepSelected = c.otherKeeps;
    other->keepSelectGroup = c.otherKeepsGroup;
    t->selectOnFocus = c.targetSelects;
    t->locked = c.targetLocked;
    t->active = c.targetActive;
    t->selected = true;  // focus clears its own group's selection, itself included
    EXPECT_TRUE(UiFocusItem(t));
    EXPECT_TRUE(t->focused);
    EXPECT_EQ(other->selected, c.wantOtherSelected);
    EXPECT_EQ(other->bounce, c.wantOtherBounce);
    // The non-selecting row ends false although the target started selected: its group is cleared
    // first and nothing selects it again.
    EXPECT_EQ(t->selected, c.wantTargetSelected);
    EXPECT_EQ(t->bounce, c.wantTargetBounce);
  }
}

TEST_F(FocusTest, GroupsHoldTheirOwnFocusAndLookupsMeetCreationOrder) {
  UiElement* a = Make("a", 0);
  UiElement* b = Make("b", 1);
  UiElement* a2 = Make("a2", 0);
  UiFocusItem(b);
  UiFocusItem(a2);
  EXPECT_TRUE(b->focused) << "a focus in group 0 leaves group 1's";
  EXPECT_TRUE(a2->focused);
  // Two elements hold focus here, one in each group. The search without a group returns b because
  // it was made before a2, even though a2 was focused later.
  EXPECT_EQ(UiFindFocused(), b) << "the first focused in creation order";
  EXPECT_EQ(UiFindFocused(0), a2);
  UiFocusItem(a);
  EXPECT_FALSE(a2->focused);
  EXPECT_EQ(ElementById("a2"), a2);
  EXPECT_EQ(UiFind("none"), nullptr);
  // Tab ids rise with creation across groups: b sits in group 1 and still falls between a and a2.
  EXPECT_LT(a->tabId, b->tabId);
  EXPECT_LT(b->tabId, a2->tabId);
  W().Destroy(a);
  EXPECT_FALSE(UiFocusItem(nullptr));
}

TEST_F(FocusTest, FocusByIndexNeedsAFocusableElementAndFallsBackToTheLowest) {
  UiElement* a = Make("a");
  UiElement* b = Make("b");
  EXPECT_EQ(a->elementIndex, 0);
  EXPECT_EQ(b->elementIndex, 1);
  EXPECT_EQ(UiFocusByIndex(0, true), nullptr) << "nothing focusable on a phone";
  EXPECT_FALSE(a->focused || b->focused);
  a->focusable = true;
  // No element has index 5, so without the fallback the call finds nothing; with it, the focusable
  // element of lowest index is taken, here a.
  EXPECT_EQ(UiFocusByIndex(5, false), nullptr);
  EXPECT_EQ(UiFocusByIndex(5, true), a);
  EXPECT_TRUE(a->focused);
}

TEST_F(FocusTest, AppearInShowsTheElementAfterItsCountUnlessHidden) {
  UiElement* e = Make("late");
  e->visible = false;
  e->appearIn = 8;
  // One frame short of the count of 8: the element must appear on the eighth frame, not before.
  Frames(7);
  EXPECT_FALSE(e->visible);
  Frames(1);
  EXPECT_TRUE(e->visible);
  EXPECT_EQ(e->shake, 10);
  EXPECT_NEAR(e->bump, 0.5, 1e-9);
  UiElement* held = Make("held");
  held->visible = false;
  held->appearIn = 2;
  held->hide = true;
  Frames(5);
  EXPECT_FALSE(held->visible);
  // While hide is set the countdown stands still, so after five frames the count is still 2 and
  // not used up.
  EXPECT_EQ(held->appearIn, 2);
}

class NavTest : public FocusTest {
 protected:
  // Keyboard moves consider only focusable elements, so navigation tests build theirs here and not
  // with Make.
  UiElement* Row(const std::string& id, int group = 0, int dir = kGroupVertical) {
    UiElement* e = Make(id, group);
    e->focusable = true;
    e->groupDir = dir;
    return e;
  }
  UiElement* Cell(const std::string& id, int c, int r, int group = 0) {
    UiElement* e = Row(id, group, kGroupGrid);
    e->col = c;
    e->row = r;
    return e;
  }
  // Reports the oldest focused element, as the key moves see it. When several groups hold focus,
  // check the flag of a particular element instead.
  std::string Focused() {
    UiElement* e = UiFindFocused();
    return e ? e->ID : "";
  }
};

TEST_F(NavTest, KeyboardOrderRanksBandsThenAgeAndWraps) {
  UiElement* a = Row("a");
  Row("b");
  UiElement* c = Row("c");
  c->tabIndex = 2;  // a higher band comes first
  UiElement* skipped = Row("skip");
  skipped->navSkip = true;
  UiFocusItem(a);
  // Each move starts where the last one ended. The order is c, a, b: c leads by its tabIndex, the
  // rest follow by age, and "skip" never takes part. Right and down go forwards, left and up go
  // backwards, and both ends wrap.
  const struct {
    int dir;
    const char* want;
  } moves[] = {{kDirRight, "b"}, {kDirRight, "c"}, {kDirRight, "a"}, {kDirLeft, "c"},
               {kDirDown, "a"},  {kDirUp, "c"}};
  for (const auto& m : moves) {
    UiMoveToElement(m.dir);
    EXPECT_EQ(Focused(), m.want) << m.dir;
  }
}

TEST_F(NavTest, ExplicitTargetsThenTheFallbackAndNothingWithoutAnOrder) {
  UiElement* a = Row("a");
  UiElement* b = Row("b");
  Row("c");
  // A target can be given as an ID, as here, or as an element pointer, as for b below.
  a->navDown = "c";
  a->navUp = "nobody";
  UiFocusItem(a);
  UiMoveToElement(kDirDown);
  EXPECT_EQ(Focused(), "c");
  UiFocusItem(a);
  UiMoveToElement(kDirUp);
  EXPECT_EQ(Focused(), "c") << "an unknown ID falls back to previous, which wraps";
  b->navDown = a;
  UiFocusItem(b);
  UiMoveToElement(kDirDown);
  EXPECT_EQ(Focused(), "a");
  // A group with nothing focusable moves nowhere, explicit targets or not.
  UiElement* x = Make("x", 4);
  UiElement* y = Make("y", 4);
  x->navDown = y;
  UiFocusItem(x);
  // x is younger than the elements of group 0, so a focus left there would be met first and the
  // move would start from that element instead.
  W().Each<UiElement>([](UiElement& e) { if (e.group != 4) e.focused = false; });
  // The result is an optional holding false, which is not the same as an empty one.
  EXPECT_EQ(UiMoveToElement(kDirDown), std::optional<bool>(false));
  EXPECT_TRUE(x->focused);
  x->keepFocused = true;
  EXPECT_EQ(UiMoveToElement(kDirRight), std::optional<bool>(false));
}

TEST_F(NavTest, ColumnWrappingListWrapsWithinItsColumn) {
  std::vector<UiElement*> col0;
  for (int r = 0; r < 3; ++r) {
    UiElement* e = Row("c0r" + std::to_string(r));
    e->navGrid = true;
    e->navCol = 0;
    e->navRow = r;
    col0.push_back(e);
  }
  // Made after column 0, so in plain creation order it would follow c0r2 and be where up from c0r0
  // wraps to. The checks below show that the move stays in its column instead.
  UiElement* other = Row("c1r0");
  other->navGrid = true;
  other->navCol = 1;
  UiFocusItem(col0[0]);
  UiMoveToElement(kDirUp);
  EXPECT_EQ(Focused(), "c0r2");
  UiMoveToElement(kDirDown);
  EXPECT_EQ(Focused(), "c0r0");
  UiMoveToElement(kDirDown);
  EXPECT_EQ(Focused(), "c0r1");
}

TEST_F(NavTest, GridWalkJumpsGapsAndLeavesOnlyAtItsBreak) {
  // The grid has a at column 0 and c at column 2 of row 0, with nothing between them, and "below"
  // under a.
  UiElement* a = Cell("a", 0, 0);
  Cell("c", 2, 0);
  Cell("below", 0, 1);
  // The only element outside the grid's group, so leaving the grid can land nowhere else.
  UiElement* out = Row("out", 1, kGroupVertical);
  out->interactive = true;
  UiFocusItem(a);
  EXPECT_EQ(UiMoveToElement(kDirRight), std::optional<bool>(true));
  EXPECT_EQ(Focused(), "c") << "the empty cell is jumped";
  EXPECT_FALSE(a->focused) << "a grid move clears every focus";
  UiMoveToElement(kDirRight);
  EXPECT_EQ(Focused(), "c") << "the edge without a break does nothing";
  UiFocusItem(a);
  a->navBreak = kDirLeft;
  // Row 0 is an edge for up as well, but the break names left only, so this move must stay.
  UiMoveToElement(kDirUp);
  EXPECT_EQ(Focused(), "a") << "up is not the break";
  UiMoveToElement(kDirLeft);
  EXPECT_TRUE(out->focused) << "left at column 0 leaves the grid";
  EXPECT_TRUE(a->focused) << "the element that gave up the focus keeps its flag";
  // With the break any, every edge leaves.
  UiElement* below = ElementById("below");
  // Leaving the grid left both a and out focused. All flags are cleared so that out can only be
  // focused again by the move tested next.
  W().Each<UiElement>([](UiElement& e) { e.focused = false; });
  UiFocusItem(below);
  below->navBreak = kGroupAny;
  out->focused = false;
  UiMoveToElement(kDirDown);
  EXPECT_TRUE(out->focused);
}

TEST_F(NavTest, GroupChangePrefersASelectedElementAndNeverGroupMinusOne) {
  UiElement* cur = Row("cur", 0);
  UiElement* low = Row("low", 1);
  UiElement* sel = Row("sel", 2);
  // Selected, which normally wins, yet group -1 must still be passed over.
  UiElement* hidden = Row("hidden", -1);
  hidden->selected = true;
  sel->selected = true;
  UiFocusItem(cur);
  sel->selected = true;  // focusing cur cleared it; select again
  EXPECT_TRUE(UiChangeGroup(cur));
  EXPECT_TRUE(sel->focused);
  // With no selected candidate left the choice falls to elementIndex: low has 1 and sel has 2,
  // while cur has 0 but is in the group being left.
  sel->selected = false;
  sel->focused = false;
  EXPECT_TRUE(UiChangeGroup(cur));
  EXPECT_TRUE(low->focused) << "the lowest elementIndex of the other groups";
  EXPECT_FALSE(hidden->focused);
  EXPECT_FALSE(UiChangeGroup(nullptr));
}

// The phone keeps the old group's focus, which, met first, stays the current element: the keys
// never reach the new group. The desktop store build hands the focus over.
TEST_F(NavTest, AGroupChangeHandsTheFocusOverOnTheDesktopStoreBuildOnly) {
  // The chosen release outlasts the test, and the loop ends on the desktop one. A destructor puts
  // the phone back even when a check leaves the test early.
  struct BackToThePhone {
    ~BackToThePhone() { ReleaseChoose(kReleasePhone); }
  } restore;
  for (const int release : {kReleasePhone, kReleaseDesktopStore}) {
    SCOPED_TRACE(release);
    ReleaseChoose(release);
    engine::ResetWorld();
    config_ = W().Create<Config>(0, 0);
    UiElement* tab = Row("tab", 0);
    UiElement* item = Row("item", 1, kGroupHorizontal);
    Row("next", 1, kGroupHorizontal);
    UiFocusItem(tab);
    item->selected = true;
    EXPECT_TRUE(UiChangeGroup(tab));
    EXPECT_TRUE(item->focused);
    const bool desktop = release == kReleaseDesktopStore;
    EXPECT_EQ(tab->focused, !desktop);
    // On the phone both flags are set and tab is the older element, so it is the one found.
    EXPECT_EQ(Focused(), desktop ? "item" : "tab");
    UiMoveToElement(kDirRight);
    // On the phone the move starts from tab, which is alone in group 0 and so has no neighbour to
    // pass the focus to. On the desktop it starts from item and reaches next in group 1.
    EXPECT_EQ(Focused(), desktop ? "next" : "tab") << "the next move acts where the focus went";
  }
}

}  // namespace
