// The instance pool: parked instances come back without their creation, newest first.
#include <gtest/gtest.h>

#include "frame/game_object.h"
#include "frame/pool.h"
#include "kitchen/shadows.h"
#include "tests/frame/game_fixture.h"

namespace {

// A pooled and an unpooled kind of the tests' own.
class PoolTestGood : public GameObject {
  FD_KIND(PoolTestGood, GameObject)

 public:
  // Counts runs of OnCreate. It stays at 1 when an instance comes back from the pool, which tells
  // reuse from a new creation.
  int creates = 0;
  // Marks an instance so that a test can see whether its fields survive parking.
  int note = 0;
  void OnCreate() override {
    GameObject::OnCreate();
    ++creates;
  }
};
// Not registered with ObjectMakeCacheable, so removing one destroys it instead of parking it.
class PoolTestFixture : public GameObject {
  FD_KIND(PoolTestFixture, GameObject)
};

class Pool : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(2);
    ObjectMakeCacheable("PoolTestGood");
  }
};

TEST_F(Pool, ARemovedPoolTestGoodComesBackWholeAtTheNewPlace) {
  // Booting the map may already have counted creations, so the tests compare with this starting
  // value.
  const int made = GetShadows()->createCount;
  PoolTestGood* a = InstanceCreate<PoolTestGood>(10, 20);
  a->note = 42;
  EXPECT_EQ(GetShadows()->createCount, made + 1);
  InstanceRemove(a);
  // Reading through a after its removal works because a parked instance keeps its memory. For a
  // kind that is not pooled the pointer could not be relied on after the frame's end.
  EXPECT_TRUE(a->destroyed);
  EXPECT_FALSE(a->Exists());
  EXPECT_EQ(W().Count<PoolTestGood>(), 0);

  PoolTestGood* b = InstanceCreate<PoolTestGood>(300, 400);
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->Exists());
  EXPECT_FALSE(b->destroyed);
  EXPECT_EQ(b->x, 300);
  // Parking does not reset fields: the 42 written before the removal is still there. Code that
  // reuses pooled objects must set what it needs anew.
  EXPECT_EQ(b->note, 42);
  EXPECT_EQ(b->creates, 1);
  EXPECT_EQ(GetShadows()->createCount, made + 1);  // no new creation
}

TEST_F(Pool, TheMostRecentlyMadeParkedInstanceIsHandedOutFirst) {
  const int cachedBefore = CacheCount();  // the map's own pooled goods
  PoolTestGood* a = InstanceCreate<PoolTestGood>(0, 0);
  PoolTestGood* b = InstanceCreate<PoolTestGood>(0, 0);
  PoolTestGood* c = InstanceCreate<PoolTestGood>(0, 0);
  // c is parked before a and yet is handed out first, so the order follows creation, not removal.
  InstanceRemove(c);
  InstanceRemove(a);
  EXPECT_EQ(InstanceCreate<PoolTestGood>(0, 0), c);
  EXPECT_EQ(InstanceCreate<PoolTestGood>(0, 0), a);
  PoolTestGood* d = InstanceCreate<PoolTestGood>(0, 0);  // none parked: the pool grows
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  // The count covers instances in use as well as parked ones: a, b, c and d.
  EXPECT_EQ(CacheCount() - cachedBefore, 4);
}

TEST_F(Pool, AGrowingPoolHandsOutFreshInstancesInCreationOrder) {
  // Well past the instances a group makes ahead at a time.
  const int made = GetShadows()->createCount;
  const int cachedBefore = CacheCount();
  std::vector<PoolTestGood*> goods;
  for (int i = 0; i < 60; ++i) {
    PoolTestGood* g = InstanceCreate<PoolTestGood>(i, 2 * i);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->creates, 1) << i;
    EXPECT_EQ(g->note, 0) << i;
    EXPECT_EQ(g->spawnx, i) << i;
    EXPECT_EQ(g->spawny, 2 * i) << i;
    EXPECT_TRUE(g->Exists()) << i;
    // Instances made ahead must still receive rising ids as they are handed out, so that ids and
    // creation order agree.
    if (!goods.empty()) {
      EXPECT_GT(g->Id(), goods.back()->Id()) << i;
    }
    g->note = i + 1;
    goods.push_back(g);
  }
  // Only instances handed out count as created. Those made ahead and still waiting do not show in
  // this number.
  EXPECT_EQ(GetShadows()->createCount, made + 60);
  EXPECT_EQ(CacheCount() - cachedBefore, 60);
  EXPECT_EQ(W().Count<PoolTestGood>(), 60);
  // Visiting by kind must follow the order of creation, even though the memory was prepared in
  // groups.
  std::vector<PoolTestGood*> order;
  W().Each<PoolTestGood>([&](PoolTestGood& g) { order.push_back(&g); });
  EXPECT_EQ(order, goods);
}

TEST_F(Pool, RefsToRemovedOrDestroyedGoodsNeverSeeAnotherOne) {
  PoolTestGood* a = InstanceCreate<PoolTestGood>(0, 0);
  PoolTestGood* b = InstanceCreate<PoolTestGood>(0, 0);
  engine::Ref<PoolTestGood> toA(a), toB(b);
  InstanceRemove(a);
  EXPECT_FALSE(toA);  // parked
  EXPECT_TRUE(toB);
  std::vector<engine::Ref<PoolTestGood>> grown;
  EXPECT_EQ(InstanceCreate<PoolTestGood>(0, 0), a);  // the parked one comes back first
  for (int i = 0; i < 40; ++i) grown.emplace_back(InstanceCreate<PoolTestGood>(0, 0));
  // None of the 40 new goods may share an instance with a or b, nor compare equal to a ref taken
  // earlier.
  for (const auto& g : grown) {
    EXPECT_NE(g.Get(), a);
    EXPECT_NE(g.Get(), b);
    EXPECT_FALSE(toA == g);
    EXPECT_FALSE(toB == g);
  }

  // The pool cleared with the map: its goods are destroyed for good, and the memory they leave
  // may come back as new goods, never under the old refs.
  CacheClear();
  // With the pool cleared first, this removal destroys the goods. In the other order they would be
  // parked before the pool let go of them.
  InstanceRemove(PoolTestGood::StaticKind());
  W().Step();  // destroyed instances are freed at the frame's end
  std::vector<engine::Ref<PoolTestGood>> old = grown;
  old.push_back(toA);
  old.push_back(toB);
  // 60 new goods against 42 destroyed ones give freed memory ample chance to be used again. A ref
  // has to tell the new occupant from the old even at the same address.
  for (int i = 0; i < 60; ++i) {
    engine::Ref<PoolTestGood> next(InstanceCreate<PoolTestGood>(0, 0));
    EXPECT_EQ(next->creates, 1);
    for (const auto& o : old) EXPECT_FALSE(o == next);
  }
  for (const auto& o : old) {
    EXPECT_FALSE(o);
    EXPECT_EQ(o.Get(), nullptr);
  }
}

TEST_F(Pool, UnpooledKindsAreCreatedAndDestroyed) {
  EXPECT_FALSE(ObjectCanBeCached(PoolTestFixture::StaticKind()));
  const int cachedBefore = CacheCount();
  PoolTestFixture* s = InstanceCreate<PoolTestFixture>(5, 5);
  engine::Ref<PoolTestFixture> ref(s);
  InstanceRemove(s);
  // The ref is empty as soon as the instance is removed, without waiting for a step to free it.
  EXPECT_FALSE(ref);
  EXPECT_EQ(CacheCount(), cachedBefore);
  EXPECT_NE(InstanceCreate<PoolTestFixture>(5, 5), nullptr);
}

TEST_F(Pool, RemovingAKindParksEveryActiveOne) {
  InstanceCreate<PoolTestGood>(0, 0);
  InstanceCreate<PoolTestGood>(0, 0);
  InstanceRemove(PoolTestGood::StaticKind());
  EXPECT_EQ(W().Count<PoolTestGood>(), 0);
  // Clears the whole pool, the map's own goods included, so the count is exactly 0 and needs no
  // starting value.
  CacheClear();
  EXPECT_EQ(CacheCount(), 0);
}

TEST_F(Pool, UuidsHaveTheGroupShape) {
  const std::string id = uuidv4_generate();
  ASSERT_EQ(id.size(), 36u);
  // Groups of 8, 4, 4, 4 and 12 hex digits put the dashes at 8, 13, 18 and 23: 32 digits and 4
  // dashes make 36.
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
  for (char ch : id) EXPECT_TRUE(ch == '-' || std::isxdigit(static_cast<unsigned char>(ch)));
}

// Runs without the game fixture, so it resets the world itself on both sides.
TEST(GameObjectGeometry, RectanglesAndViewTests) {
  engine::ResetWorld();
  GameObject* o = engine::GetWorld().Create<GameObject>(1000, 500);
  // The rectangle is centred on the position: 1000 plus and minus half of 200, 500 plus and minus
  // half of 100. The depth is -10000 - 500.
  ObjectSetSize(*o, 200, 100);
  EXPECT_EQ(o->left, 900);
  EXPECT_EQ(o->right, 1100);
  EXPECT_EQ(o->top, 450);
  EXPECT_EQ(o->bottom, 550);
  EXPECT_TRUE(o->isStatic);
  EXPECT_EQ(o->depth, -10500);
  EXPECT_FALSE(InView(0, 0));  // no camera
  engine::ResetWorld();
}

}  // namespace
