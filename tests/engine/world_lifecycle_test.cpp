// Alarms, deactivation, Ref handles, rooms and restarts, overlap events and frame advance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/draw.h"
#include "tests/engine/world_fixture.h"

namespace {

using fdtest::EventLog;
using ::testing::ElementsAre;

// Steps small worlds and checks how long instances, handles and rooms last and when changes take
// effect. Ticker counts its callbacks, Keeper survives room changes and logs them, and Hitter
// counts overlaps with a passive target. Raw pointers stay usable while the world owns the
// instance, including while it is deactivated; destroyed instances are freed at the end of a
// frame, so tests then rely on a Ref or a saved id. Room changes and restarts are requests that
// the next Step carries out.
class Ticker : public engine::Instance {
  FD_KIND(Ticker, engine::Instance)

 public:
  int creates = 0;
  int steps = 0;
  std::vector<std::int64_t> fired;  // step counts at which alarm 0 fired
  int rearm = 0;                    // re-arm alarm 0 with this many steps when it fires
  void OnCreate() override { ++creates; }
  void OnStep() override { ++steps; }
  void OnAlarm(int n) override {
    // Other alarms are ignored, so fired and rearm concern alarm 0 only.
    if (n != 0) return;
    fired.push_back(engine::GetWorld().StepCount());
    // A value set in the handler starts counting in the next step: firing at step 1 with rearm 2
    // leads to step 3.
    if (rearm > 0) alarm[0] = rearm;
  }
};

class WorldLifecycle : public fdtest::WorldTest {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) W().Step();
  }
};

TEST_F(WorldLifecycle, AlarmsFireAfterNStepsAndRearmInsideTheirHandler) {
  struct Case {
    int first;
    int rearm;
    int steps;
    std::vector<std::int64_t> fired;  // StepCount() during the firing step (0-based)
  };
  const Case cases[] = {
      {1, 0, 5, {0}},           // fires in the very next step
      {3, 0, 5, {2}},           // after three steps
      {2, 2, 7, {1, 3, 5}},     // re-armed in its own handler
      {-1, 0, 5, {}},           // unset never fires
      {0, 0, 5, {}},            // zero is "off", as the game's alarms count down to it
  };
  for (const Case& c : cases) {
    // A new world for every case starts StepCount() at 0 again; otherwise the expected step
    // numbers would shift with the cases before.
    engine::ResetWorld();
    Ticker* t = engine::GetWorld().Create<Ticker>(0, 0);
    t->alarm[0] = c.first;
    t->rearm = c.rearm;
    Steps(c.steps);
    EXPECT_EQ(t->fired, c.fired) << "first " << c.first << " rearm " << c.rearm;
  }
}

TEST_F(WorldLifecycle, AnotherInstanceCanSetAnAlarm) {
  Ticker* a = W().Create<Ticker>(0, 0);
  Ticker* b = W().Create<Ticker>(0, 0);
  W().Step();
  b->alarm[0] = 2;  // set from outside, between frames
  // Step 0 has already run, so an alarm of 2 counts through steps 1 and 2 and fires in the latter.
  Steps(3);
  EXPECT_THAT(b->fired, ElementsAre(2));
  EXPECT_TRUE(a->fired.empty());
}

TEST_F(WorldLifecycle, DeactivatedInstancesAreFrozenHiddenAndComeBackWhole) {
  Ticker* t = W().Create<Ticker>(5, 6);
  engine::Ref<Ticker> ref(t);
  t->alarm[0] = 3;
  W().Step();  // alarm 2 left
  W().Deactivate(t);
  EXPECT_FALSE(t->Exists());
  EXPECT_FALSE(ref);
  EXPECT_EQ(W().Count<Ticker>(), 0);
  EXPECT_EQ(W().First<Ticker>(), nullptr);
  // The lookups by kind and by id miss the instance, although t itself can still be read.
  EXPECT_EQ(W().Find(t->Id()), nullptr);
  Steps(10);
  EXPECT_EQ(t->steps, 1);
  EXPECT_TRUE(t->fired.empty());
  // The countdown stood still for the ten steps, so two steps are still left.
  EXPECT_EQ(t->alarm[0], 2);

  W().Activate(t);
  EXPECT_EQ(ref.Get(), t);  // same identity after reactivation
  EXPECT_EQ(t->creates, 1);  // no second creation
  EXPECT_EQ(t->x, 5);
  // These are the two steps the alarm had left when it was frozen.
  Steps(2);
  EXPECT_EQ(t->fired.size(), 1u);
  EXPECT_EQ(W().Count<Ticker>(), 1);
}

TEST_F(WorldLifecycle, ReactivatedInstanceKeepsItsPlaceInCreationOrder) {
  Ticker* a = W().Create<Ticker>(0, 0);
  Ticker* b = W().Create<Ticker>(0, 0);
  Ticker* c = W().Create<Ticker>(0, 0);
  W().Deactivate(a);
  W().Step();  // lists compact at the frame's end
  W().Activate(a);
  std::vector<engine::Instance*> order;
  W().Each<Ticker>([&](Ticker& t) { order.push_back(&t); });
  // Adding the instance back at the end of the list would give b, c, a.
  EXPECT_THAT(order, ElementsAre(a, b, c));
}

TEST_F(WorldLifecycle, AnInstanceMadeAheadJoinsAsACreatedOneWouldAndOldRefsStayEmpty) {
  Ticker* gone = W().Create<Ticker>(0, 0);
  engine::Ref<Ticker> stale(gone);
  W().Destroy(gone);
  W().Step();  // freed: its memory may serve the next one

  Ticker* first = W().Create<Ticker>(0, 0);
  auto made = std::make_unique<Ticker>();
  // The raw pointer is taken now because the move into Insert empties made.
  Ticker* ahead = made.get();
  EXPECT_EQ(W().Insert(std::move(made), 30, 40), ahead);
  // Constructing the object does not run OnCreate; Insert does, once, and also fills in the id and
  // the start position.
  EXPECT_EQ(ahead->creates, 1);
  EXPECT_GT(ahead->Id(), first->Id());
  EXPECT_TRUE(ahead->Exists());
  EXPECT_EQ(ahead->xstart, 30);
  EXPECT_EQ(ahead->ystart, 40);
  std::vector<engine::Instance*> order;
  W().Each<Ticker>([&](Ticker& t) { order.push_back(&t); });
  EXPECT_THAT(order, ElementsAre(first, ahead));

  EXPECT_FALSE(stale);
  // Comparing Refs must not rest on the address alone, since a new instance can occupy the memory
  // of the freed one.
  EXPECT_FALSE(stale == engine::Ref<Ticker>(ahead));
  EXPECT_FALSE(stale == engine::Ref<Ticker>(first));
}

TEST_F(WorldLifecycle, RefsEmptyOnDestroyAndNeverDangle) {
  engine::Ref<Ticker> ref;
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Id(), engine::kNoInstance);
  Ticker* t = W().Create<Ticker>(0, 0);
  ref = t;
  // The id is copied because t must not be read once the frame that frees it has ended.
  const engine::InstanceId id = t->Id();
  EXPECT_EQ(ref.Id(), id);
  W().Destroy(t);
  W().Step();  // the instance is freed at the frame's end
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(W().Find(id), nullptr);
  engine::ResetWorld();  // the whole world gone: refs still safe
  EXPECT_FALSE(ref);
}

// Anchors are reused once no Ref holds them: a Ref kept past its instance never sees a newer one.
TEST_F(WorldLifecycle, ARefToAGoneInstanceNeverSeesANewOne) {
  // These Refs live through all rounds, so their anchors stay taken while the ones without a Ref
  // can be handed out again.
  std::vector<engine::Ref<Ticker>> gone;
  for (int round = 0; round < 3; ++round) {
    Ticker* kept = W().Create<Ticker>(0, 0);
    gone.emplace_back(kept);
    // A second Ref to the same instance must become empty along with the first.
    const engine::Ref<Ticker> other(kept);
    for (int i = 0; i < 4; ++i) W().Destroy(W().Create<Ticker>(0, 0));  // no Ref: reused
    W().Destroy(kept);
    W().Step();
    Ticker* fresh = W().Create<Ticker>(0, 0);
    const engine::Ref<Ticker> ref(fresh);
    EXPECT_EQ(ref.Get(), fresh);
    EXPECT_EQ(ref.Id(), fresh->Id());
    // Refs from earlier rounds are checked again, so by the third round three old ones are
    // compared with the newest instance.
    for (const engine::Ref<Ticker>& r : gone) {
      EXPECT_FALSE(r);
      EXPECT_FALSE(r == ref);
    }
    EXPECT_FALSE(other);
  }
}

TEST_F(WorldLifecycle, RefCastChecksTheKind) {
  class Other : public engine::Instance {
    FD_KIND(Other, engine::Instance)
  };
  // The handle's static type is the base, so the cast has to go by the kind of the instance it
  // refers to. Other shares only that base, and its cast gives an empty Ref.
  engine::Ref<engine::Instance> base(W().Create<Ticker>(0, 0));
  EXPECT_TRUE(engine::RefCast<Ticker>(base));
  EXPECT_FALSE(engine::RefCast<Other>(base));
}

class Keeper : public engine::Instance {
  FD_KIND(Keeper, engine::Instance)

 public:
  // The flag is set during creation, so it already holds when the first room change comes.
  void OnCreate() override { persistent = true; }
  void OnRoomStart() override {
    EventLog().push_back("keeper start " + engine::GetWorld().RoomName());
  }
  // The name read here is still the room being left, while OnRoomStart already reads the new one.
  void OnRoomEnd() override { EventLog().push_back("keeper end " + engine::GetWorld().RoomName()); }
};

TEST_F(WorldLifecycle, RoomChangesKeepPersistentInstancesAndHappenAtTheFrameEnd) {
  int firstMade = 0, secondMade = 0;
  engine::RoomDef first{"First", 800, 600, [&] {
                          ++firstMade;
                          engine::GetWorld().Create<Ticker>(0, 0);
                        }};
  engine::RoomDef second{"Second", 2000, 1000, [&] { ++secondMade; }};
  W().AddRoom(first);
  W().AddRoom(second);
  // Created before Start and outside any room's function, so it is there to log the start of
  // "First".
  W().Create<Keeper>(0, 0);
  W().Start();
  EXPECT_EQ(W().RoomName(), "First");
  EXPECT_EQ(W().RoomWidth(), 800);
  EXPECT_EQ(W().Count<Ticker>(), 1);

  W().GotoRoom("Second");
  EXPECT_EQ(W().RoomName(), "First");  // not yet
  W().Step();
  EXPECT_EQ(W().RoomName(), "Second");
  EXPECT_EQ(W().RoomHeight(), 1000);
  EXPECT_EQ(W().Count<Ticker>(), 0);  // the room's own instances are gone
  EXPECT_EQ(W().Count<Keeper>(), 1);  // the persistent one stays

  // A restart leaves and enters the same room: both room events run and the room's function is
  // called a second time, while the keeper is neither removed nor made anew.
  W().RestartRoom();
  W().Step();
  EXPECT_EQ(secondMade, 2);
  EXPECT_EQ(W().Count<Keeper>(), 1);
  EXPECT_THAT(EventLog(), ElementsAre("keeper start First", "keeper end First",
                                      "keeper start Second", "keeper end Second",
                                      "keeper start Second"));

  // An unknown name leaves the current room in place even after the frame has ended.
  W().GotoRoom("Nowhere");  // logged, ignored
  W().Step();
  EXPECT_EQ(W().RoomName(), "Second");
}

TEST_F(WorldLifecycle, RestartGameDiscardsEverythingAndStartsTheFirstRoom) {
  int hookRuns = 0;
  W().AddRoom({"First", 1280, 720, [] { engine::GetWorld().Create<Ticker>(0, 0); }});
  W().AddRoom({"Second", 1280, 720, {}});
  W().SetGameStartHook([&] {
    ++hookRuns;
    // The persistent instance must already be gone when the hook runs. Had the hook run in Start,
    // when the keeper existed, this check would fail.
    EXPECT_EQ(engine::GetWorld().Count<Keeper>(), 0);
  });
  W().Create<Keeper>(0, 0);
  W().Start();
  // Moving on first makes the return to "First" visible, and it removes the Ticker that room had
  // made.
  W().GotoRoom("Second");
  W().Step();
  ASSERT_EQ(W().RoomName(), "Second");
  W().RestartGame();
  W().Step();
  EXPECT_EQ(hookRuns, 1);
  EXPECT_EQ(W().RoomName(), "First");
  EXPECT_EQ(W().Count<Keeper>(), 0);  // persistent ones too
  // One Ticker means the first room's function ran again, once.
  EXPECT_EQ(W().Count<Ticker>(), 1);
}

class Hitter : public engine::Instance {
  FD_KIND(Hitter, engine::Instance)

 public:
  int hits = 0;
  // The event goes to the kind registered first; the target counts nothing.
  void OnOverlap(engine::Instance&) override { ++hits; }
};
class HitTarget : public engine::Instance {
  FD_KIND(HitTarget, engine::Instance)
};

TEST_F(WorldLifecycle, OverlapEventsFollowTheCollisionShapes) {
  // sprite_test_box: 64x64, origin 32,32, box 8..56 (so +-24 around the origin).
  // sprite_test_ball: 48x48, origin 24,24, an ellipse of radius 24.
  struct Case {
    const char* what;
    const char* hitterSprite;
    double hx, hy;
    const char* targetSprite;
    double tx, ty;
    bool hit;
  };
  // Two boxes meet at 24 + 24 = 48, so 49 misses and 47 hits. The box corner at 24,24 is 28.3 from
  // a ball at 44,44 with radius 24, a miss although the bounding boxes overlap. Balls 36,36 apart
  // are 50.9 away, beyond the 48 of two radii, while 30,30 gives 42.4.
  const Case cases[] = {
      {"boxes apart", "sprite_test_box", 0, 0, "sprite_test_box", 49, 0, false},
      {"boxes touching", "sprite_test_box", 0, 0, "sprite_test_box", 47, 0, true},
      {"box corner off the ball", "sprite_test_box", 0, 0, "sprite_test_ball", 44, 44, false},
      {"box edge in the ball", "sprite_test_box", 0, 0, "sprite_test_ball", 45, 0, true},
      {"balls diagonal apart", "sprite_test_ball", 0, 0, "sprite_test_ball", 36, 36, false},
      {"balls overlapping", "sprite_test_ball", 0, 0, "sprite_test_ball", 30, 30, true},
      {"no shape", "sprite_fg_test", 0, 0, "sprite_test_box", 0, 0, false},
  };
  for (const Case& c : cases) {
    engine::ResetWorld();
    engine::World& w = engine::GetWorld();
    // The registration is made on the world just created, so it is repeated for every case.
    w.RegisterOverlap(Hitter::StaticKind(), HitTarget::StaticKind());
    Hitter* h = w.Create<Hitter>(c.hx, c.hy);
    h->sprite = engine::gfx::SpriteFind(c.hitterSprite);
    HitTarget* t = w.Create<HitTarget>(c.tx, c.ty);
    t->sprite = engine::gfx::SpriteFind(c.targetSprite);
    w.Step();
    w.Step();
    // Two frames give two hits, so the event is not limited to the moment contact begins.
    EXPECT_EQ(h->hits, c.hit ? 2 : 0) << c.what;  // every frame while they overlap
  }
}

TEST_F(WorldLifecycle, ScaledMaskChangesTheOverlap) {
  W().RegisterOverlap(Hitter::StaticKind(), HitTarget::StaticKind());
  Hitter* h = W().Create<Hitter>(0, 0);
  // Only the mask is set, so the collision shape does not need a sprite.
  h->mask = engine::gfx::SpriteFind("sprite_test_box");
  // The target covers 46 to 94. The hitter reaches 24 at first and 48 once doubled, which overlaps
  // by 2.
  HitTarget* t = W().Create<HitTarget>(70, 0);
  t->sprite = engine::gfx::SpriteFind("sprite_test_box");
  W().Step();
  EXPECT_EQ(h->hits, 0);
  h->xscale = -2;  // mirrored and doubled: +-48
  W().Step();
  EXPECT_EQ(h->hits, 1);
}

TEST_F(WorldLifecycle, FramesAdvanceBySpeedAndWrap) {
  Ticker* t = W().Create<Ticker>(0, 0);
  t->sprite = engine::gfx::SpriteFind("sprite_test_box");  // 4 frames
  t->imageSpeed = 1.5;
  // Three steps of 1.5 make 4.5, and taking off the four frames leaves 0.5. One step back gives
  // -0.5, which wraps to 3.5.
  Steps(3);
  EXPECT_DOUBLE_EQ(t->imageIndex, 0.5);  // 4.5 wrapped
  t->imageSpeed = -1;
  Steps(1);
  EXPECT_DOUBLE_EQ(t->imageIndex, 3.5);
}

TEST_F(WorldLifecycle, DrawTraceShowsSpritesByDepth) {
  engine::gfx::TraceEnable(true);
  engine::gfx::TraceClear();
  // The front instance is created first but has the lower depth, so it must be drawn last.
  Ticker* front = W().Create<Ticker>(10, 20);
  front->sprite = engine::gfx::SpriteFind("sprite_test_box");
  front->depth = -10;
  Ticker* back = W().Create<Ticker>(30, 40);
  back->sprite = engine::gfx::SpriteFind("sprite_test_ball");
  back->depth = 10;
  back->imageSpeed = 0;
  Ticker* hidden = W().Create<Ticker>(0, 0);
  hidden->sprite = engine::gfx::SpriteFind("sprite_test_box");
  hidden->visible = false;
  W().Step();
  std::vector<std::string> drawn;
  for (const auto& e : engine::gfx::Trace())
    if (e.kind == "sprite") drawn.push_back(e.sprite + "@" + std::to_string(int(e.x)));
  EXPECT_THAT(drawn, ElementsAre("sprite_test_ball@30", "sprite_test_box@10"));
  // Tracing is global and the fixture does not turn it off, so the test does.
  engine::gfx::TraceEnable(false);
}

TEST_F(WorldLifecycle, DumpListsActiveInstancesWithTheirFields) {
  class Dumped : public engine::Instance {
    FD_KIND(Dumped, engine::Instance)

   public:
    void DumpFields(nlohmann::ordered_json& out) const override { out["coins"] = 7; }
  };
  AddPlainRoom("Only");
  W().Start();
  W().Create<Dumped>(1.5, 2);
  // The deactivated instance is expected to be missing, which leaves one record.
  W().Deactivate(W().Create<Dumped>(0, 0));
  W().Step();
  const auto dump = W().Dump();
  EXPECT_EQ(dump["frame"], 1);
  EXPECT_EQ(dump["room"], "Only");
  // This must stop the test on failure, because the lines below read the first record.
  ASSERT_EQ(dump["instances"].size(), 1u);
  const auto& rec = dump["instances"][0];
  EXPECT_EQ(rec["kind"], "Dumped");
  EXPECT_EQ(rec["x"], 1.5);
  EXPECT_EQ(rec["coins"], 7);
  std::vector<std::string> keys;
  // An ordered_json keeps keys in the order they were added, so the sequence can be compared: the
  // common fields come first and the kind's own after them.
  for (auto it = rec.begin(); it != rec.end(); ++it) keys.push_back(it.key());
  EXPECT_THAT(keys, ElementsAre("kind", "id", "x", "y", "depth", "visible", "coins"));
}

}  // namespace

namespace {

// Used by one test only, so that no list for the kind exists before that test registers it.
class LateKind : public engine::Instance {
  FD_KIND(LateKind, engine::Instance)
};

TEST_F(WorldLifecycle, OverlapWithAKindNeverSeenBeforeIsSafe) {
  // The second kind is registered after the first has a list: looking it up grows the lists.
  W().Create<Hitter>(0, 0)->sprite = engine::gfx::SpriteFind("sprite_test_box");
  W().RegisterOverlap(Hitter::StaticKind(), LateKind::StaticKind());
  // This frame checks the pair while no LateKind exists and adds no hit.
  W().Step();
  auto* late = W().Create<LateKind>(0, 0);
  late->sprite = engine::gfx::SpriteFind("sprite_test_box");
  W().Step();
  // Only the second frame had both instances at the same place, hence one hit.
  EXPECT_EQ(W().First<Hitter>()->hits, 1);
}

}  // namespace
