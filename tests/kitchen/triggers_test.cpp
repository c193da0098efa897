// Area triggers: who is inside, when a trigger becomes active, when it fires, and what happens
// when a firing changes the world.
#include "kitchen/triggers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "characters/character.h"
#include "tests/engine/world_fixture.h"

namespace {

// An owner that runs the passes like a station: prepare every `prepareEvery` own steps.
class Post : public GameObject {
  FD_KIND(Post, GameObject)

 public:
  TriggerList triggers;
  int triggerCount = 0;
  bool playerInside = false;
  bool validPlayerInside = false;
  int prepareEvery = 1;
  bool counted = false;
  void OnCreate() override {
    GameObject::OnCreate();
    actStep = 0;
  }
  void OnBeginStep() override {
    if (actStep % prepareEvery == 0) StationTriggersPrepare(*this);
  }
  void OnEndStep() override {
    counted = StationTriggersFinalize(*this);
    ++actStep;
  }
};

// A character that joins Post triggers in its step.
class Walker : public Character {
  FD_KIND(Walker, Character)

 public:
  void OnStep() override { CharProcessInteractions(*this, Post::StaticKind()); }
};

struct Firing {
  int frame;
  engine::InstanceId owner, chr;
  const Trigger* trigger;
};
std::vector<Firing>& Fired() {
  static std::vector<Firing> f;
  return f;
}
int& Frame() {
  static int f = 0;
  return f;
}
// What a test wants a firing to do to the world, besides being noted.
std::function<void(GameObject&, Character&, Trigger&)>& OnFire() {
  static std::function<void(GameObject&, Character&, Trigger&)> f;
  return f;
}
void Note(GameObject& owner, Character& c, Trigger& t) {
  Fired().push_back({Frame(), owner.Id(), c.Id(), &t});
  if (OnFire()) OnFire()(owner, c, t);
}

CharGoal GoalFor(GameObject* station) {
  CharGoal g;
  g.station = station;
  return g;
}

class Triggers : public fdtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Fired().clear();
    OnFire() = nullptr;
    Frame() = 0;
  }
  void TearDown() override {
    OnFire() = nullptr;
    WorldTest::TearDown();
  }
  Post* MakePost(double x = 500, double y = 500) { return W().Create<Post>(x, y); }
  // A circle trigger past its start delay, noting its firings.
  Trigger& AddReady(Post& p, int first, int every, double radius = 100,
                    std::vector<int> types = {1, 3}) {
    Trigger& t = StationAddTrigger(p, std::make_shared<ProximityTrigger>(radius, first), 0, types);
    t.cooldownMax = every;
    t.isWaiting = false;
    t.wait = 0;
    t.callback = &Note;
    return t;
  }
  Walker* MakeChef(double x, double y) {
    Walker* c = W().Create<Walker>(x, y);
    c->type = 1;
    c->isPlayer = true;
    c->onlyGoalCheck = false;
    return c;
  }
  Walker* MakeNpc(int type, double x, double y) {
    Walker* c = W().Create<Walker>(x, y);
    c->type = type;
    c->onlyGoalCheck = true;
    return c;
  }
  void Steps(int n, const std::function<void(int)>& before = nullptr) {
    for (int i = 0; i < n; ++i) {
      ++Frame();
      if (before) before(Frame());
      W().Step();
    }
  }
  std::vector<int> FireFrames() const {
    std::vector<int> out;
    for (const Firing& f : Fired()) out.push_back(f.frame);
    return out;
  }
};

TEST_F(Triggers, AFreshTriggerWaitsThenCountsItsFirstCooldownThenRepeats) {
  Post* post = MakePost();
  Trigger& t = StationAddTrigger(*post, std::make_shared<ProximityTrigger>(100), 0);
  t.callback = &Note;
  Walker* chef = MakeChef(520, 490);
  Steps(90);
  // 30 finalize passes of start delay, 30 of first cooldown, then every 15.
  EXPECT_EQ(FireFrames(), (std::vector<int>{60, 75, 90}));
  ASSERT_FALSE(Fired().empty());
  EXPECT_EQ(Fired()[0].owner, post->Id());
  EXPECT_EQ(Fired()[0].chr, chef->Id());
  EXPECT_EQ(Fired()[0].trigger, &t);
  EXPECT_TRUE(post->playerInside);
  EXPECT_TRUE(post->validPlayerInside);
}

TEST_F(Triggers, LeavingForOneFrameRestartsTheStay) {
  struct Case {
    bool single;
    std::vector<int> fires;
  };
  for (const Case& c : {Case{false, {6, 9, 12, 15, 18, 27, 30, 33}}, Case{true, {6, 27}}}) {
    SCOPED_TRACE(c.single ? "single" : "repeating");
    engine::ResetWorld();
    Fired().clear();
    Frame() = 0;
    Post* post = MakePost();
    Trigger& t = AddReady(*post, 5, 3);
    t.singleTrigger = c.single;
    Walker* chef = MakeChef(500, 500);
    // Out of the area for the prepare pass of frame 21 only.
    Steps(35, [&](int f) { chef->x = (f == 21) ? 900 : 500; });
    EXPECT_EQ(FireFrames(), c.fires);
  }
}

TEST_F(Triggers, AWalkingChefOnAStandingOnlyTriggerIsInsideButNotValid) {
  Post* post = MakePost();
  Trigger& t = AddReady(*post, 2, 2);
  t.standingOnly = true;
  Walker* chef = MakeChef(500, 500);
  chef->mSpeed = 2;
  Steps(10);
  EXPECT_TRUE(post->playerInside);
  EXPECT_FALSE(post->validPlayerInside);
  EXPECT_FALSE(t.active);
  EXPECT_TRUE(Fired().empty());

  // A still worker makes it fire, and the firing calls back for both.
  Walker* worker = W().Create<Walker>(510, 510);
  worker->type = 3;
  worker->onlyGoalCheck = false;
  Steps(4);
  ASSERT_EQ(Fired().size(), 2u);
  EXPECT_EQ(Fired()[0].chr, chef->Id());
  EXPECT_EQ(Fired()[1].chr, worker->Id());
  EXPECT_EQ(t.validCount, 1);
  EXPECT_EQ(t.charCount, 2);
}

TEST_F(Triggers, CustomersAndWorkersJoinOnlyTheirGoalStation) {
  Post* a = MakePost(500, 500);
  Post* b = MakePost(520, 500);
  Post* aZone = MakePost(480, 500);  // a zone that feeds station a
  aZone->owner = a;
  for (Post* p : {a, b, aZone}) AddReady(*p, 100, 100, 100, {2, 3});
  Walker* guest = MakeNpc(2, 500, 500);

  Steps(3);
  for (Post* p : {a, b, aZone}) EXPECT_EQ(p->triggers[0]->charCount, 0) << "no goal, no join";

  guest->goal = GoalFor(a);
  guest->hasGoal = true;
  Steps(3);
  EXPECT_EQ(a->triggers[0]->validCount, 1);
  // The zone lets it join, but its trigger still names the zone, so each prepare drops it.
  EXPECT_EQ(aZone->triggers[0]->validCount, 0);
  EXPECT_EQ(b->triggers[0]->charCount, 0);

  // The goal test reads the trigger's owner: an input zone points its trigger at the station.
  aZone->triggers[0]->owner = a;
  Steps(3);
  EXPECT_EQ(aZone->triggers[0]->validCount, 1);

  guest->goal = GoalFor(b);
  Steps(1);  // the next prepare pass drops it, the join adds it to b
  EXPECT_EQ(a->triggers[0]->charCount, 0);
  EXPECT_EQ(aZone->triggers[0]->charCount, 0);
  EXPECT_EQ(b->triggers[0]->charCount, 1);
}

TEST_F(Triggers, AWalkerStaysListedUntilTheOwnersNextPrepare) {
  Post* post = MakePost();
  post->prepareEvery = 3;
  AddReady(*post, 1, 1);
  Walker* chef = MakeChef(500, 500);
  Steps(4);  // prepare at 1 (empty) and 4 (valid); fires at 4
  ASSERT_EQ(FireFrames(), (std::vector<int>{4}));
  chef->x = 2000;
  Steps(3);
  // Frames 5 and 6 still fire for the chef who left; frame 7's prepare drops it.
  EXPECT_EQ(FireFrames(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(post->triggers[0]->charCount, 0);
  EXPECT_FALSE(post->playerInside);
}

TEST_F(Triggers, FiringsThatChangeTheWorldMidPassStaySafe) {
  enum Action { kNone, kDestroyOwner, kRemoveOwn, kClearAll, kRemoveBelow };
  struct Case {
    const char* name;
    Action action;
    // Firings per trigger (top, middle, bottom) in the first firing frame, with two chefs.
    std::vector<int> perTrigger;
    int triggersLeft;
  };
  const std::vector<Case> cases = {
      {"nothing changes", kNone, {2, 2, 2}, 3},
      {"the owner is removed", kDestroyOwner, {1, 0, 0}, 3},
      {"each trigger removes itself", kRemoveOwn, {1, 1, 1}, 0},
      {"the owner's triggers are cleared", kClearAll, {1, 0, 0}, 0},
      {"the top trigger removes the bottom one", kRemoveBelow, {2, 2, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetWorld();
    Fired().clear();
    Frame() = 0;
    Post* post = MakePost();
    Trigger& bottom = AddReady(*post, 2, 2);
    Trigger& middle = AddReady(*post, 2, 2);
    Trigger& top = AddReady(*post, 2, 2);
    const std::vector<const Trigger*> order = {&top, &middle, &bottom};
    MakeChef(500, 500);
    MakeChef(505, 505);
    Trigger* topPtr = &top;
    Trigger* bottomPtr = &bottom;
    OnFire() = [&, topPtr, bottomPtr](GameObject& owner, Character&, Trigger& t) {
      auto& p = static_cast<Post&>(owner);
      switch (c.action) {
        case kDestroyOwner:
          W().Destroy(&owner);
          break;
        case kRemoveOwn:
          EXPECT_TRUE(StationRemoveTrigger(p, &t));
          break;
        case kClearAll:
          TriggersClear(p);
          break;
        case kRemoveBelow:
          if (&t == topPtr) StationRemoveTrigger(p, bottomPtr);
          break;
        case kNone:
          break;
      }
    };
    Steps(3);  // join 1, valid from 2, fires at 3
    std::vector<int> per(3, 0);
    for (const Firing& f : Fired()) {
      EXPECT_EQ(f.frame, 3);
      for (std::size_t i = 0; i < order.size(); ++i)
        if (f.trigger == order[i]) ++per[i];
    }
    EXPECT_EQ(per, c.perTrigger);
    if (c.action != kDestroyOwner) {
      EXPECT_EQ(post->triggerCount, c.triggersLeft);
    }
    Steps(3);  // later frames go on without trouble
  }
}

TEST_F(Triggers, AreasTestTheDrawnPositionAndTheCharacterType) {
  Post* post = MakePost(100, 100);
  Trigger& circle = StationAddTrigger(*post, std::make_shared<ProximityTrigger>(50, 30, 20, 0), 1);
  Trigger& rect =
      StationAddTrigger(*post, std::make_shared<RectTrigger>(100, 40, 30, 0, 10), 1, {2});
  StationTriggersPrepare(*post);
  struct Case {
    double x, y;
    int type;
    bool inCircle, inRect;
  };
  const std::vector<Case> cases = {
      {120, 100, 1, true, false},  // circle centre (offset 20 right); a chef is not in {2}
      {170, 100, 3, true, false},  // on the circle's edge
      {171, 100, 3, false, false}, {120, 100, 2, false, true},  // customers are not in {1, 3}
      {50, 90, 2, false, true},                                 // rectangle corner
      {50, 89, 2, false, false},   {150, 130, 2, false, true}, {150, 131, 2, false, false},
  };
  Walker* w = W().Create<Walker>(0, 0);
  for (const Case& c : cases) {
    w->x = c.x;
    w->y = c.y;
    w->type = c.type;
    EXPECT_EQ(CharIsCollidingWithTrigger(*w, circle), c.inCircle) << c.x << "," << c.y;
    EXPECT_EQ(CharIsCollidingWithTrigger(*w, rect), c.inRect) << c.x << "," << c.y;
  }
  // The join also clears a pointer aimed at the owner.
  w->x = 120;
  w->y = 100;
  w->type = 1;
  w->onlyGoalCheck = false;
  w->pointOfInterest = post;
  CharProcessInteractions(*w, Post::StaticKind());
  EXPECT_TRUE(w->pointOfInterest.Empty());
  EXPECT_TRUE(CharIsAlreadyInTrigger(*w, circle));
  EXPECT_FALSE(CharIsAlreadyInTrigger(*w, rect));
}

TEST_F(Triggers, OwnersKeepTheirListInOrderOfAddition) {
  Post* post = MakePost();
  auto a = std::make_shared<ProximityTrigger>();
  auto b = std::make_shared<RectTrigger>();
  auto c = std::make_shared<ProximityTrigger>();
  StationAddTrigger(*post, a, 1);
  StationAddTrigger(*post, b, 1);
  StationAddTrigger(*post, c, 6, {1});
  EXPECT_EQ(post->triggerCount, 3);
  EXPECT_EQ(a->owner.Get(), post);
  EXPECT_EQ(c->type, 6);
  EXPECT_EQ(c->charTypes, std::vector<int>{1});
  EXPECT_EQ(a->charTypes, (std::vector<int>{1, 3}));
  EXPECT_EQ(StationFindTrigger(*post, 1), a.get());
  EXPECT_EQ(StationFindTrigger(*post, 6), c.get());
  EXPECT_EQ(StationFindTrigger(*post, 5), nullptr);
  EXPECT_EQ(StationFindTrigger(*post, 1, 15), nullptr);

  EXPECT_TRUE(StationRemoveTrigger(*post, a.get()));
  EXPECT_FALSE(StationRemoveTrigger(*post, a.get()));
  EXPECT_EQ(post->triggerCount, 2);
  EXPECT_EQ(StationFindTrigger(*post, 1), b.get());

  Json dump;
  TriggersDump(post->triggers, dump);
  ASSERT_EQ(dump["triggers"].size(), 2u);
  EXPECT_EQ(dump["triggers"][0]["shape"], kShapeRect);
  EXPECT_EQ(dump["triggers"][1]["role"], 6);

  TriggersClear(*post);
  EXPECT_EQ(post->triggerCount, 0);
  EXPECT_TRUE(post->triggers.empty());
}

TEST_F(Triggers, ASingleTriggerMadeUnderAStandingChefWaitsForItToLeave) {
  Post* post = MakePost();
  Trigger& t = StationAddTrigger(*post, std::make_shared<ProximityTrigger>(100, 5), 5, {1});
  t.callback = &Note;
  t.singleTrigger = true;
  t.wasTriggered = true;
  t.wait = 3;
  Walker* chef = MakeChef(500, 500);
  Steps(30);
  EXPECT_TRUE(Fired().empty());
  chef->x = 2000;
  Steps(2);
  chef->x = 500;
  Steps(10);
  EXPECT_EQ(Fired().size(), 1u);
}

}  // namespace
