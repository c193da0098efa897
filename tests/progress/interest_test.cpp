// The task pointer: which target each rule picks, how often it aims, when the big arrow and the
// camera pan come, and the arrow path's shape and timing on the ground.
#include "progress/interest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/track_ball.h"
#include "customers/arrow_path.h"
#include "progress/onboarding.h"
#include "customers/orders.h"
#include "kitchen/item.h"
#include "kitchen/shadows.h"
#include "kitchen/zones.h"
#include "tests/customers/customers_fixture.h"

namespace {

// The fixture provides the Shadows object that holds the arrow path and a helper that makes tasks.
// The helpers are made public again because the case tables call them through an InterestTest
// reference, which C++ does not allow for protected members, even from a derived test class.
class InterestTest : public fdtest::CustomersTest {
 public:
  // For the case tables.
  using CustomersTest::Chef;
  using CustomersTest::Place;
  using CustomersTest::Seat;
  using CustomersTest::Spawn;

 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    // Some tests call SetUp again for each case, so an existing Shadows is reused and one is
    // created only if there is none.
    shadows_ = GetShadows() ? GetShadows() : W().Create<Shadows>(0, 0);
    StatTotalSet("newStarts", 2);  // not the first game: no pans unless a case asks
  }
  // The pointer number selects the rule that finds the target, the key and requirement feed that
  // rule, and the index decides how often the task aims.
  TaskRecord Task(int pointer, const std::string& key, const Json& req = nullptr, int index = 0) {
    TaskRecord t = GameTask(3, key, 1);
    t.pointer.SetWhole(pointer);
    t.Set("req", req);
    t.index.SetWhole(index);
    return t;
  }
  Shadows* shadows_ = nullptr;
};

TEST_F(InterestTest, EachRulePointsAtItsTarget) {
  struct Case {
    const char* what;
    int pointer;
    const char* key;
    Json req;
    // Builds the world; returns the expected target (nullptr: no pointer).
    engine::Instance* (*world)(InterestTest&, PlayerFighter&);
  };
  const std::vector<Case> cases = {
      {"1: the zone that buys the key", 1, "guestTable", nullptr,
       [](InterestTest&, PlayerFighter&) -> engine::Instance* {
         // A zone for another key stands by as a decoy: being a purchase zone is not enough, the
         // key has to match.
         SpawnPurchaseZone(10, 0, "juicer", 40);
         return SpawnPurchaseZone(-10, 0, "guestTable", 10);
       }},
      {"1: a requirement not met points nowhere", 1, "stand", ReqRecord("coins", 200, 0),
       [](InterestTest&, PlayerFighter&) -> engine::Instance* {
         // The zone for the key does exist, so only the unmet requirement can keep the pointer
         // empty.
         SpawnPurchaseZone(10, 0, "stand", 40);
         return nullptr;
       }},
      {"2: the chef's upgrade zone", 2, "cookUpgrades", nullptr,
       [](InterestTest&, PlayerFighter&) -> engine::Instance* {
         SpawnUpgradeZone(10, 0, 7, 3);
         return SpawnUpgradeZone(5, -7, 0, 1);
       }},
      {"3: the cash stack with coins on it", 3, "coinsCollected", nullptr,
       [](InterestTest& t, PlayerFighter&) -> engine::Instance* {
         t.Place("cashStack", 2, 0);  // empty, and nearer
         Station& full = t.Place("cashStack", 12, 0);
         full.hasOutput = true;
         return &full;
       }},
      {"3: the nearest goods item of the key", 3, "apple", nullptr,
       [](InterestTest&, PlayerFighter& chef) -> engine::Instance* {
         // The bread at 100 px is nearest but has the wrong key. Of the two apples, the one 400 px
         // away wins over the one at 900.
         SpawnItemAtPosition(chef.x + 900, chef.y, "apple");
         SpawnItemAtPosition(chef.x + 100, chef.y, "bread");
         return SpawnItemAtPosition(chef.x - 400, chef.y, "apple");
       }},
      {"3: no such item clears", 3, "apple", nullptr,
       [](InterestTest&, PlayerFighter&) -> engine::Instance* { return nullptr; }},
      {"4: no apple carried: the nearest apple", 4, "dishesServed", ReqRecord("apple", 1, 2),
       [](InterestTest& t, PlayerFighter& chef) -> engine::Instance* {
         Station& table = t.Place("guestTable", 0, 0);
         // A guest who wants an apple is seated, yet with none in the bag the pointer must go to
         // the goods first and not to the table.
         Guest& g = t.Spawn();
         t.Seat(g, table);
         g.hasOrder = true;
         g.order.items = {OrderItem("apple")};
         return SpawnItemAtPosition(chef.x + 300, chef.y, "apple");
       }},
      {"4: carrying one: the table of the first customer wanting one", 4, "dishesServed",
       ReqRecord("apple", 1, 2),
       [](InterestTest& t, PlayerFighter& chef) -> engine::Instance* {
         CharAddItemToBag(chef, "apple");
         Station& table = t.Place("guestTable", 0, 0);
         Guest& g = t.Spawn();
         t.Seat(g, table);
         g.hasOrder = true;
         g.order.items = {OrderItem("apple")};
         return &table;
       }},
      {"4: the first customer wants bread only: nowhere", 4, "dishesServed",
       ReqRecord("apple", 1, 2),
       [](InterestTest& t, PlayerFighter& chef) -> engine::Instance* {
         // The second guest does want the apple in the bag. Expecting no target shows that the
         // search stops at the first customer instead of moving on to one who could be served.
         CharAddItemToBag(chef, "apple");
         Station& a = t.Place("guestTable", 0, 0);
         Station& b = t.Place("guestTable", 8, 0);
         Guest& first = t.Spawn();
         t.Seat(first, a);
         first.hasOrder = true;
         first.order.items = {OrderItem("bread")};
         Guest& second = t.Spawn();
         t.Seat(second, b);
         second.hasOrder = true;
         second.order.items = {OrderItem("apple")};
         return nullptr;
       }},
      {"5: no flour: the wheat field", 5, "bread", ReqRecord("flour", 1, 2),
       [](InterestTest& t, PlayerFighter&) -> engine::Instance* {
         // The oven is there as well, but without flour in the bag the field comes first. The next
         // case has the same two stations and differs by the flour carried.
         t.Place("breadOven", 0, 0);
         return &t.Place("wheatField", 8, 0);
       }},
      {"5: flour carried: the oven's input zone", 5, "bread", ReqRecord("flour", 1, 2),
       [](InterestTest& t, PlayerFighter& chef) -> engine::Instance* {
         CharAddItemToBag(chef, "flour");
         t.Place("wheatField", 8, 0);
         Station& oven = t.Place("breadOven", 0, 0);
         // The target is the zone that belongs to the oven, not the oven itself.
         return ZoneByOwner(oven);
       }},
  };
  for (const Case& c : cases) {
    // Runs again for each case, so that zones, items and guests of one case are not found as
    // targets in the next.
    SetUp();
    PlayerFighter& chef = Chef(1500, 1500);
    engine::Instance* expected = c.world(*this, chef);
    // A null zone would otherwise pass as a case that points nowhere. The check finds its case by
    // the words "input zone" in the title, so that text has to stay in step with the table.
    if (c.pointer == 5 && std::string(c.what).find("input zone") != std::string::npos) {
      ASSERT_NE(expected, nullptr) << "the oven has an input zone";
    }
    TaskRecord task = Task(c.pointer, c.key, c.req);
    // True means that the check was carried out, not that a target was found: cases that expect no
    // target return true as well.
    ASSERT_TRUE(MissionUpdateTaskPointer(task)) << c.what;
    EXPECT_EQ(chef.pointOfInterest.Get(), expected) << c.what;
    // The path on the ground exists exactly when there is a target.
    EXPECT_EQ(shadows_->arrowPath.has_value(), expected != nullptr) << c.what;
    // The bounce is checked for the purchase and upgrade zones of rules 1 and 2; the oven's input
    // zone under rule 5 is left out.
    if (expected && expected->IsA<Zone>() && c.pointer <= 2) {
      EXPECT_TRUE(static_cast<Zone*>(expected)->bouncy) << c.what;
    }
    EXPECT_EQ(task.pointerChecks.getInt(), 1);
    // The big arrow is raised on the first check even in the cases without a target.
    EXPECT_TRUE(chef.showBigArrow);
    EXPECT_EQ(chef.bigArrowTime, 240);
  }
}

TEST_F(InterestTest, AStuckFullBagPointsAtTheBinWhateverTheTask) {
  PlayerFighter& chef = Chef(1500, 1500);
  // Two carrots fill a bag of two, and the only order is for bread, so the chef can neither
  // deliver nor pick up more. The purchase zone gives the task a target of its own that the bin
  // must override.
  chef.bag.capacity = 2;
  CharAddItemToBag(chef, "carrot");
  CharAddItemToBag(chef, "carrot");
  Station& bin = Place("recyclingBin", 6, 0);
  Station& table = Place("guestTable", 0, 8);
  Guest& g = Spawn();
  Seat(g, table);
  g.hasOrder = true;
  g.order.items = {OrderItem("bread")};
  StatRunSet("ordersCompleted", 1);
  SpawnPurchaseZone(-10, 0, "guestTable", 10);
  TaskRecord task = Task(1, "guestTable");
  chef.bag.lockedTime = 301;
  MissionUpdateTaskPointer(task);
  ASSERT_TRUE(BagCheckSoftlock(chef)) << "nobody wants carrots";
  EXPECT_EQ(chef.pointOfInterest.Get(), &bin);
  StatRunSet("itemsBinned", 1);
  // Makes the next call the second check, one of those on which a task aims whatever its
  // frequency. Otherwise the old target might simply remain.
  task.pointerChecks.SetWhole(1);
  MissionUpdateTaskPointer(task);
  EXPECT_NE(chef.pointOfInterest.Get(), &bin) << "once something was binned the task decides";
}

TEST_F(InterestTest, AimsOnTheFirstChecksThenByFrequencyAndTheBigArrowOnlyFiveTimes) {
  PlayerFighter& chef = Chef(1500, 1500);
  SpawnPurchaseZone(-10, 0, "guestTable", 10);
  TaskRecord task = Task(1, "guestTable", nullptr, 20);  // frequency 10 + 20 / 2
  std::vector<int> aimed, arrows;
  for (int check = 1; check <= 100; ++check) {
    // Lowered before each check, so that a raised flag belongs to this check and not to an earlier
    // one.
    chef.showBigArrow = false;
    const int before = task.pointerTimes.getInt();
    MissionUpdateTaskPointer(task);
    // pointerTimes goes up only when the task really aims, which tells an aim from a check that
    // was skipped.
    if (task.pointerTimes.getInt() > before) aimed.push_back(check);
    if (chef.showBigArrow) arrows.push_back(check);
  }
  EXPECT_EQ(aimed, (std::vector<int>{1, 2, 20, 40, 60, 80, 100}));
  // The aim at check 60 starts with pointerTimes at 4 and still raises the arrow. The one at check
  // 80 starts at 5 and does not.
  EXPECT_EQ(arrows, (std::vector<int>{1, 2, 20, 40, 60})) << "raised while pointerTimes < 5";
  // A low index has a frequency of its own: 10 + 3 / 2 would give 11, and checks 5 and 10 would
  // not aim.
  TaskRecord early = Task(1, "guestTable", nullptr, 3);  // frequency 5
  for (int i = 0; i < 10; ++i) MissionUpdateTaskPointer(early);
  EXPECT_EQ(early.pointerTimes.getInt(), 4) << "checks 1, 2, 5 and 10";
}

TEST_F(InterestTest, TheCameraPansOnlyInTheFirstGameAndAtMostTwicePerTask) {
  struct Case {
    double newStarts;
    bool canPan;
    int pans;
  };
  for (const Case& c : {Case{1, true, 2}, Case{2, true, 0}, Case{1, false, 0}}) {
    SetUp();
    // Must come after SetUp, which sets newStarts to 2 and would turn the pan off.
    StatTotalSet("newStarts", c.newStarts);
    Chef(1500, 1500);
    SpawnPurchaseZone(-10, 0, "guestTable", 10);
    TaskRecord task = Task(1, "guestTable");
    task.canPan.Set(c.canPan);
    // Many more checks than pans, so a limit that failed to hold would show as a higher count.
    for (int i = 0; i < 200; ++i) MissionUpdateTaskPointer(task);
    EXPECT_EQ(task.cameraTimes.getInt(), c.pans) << c.newStarts << c.canPan;
  }
}

TEST_F(InterestTest, NothingIsAimedBeforeTheChefPlaysOrInSelectMode) {
  PlayerFighter& chef = Chef(1500, 1500);
  chef.isPlaying = false;
  TaskRecord task = Task(1, "guestTable");
  EXPECT_FALSE(MissionUpdateTaskPointer(task));
  // A refused call does not count as a check, so the aims on checks 1 and 2 are still to come when
  // the chef starts to play.
  EXPECT_EQ(task.pointerChecks.getInt(), 0);
}

TEST_F(InterestTest, ThePathLaysItsArrowsZigZagTowardsTheTarget) {
  struct Case {
    double distance;  // chef to target
    std::size_t arrows;
  };
  // 60 px out from the chef, 50 px short of the target, one arrow per 100 px beyond the first.
  for (const Case& c : {Case{560, 4}, Case{210, 0}, Case{211, 1}, Case{1110, 9}, Case{100, 0},
                        Case{30, 0}, Case{5, 0}, Case{0, 0}}) {
    for (double angle : {0.0, 90.0, 200.0}) {
      const double rad = angle * M_PI / 180;
      // Screen y grows downwards, so the sine is subtracted to make 90 degrees point up.
      ArrowPath p(1000, 1000, 1000 + std::cos(rad) * c.distance,
                  1000 - std::sin(rad) * c.distance);
      ASSERT_EQ(p.arrows.size(), c.arrows) << c.distance << " at " << angle;
      for (std::size_t i = 0; i < p.arrows.size(); ++i) {
        const PathArrow& a = p.arrows[i];
        // Even arrows lean 15 degrees to one side of the main direction and odd ones to the other,
        // which makes the zigzag.
        EXPECT_NEAR(a.angle, p.dir + (i % 2 == 0 ? -15 : 15), 1e-9);
        EXPECT_EQ(a.wait, 20 * static_cast<int>(i));
        // Each arrow is further along the main direction: the path points at the target.
        const double along = (a.x - 1000) * std::cos(rad) - (a.y - 1000) * std::sin(rad);
        // The path starts 60 px out, and the bound leaves one pixel to spare.
        EXPECT_GE(along, 59) << c.distance;
        EXPECT_LT(along, c.distance) << c.distance;
      }
    }
  }
}

TEST_F(InterestTest, EachArrowGrowsStaysAndShrinksTwentyFramesAfterTheOneBefore) {
  ArrowPath p(0, 0, 560, 0);  // four arrows
  ASSERT_EQ(p.arrows.size(), 4u);
  // Here -1 stands for "not seen yet", since frames are counted from 1.
  std::vector<int> firstShown(4, -1), lastShown(4, -1), fullFrom(4, -1), fullFrames(4, 0),
      shrinkFrames(4, 0);
  int invisibleAt = -1;
  // Ends at the first frame on which the path is no longer visible. The 200 frames keep a path
  // that never fades from looping forever.
  for (int frame = 1; frame <= 200 && invisibleAt < 0; ++frame) {
    DrawArrowPath(&p);
    for (std::size_t i = 0; i < 4; ++i) {
      const PathArrow& a = p.arrows[i];
      if (a.scale > 0 && firstShown[i] < 0) firstShown[i] = frame;
      if (a.scale > 0) lastShown[i] = frame;
      if (a.scale >= 1 && fullFrom[i] < 0) fullFrom[i] = frame;
      if (a.scale >= 1) ++fullFrames[i];
      // The second half of the condition also counts the one frame on which the scale reaches 0,
      // so the 20 frames are 19 still visible and the last one empty.
      if (a.hide && a.scale < 1 && (a.scale > 0 || lastShown[i] == frame - 1)) ++shrinkFrames[i];
    }
    if (!p.visible) invisibleAt = frame;
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(firstShown[i], 1 + 20 * i) << i;
    EXPECT_EQ(fullFrom[i] - firstShown[i], 9) << i << ": 10 frames to grow";
    EXPECT_EQ(fullFrames[i], 30) << i;
    EXPECT_EQ(shrinkFrames[i], 20) << i;
  }
  // For the last arrow: first shown at frame 61, full from 70 to 99, shrinking from 100, last
  // visible at 118. The path is gone at 119, in the same frame as its last arrow.
  EXPECT_EQ(invisibleAt, lastShown[3] + 1);
  // Drawing without a path must be accepted and do nothing that fails.
  DrawArrowPath(nullptr);

  ArrowPath shortPath(0, 0, 150, 0);
  DrawArrowPath(&shortPath);
  EXPECT_FALSE(shortPath.visible) << "nothing to draw: gone on its first frame";
}

// Values are compared exactly, without a tolerance, because a relaid path has to go through the
// same arithmetic as a new one. The dump is compared first, then the fields one by one, so a
// difference is reported by arrow.
void ExpectSamePath(const ArrowPath& got, const ArrowPath& want, const std::string& what) {
  Json g, w;
  got.Dump(g);
  want.Dump(w);
  EXPECT_EQ(g, w) << what;
  EXPECT_EQ(got.count, want.count) << what;
  EXPECT_EQ(got.xStart, want.xStart) << what;
  EXPECT_EQ(got.yStart, want.yStart) << what;
  // This assert leaves only the helper, not the calling test. It guards the indexing below.
  ASSERT_EQ(got.arrows.size(), want.arrows.size()) << what;
  for (std::size_t i = 0; i < want.arrows.size(); ++i) {
    const PathArrow &a = got.arrows[i], &b = want.arrows[i];
    EXPECT_EQ(a.x, b.x) << what << " " << i;
    EXPECT_EQ(a.y, b.y) << what << " " << i;
    EXPECT_EQ(a.angle, b.angle) << what << " " << i;
    EXPECT_EQ(a.wait, b.wait) << what << " " << i;
    EXPECT_EQ(a.scale, b.scale) << what << " " << i;
    EXPECT_EQ(a.hideDelay, b.hideDelay) << what << " " << i;
    EXPECT_EQ(a.hide, b.hide) << what << " " << i;
    EXPECT_EQ(a.scaleTarget, b.scaleTarget) << what << " " << i;
    EXPECT_EQ(a.icon, b.icon) << what << " " << i;
  }
}

// A new aim is laid over the old path's arrow list: it must look and play as a fresh path,
// whatever state the old one was in.
TEST_F(InterestTest, ARelaidPathIsTheSameAsAFreshOne) {
  struct Case {
    const char* what;
    int oldFrames;  // frames the old path played before the new aim
    double toX, toY;
  };
  // The old path is 1500 px long and has 13 arrows, the last of which starts at frame 241. So 5
  // frames catch it growing, 60 in mid-play, and 400 after it has faded. The new lengths give
  // fewer arrows, more, none, and 13 again.
  const Case cases[] = {
      {"shorter, over a path still growing", 5, 400, 300},
      {"longer, over a faded path", 400, 1800, -900},
      {"nothing to lay: the target is too near", 60, 120, 0},
      {"the same length again", 0, 1500, 0},
  };
  for (const Case& c : cases) {
    ArrowPath path(0, 0, 1500, 0);
    for (int f = 0; f < c.oldFrames; ++f) DrawArrowPath(&path);
    path.Relay(10, 20, c.toX, c.toY);
    ArrowPath fresh(10, 20, c.toX, c.toY);
    ExpectSamePath(path, fresh, c.what);
    // Both paths are played on together, since a wait or hide delay left over from the old path
    // may show only in later frames.
    for (int f = 0; f < 120; ++f) {
      DrawArrowPath(&path);
      DrawArrowPath(&fresh);
    }
    ExpectSamePath(path, fresh, std::string(c.what) + ", later");
  }

  PlayerFighter& chef = Chef(1000, 1000);
  Station& table = Place("guestTable", 10, 0);
  Station& tree = Place("appleTree", -6, 4);
  PointToInterest(chef, &table, false);
  for (int f = 0; f < 50; ++f) DrawArrowPath(&*shadows_->arrowPath);
  PointToInterest(chef, &tree, false);
  ASSERT_TRUE(shadows_->arrowPath.has_value());
  // The expected path starts 50 px below the chef's base point and runs to the base point of the
  // tree, with nothing left of the aim at the table.
  ExpectSamePath(*shadows_->arrowPath, ArrowPath(chef.basex, chef.basey + 50, tree.basex, tree.basey),
                 "a second aim of the chef");
}

TEST_F(InterestTest, AnAimLaysAPathFromBelowTheChefAndAClearLeavesItToFade) {
  PlayerFighter& chef = Chef(1000, 1000);
  Station& table = Place("guestTable", 10, 0);
  PointToInterest(chef, &table, false);
  ASSERT_TRUE(shadows_->arrowPath.has_value());
  const ArrowPath& p = *shadows_->arrowPath;
  // The y difference is taken as start minus target because y grows downwards; this gives the same
  // sense of angle as p.dir, which is in degrees.
  const double dir = std::atan2(chef.basey + 50 - table.basey, table.basex - chef.basex);
  EXPECT_NEAR(p.dir, dir * 180 / M_PI, 1e-9);
  // The path's end is pulled back 50 px from the table along the line of aim.
  EXPECT_NEAR(p.xTarget, table.basex - std::cos(dir) * 50, 1e-9);
  // A null target empties the chef's pointer but must not remove the path, whose arrows would
  // otherwise vanish in mid-play.
  PointToInterest(chef, nullptr);
  EXPECT_TRUE(chef.pointOfInterest.Empty());
  EXPECT_TRUE(shadows_->arrowPath.has_value()) << "the old path fades on its own";
}

}  // namespace
