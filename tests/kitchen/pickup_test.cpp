// Pick-up and ground items: falling in and hopping, the pick-up windows, dragging coins in,
// taking from a field, and pooled items coming back clean.
#include "kitchen/pickup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

// Checks the path of an item from its fall to the bag or the coin count. Items are landed by
// running their own end step, and the tests then call the pick-up functions directly, so one call
// stands for one frame of trying. Goods go into the bag at once, while coins and gifts are first
// dragged to the chef and need the world stepped until they arrive. Stats start empty for each
// test, which is why exact totals can be expected.
class PickupTest : public fdtest::KitchenTest {
 protected:
  // Not playing, so its own end step picks nothing up: the tests make the attempts.
  PlayerFighter& Chef() { return *engine::GetWorld().Create<PlayerFighter>(1000, 1000); }
  // An item that has already landed.
  Item& Lying(const std::string& id, double x = 1000, double y = 1000) {
    // Lands the item by ticking it alone, so the chef and other items do not move meanwhile.
    Item& it = *SpawnItemAtPosition(x, y, id);
    Land(it);
    return it;
  }
  // The cap of 60 turns an item that never lands into a failure instead of an endless loop. The
  // assertion leaves this helper only; the calling test carries on.
  void Land(Item& it) {
    for (int i = 0; i < 60 && it.enterAnim; ++i) it.OnEndStep();
    ASSERT_FALSE(it.enterAnim);
  }
  // Frames of the world with the chef's bag kept up, as the character pass does.
  void Frames(Character& c, int n) {
    for (int i = 0; i < n; ++i) {
      engine::GetWorld().Step();
      BagUpdate(c);
    }
  }
  // The attempts (1-based) among the first n that picked something.
  static std::vector<int> PickingCalls(Character& c, int n, const std::string& id = "") {
    std::vector<int> calls;
    // Attempts that pick nothing count too, because the cooldowns run down by calls.
    for (int i = 1; i <= n; ++i)
      if (CharPickupItems(c, id)) calls.push_back(i);
    return calls;
  }
};

TEST_F(PickupTest, ItemsFallInAndHopOnTheGamesTiming) {
  Item& it = *SpawnItemAtPosition(1000, 1000, "apple");
  EXPECT_FALSE(it.canBePicked);
  int frames = 0;
  while (it.enterAnim && frames < 60) {
    it.OnEndStep();
    ++frames;
  }
  // The exact frame count pins the fall's timing; a change to the animation shows up here.
  EXPECT_EQ(frames, 13);
  EXPECT_TRUE(it.canBePicked);
  EXPECT_DOUBLE_EQ(it.scale, it.scaleTarget);
  EXPECT_DOUBLE_EQ(it.y, 1000);

  ItemBumpOffGround(it, 4);
  EXPECT_FALSE(it.canBePicked);
  EXPECT_DOUBLE_EQ(it.yOff, -10);
  // Up is negative, so the highest point of the hop is the smallest offset. It starts at -10,
  // rises to -20 and lands on the eleventh frame.
  double peak = 0;
  frames = 0;
  while (it.enterAnim && frames < 60) {
    it.OnEndStep();
    peak = std::min(peak, it.yOff);
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  EXPECT_DOUBLE_EQ(peak, -20);
  EXPECT_TRUE(it.canBePicked);

  // A delayed item stays hidden for its delay, then falls.
  Item& late = *SpawnItemAtPosition(1000, 1000, "apple");
  late.delayFor = 3;
  late.delayed = true;
  for (int i = 0; i < 3; ++i) {
    late.OnEndStep();
    EXPECT_DOUBLE_EQ(late.yOff, -128) << i;
  }
  // The third call uses up the delay but does not move the item yet; the fourth one starts the
  // fall from -128.
  EXPECT_FALSE(late.delayed);
  late.OnEndStep();
  EXPECT_LT(late.yOff, -100);
  EXPECT_GT(late.yOff, -128);

  // A display good lands but is never pickable.
  Item& shown = *SpawnItemAtPosition(1000, 1000, "apple");
  // Set before landing, because landing is the moment an ordinary item becomes pickable.
  shown.isDecoration = true;
  Land(shown);
  EXPECT_FALSE(shown.canBePicked);
}

TEST_F(PickupTest, TheBagWindowOpensOncePerSixteenCallsAndLaterAfterABaggedGood) {
  PlayerFighter& chef = Chef();
  // Room for ten, so the gaps between picks come from the window and not from a full bag.
  BagUpdateSize(chef, 10);
  for (int i = 0; i < 5; ++i) Lying("apple", 1000 + 10 * i, 1000);
  // The first window is call 16. A bagged good adds 10 to the wait, so the next ones are 16 + 26 =
  // 42 and 42 + 26 = 68. A fourth would need call 94, which leaves two of the five apples lying.
  EXPECT_EQ(PickingCalls(chef, 70), (std::vector<int>{16, 42, 68}));
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 3);
}

TEST_F(PickupTest, CoinsComeOnePerFourCallsEvenWithAFullBag) {
  PlayerFighter& chef = Chef();
  // Two carrots fill the bag at its starting size, as no BagUpdateSize is called here.
  CharAddItemToBag(chef, "carrot");
  CharAddItemToBag(chef, "carrot");
  Item& apple = Lying("apple", 1020, 1000);
  for (int i = 0; i < 4; ++i) Lying("coin", 990 + 5 * i, 1000);
  // One coin sets a cooldown of 4, hence 1, 5, 9 and 13. Stopping at 15 leaves the bag window
  // closed until the next attempt.
  EXPECT_EQ(PickingCalls(chef, 15), (std::vector<int>{1, 5, 9, 13}));
  int dragged = 0;
  engine::GetWorld().Each<Item>([&](Item& it) { dragged += it.isDragged ? 1 : 0; });
  EXPECT_EQ(dragged, 4);
  // The window opened on call 16: the good in reach hops instead of being bagged.
  EXPECT_TRUE(apple.canBePicked);
  EXPECT_FALSE(CharPickupItems(chef));
  EXPECT_TRUE(apple.enterAnim);
  EXPECT_FALSE(apple.canBePicked);
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 0);
}

TEST_F(PickupTest, AGoodIsTakenOnlyOnceLandedAndOnlyOfTheKindAsked) {
  PlayerFighter& chef = Chef();
  BagUpdateSize(chef, 5);
  Item& falling = *SpawnItemAtPosition(1000, 1000, "apple");
  // Opens the bag window at once instead of spending sixteen calls, so a refusal below is due to
  // the item and not to the wait.
  chef.bag.cooldown = 0;
  EXPECT_FALSE(CharPickupItems(chef));

  Lying("carrot", 1000, 1000);
  Lying("apple", 1100, 1000);
  chef.bag.cooldown = 0;
  // The carrot lies nearer than this apple, and the falling apple is still in the air, so the
  // choice has to go by kind.
  EXPECT_TRUE(CharPickupItems(chef, "apple"));
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 1);
  EXPECT_EQ(PlayerCountBagItems(chef, "carrot"), 0);

  // Out of reach is out of reach.
  Land(falling);
  // One pixel past the reach of a chef standing at 1000. The carrot picked next shows that the
  // attempt itself works.
  falling.basex = 1000 + falling.pickupRadius + 1;
  chef.bag.cooldown = 0;
  EXPECT_TRUE(CharPickupItems(chef, "carrot"));
  chef.bag.cooldown = 0;
  EXPECT_FALSE(CharPickupItems(chef, "apple"));
}

TEST_F(PickupTest, APickedGoodLeavesItsStackAndItsStationsOutput) {
  Station* tree = InstanceCreate<Station>(1000, 1000);
  tree->outputs.emplace_back("apple", 60, 3);
  // This reference stays valid only while no further output is added, since growing the vector may
  // move its elements.
  Output& out = tree->outputs.back();
  out.stack = std::make_shared<StackRegular>(tree, 3);
  out.stack->isOutput = true;
  ASSERT_TRUE(SpawnOutputToStack(out, out.stack));
  ASSERT_TRUE(SpawnOutputToStack(out, out.stack));
  // Set by hand to match the two goods just placed, so that picking one has to bring it to 1.
  out.count = 2;
  Item* first = StackItemByIndex(*out.stack, 0);
  ASSERT_NE(first, nullptr);
  Land(*first);

  PlayerFighter& chef = Chef();
  ASSERT_TRUE(PlayerPickupItem(chef, *first));
  EXPECT_EQ(tree->outputs[0].count, 1);
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 1);
  EXPECT_FALSE(first->IsActive());  // parked in the pool
  // The stack closed the gap: the second good now sits in the first place.
  EXPECT_NE(StackItemByIndex(*out.stack, 0), nullptr);
  EXPECT_EQ(StackItemByIndex(*out.stack, 1), nullptr);

  // A reused item comes back clean.
  Item* again = SpawnItemAtPosition(500, 500, "carrot");
  // The pool hands back the same object although it was an apple before. Without that, the checks
  // below would say nothing about leftover state.
  ASSERT_EQ(again, first);
  EXPECT_FALSE(again->isDragged);
  EXPECT_FALSE(again->canBePicked);
  EXPECT_TRUE(again->enterAnim);
  EXPECT_EQ(again->stack, nullptr);
  EXPECT_TRUE(again->owner.Empty());
}

TEST_F(PickupTest, ACoinFliesInButWaitsBesideAChefWithAWrench) {
  PlayerFighter& chef = Chef();
  // A dragged coin flies to a point 20 above the chef's ground, so that height has to be set
  // before the flight.
  chef.ground = chef.basey + chef.bodyHeight;
  Item& coin = Lying("coin", 1080, 1100);
  coin.value = 3;
  ASSERT_TRUE(PlayerPickupItem(chef, coin));
  EXPECT_TRUE(coin.isDragged);
  EXPECT_FALSE(coin.canBePicked);
  EXPECT_EQ(chef.bag.coinCooldown, 4);
  CharTakeSpecialItem(chef, "wrench", 62);

  // The 62 given with the wrench lies between the two checks: after 40 frames the coin has arrived
  // but is not counted, after 70 it is. One coin of value 3 then adds 3 to coins and 1 to
  // coinsPicked.
  Frames(chef, 40);
  ASSERT_TRUE(coin.IsActive());
  const double dist = std::hypot(coin.basex - chef.x, coin.basey - (chef.ground - 20));
  EXPECT_LE(dist, coin.dragPickDist);
  EXPECT_EQ(StatRun("coins"), 0);

  Frames(chef, 30);
  EXPECT_FALSE(coin.IsActive());
  EXPECT_EQ(StatRun("coins"), 3);
  EXPECT_EQ(StatRun("coinsPicked"), 1);
}

TEST_F(PickupTest, AGiftIsCountedAndACoinWhoseChefLeavesIsNotLost) {
  PlayerFighter& chef = Chef();
  chef.ground = chef.basey + chef.bodyHeight;
  Item& gift = Lying("gift", 1000, 1000);
  ASSERT_TRUE(PlayerPickupItem(chef, gift));
  Frames(chef, 20);
  EXPECT_FALSE(gift.IsActive());
  EXPECT_EQ(StatRun("giftsPicked"), 1);

  // Alone: the flying coin goes straight to the count.
  Item& coin = Lying("coin", 1200, 1200);
  coin.value = 5;
  chef.bag.coinCooldown = 0;
  ASSERT_TRUE(PlayerPickupItem(chef, coin));
  engine::GetWorld().Destroy(&chef);
  // Steps the world directly, because Frames would update the bag of a chef that has been
  // destroyed.
  for (int i = 0; i < 30; ++i) engine::GetWorld().Step();
  EXPECT_FALSE(coin.IsActive());
  EXPECT_EQ(StatRun("coins"), 5);
}

TEST_F(PickupTest, ACoinWhoseChefLeavesFliesToTheOtherChef) {
  PlayerFighter& first = Chef();
  PlayerFighter& second = *engine::GetWorld().Create<PlayerFighter>(1400, 1000);
  Item& coin = Lying("coin", 1100, 1100);
  coin.value = 2;
  first.bag.coinCooldown = 0;
  ASSERT_TRUE(PlayerPickupItem(first, coin));
  engine::GetWorld().Destroy(&first);
  // One step is enough for the coin to notice that its target is gone and choose the other chef.
  engine::GetWorld().Step();
  EXPECT_TRUE(coin.isDragged);
  EXPECT_EQ(coin.target.Get(), &second);
}

TEST_F(PickupTest, AFieldHandsItsOutputStraightIntoTheBag) {
  Station* field = InstanceCreate<Station>(1000, 1000);
  field->outputs.emplace_back("carrot", 60, 3);
  field->outputs.emplace_back("apple", 60, 3);
  field->outputs[1].count = 1;
  // The carrot output comes first but holds nothing, so the search passes it and finds the apple.
  EXPECT_EQ(StationGetOutputItem(*field), std::optional<std::string>("apple"));

  PlayerFighter& chef = Chef();
  chef.bag.cooldown = 7;  // the window rules do not apply here
  ASSERT_TRUE(PlayerTakeItemFromStation(chef, *field));
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 1);
  EXPECT_EQ(field->outputs[1].count, 0);
  EXPECT_EQ(chef.bag.count, 1);

  EXPECT_EQ(StationGetOutputItem(*field), std::nullopt);
  // With both outputs empty the take fails and leaves the bag as it was.
  EXPECT_FALSE(PlayerTakeItemFromStation(chef, *field));
  EXPECT_EQ(chef.bag.count, 1);
}

}  // namespace
