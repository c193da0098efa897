// Placed things of the fighting game: the chopping block gives up its axe once to a rolling
// player, the hive drops to a striking weapon, wobbles die down, obstacles tremble, the kinds'
// start values and the input trigger search.
#include <gtest/gtest.h>

#include <vector>

#include "legacy/level_objects.h"
#include "legacy/weapon.h"
#include "tests/legacy/fight_fixture.h"

namespace {

using fdtest::FightTest;
namespace gfx = engine::gfx;

// Places things straight into the fight fixture's world, sets the few fields a case depends on,
// calls OnEndStep or the trigger functions by hand and reads the fields and projectile counts
// back. Decorations share one maker, which hands out a reference to an object the world owns. The
// looped cases leave their decorations behind, so they count projectiles against a number taken at
// their start and destroy their fighter at the end. The trigger tests work in two stages: a search
// picks the object for an input, then a separate call sets it off and makes it inactive.
Decoration& Deco(engine::World& w, const char* sprite, double x = 1000, double y = 1000) {
  auto* d = w.Create<Decoration>(x, y);
  d->sprite = gfx::SpriteFind(sprite);
  return *d;
}

TEST_F(FightTest, TheChoppingBlockGivesUpItsAxeOnceToARollingPlayer) {
  struct Case {
    const char* what;
    const char* sprite;
    double roll;
    int facing;
    bool thrown;
  };
  for (const Case& c : {Case{"rolling right", "sprite_forest_chopping_block", 90, 1, true},
                        Case{"rolling left", "sprite_forest_chopping_block", 90, -1, true},
                        Case{"walking", "sprite_forest_chopping_block", 0, 1, false},
                        Case{"another sprite", "sprite_forest_hive", 90, 1, false}}) {
    // Taken anew for each case, since axes thrown by earlier cases may still be in the world.
    const int before = W().Count<Projectile>();
    Decoration& d = Deco(W(), c.sprite, 3000, 1000);
    d.colBody = true;
    Player& p = Fighter(3000, 1000);
    p.x = 3000;
    p.y = 980;
    p.sprite = gfx::SpriteFind("sprite_char");
    p.roll = c.roll;
    p.bdir = c.facing;
    // The speed is -6 for both facings and the axe is expected to fly at 17 either way, so the
    // sign of the player's motion must not leak into the throw.
    p.hSpeed = -6;
    d.OnEndStep();
    EXPECT_EQ(W().Count<Projectile>(), before + (c.thrown ? 1 : 0)) << c.what;
    EXPECT_EQ(d.colBody, !c.thrown) << c.what;
    if (c.thrown) {
      Projectile* axe = nullptr;
      W().Each<Projectile>([&](Projectile& pr) {
        // The owner tells this case's axe from those of earlier cases, which belonged to other
        // fighters.
        if (pr.owner.Get() == &p) axe = &pr;
      });
      ASSERT_NE(axe, nullptr);
      EXPECT_EQ(axe->ID, "projectileThrowable");
      // The left throw mirrors the right one: 180 - 35 = 145. The start point mirrors too, 3032 to
      // the right and 2968 to the left.
      EXPECT_EQ(axe->direction, c.facing > 0 ? 35 : 145);
      EXPECT_EQ(axe->x, 3000 + 32 * c.facing);
      EXPECT_EQ(axe->speed, 17);
      EXPECT_EQ(axe->distance, 2048);
      EXPECT_EQ(axe->sprite, gfx::SpriteFind("sprite_projectile_forest_axe"));
      EXPECT_EQ(d.sprite, gfx::SpriteFind("sprite_forest_chopping_block_axless"));
      // The player is still rolling at the same spot, so what holds back a second axe is the
      // block's own change: its sprite is swapped and colBody is off.
      d.OnEndStep();  // only once
      EXPECT_EQ(W().Count<Projectile>(), before + 1);
    }
    // The next case uses the same coordinates and must find its own fighter there, not this one.
    W().Destroy(&p);
  }
}

TEST_F(FightTest, TheHiveDropsToAStrikingWeapon) {
  for (const char* state : {"idle", "strike"}) {
    const int before = W().Count<Projectile>();
    Decoration& d = Deco(W(), "sprite_forest_hive", 5000, 1000);
    d.colWeapon = true;
    Player& p = Fighter(4990, 1100);
    p.bdir = -1;
    auto* w = W().Create<Weapon>(5000, 1040);
    w->owner = &p;
    w->state = state;
    d.OnEndStep();
    // Wrapping the pointer in a string compares the text; comparing the two char pointers would
    // compare addresses.
    const bool strike = std::string(state) == "strike";
    EXPECT_EQ(W().Count<Projectile>(), before + (strike ? 1 : 0)) << state;
    EXPECT_EQ(d.sprite, gfx::SpriteFind(strike ? "sprite_forest_hive_branch" : "sprite_forest_hive"));
    if (strike) {
      Projectile* hive = nullptr;
      W().Each<Projectile>([&](Projectile& pr) {
        if (pr.owner.Get() == &p) hive = &pr;
      });
      ASSERT_NE(hive, nullptr);
      EXPECT_EQ(hive->ID, "projectileBeeHive");
      EXPECT_EQ(hive->direction, 135);
      // Seen from the hive at 5000, 1000 the projectile starts 96 to the right and 64 further
      // along y, although the fighter faces left.
      EXPECT_EQ(hive->x, 5096);
      EXPECT_EQ(hive->y, 1064);
      EXPECT_EQ(hive->speed, 12);
    }
    W().Destroy(w);
    W().Destroy(&p);
  }
}

// Each change flips the sign and takes one off the size: 5, -4, 3, -2, 1, 0. The first call
// already changes the angle, and each value then holds for three calls.
TEST_F(FightTest, AWobbleFlipsAndDiesDownOnEveryThirdStep) {
  Decoration& d = Deco(W(), "sprite_forest_hive");
  d.angleShake = 5;
  std::vector<double> seen;
  // Changes fall on passes 0, 3, 6, 9 and 12. Pass 15 would be the next one and shows that a
  // wobble at 0 stays there instead of swinging back out.
  for (int i = 0; i < 16; ++i) {
    d.OnEndStep();
    seen.push_back(d.angleShake);
  }
  const std::vector<double> expected{-4, -4, -4, 3, 3, 3, -2, -2, -2, 1, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(DecorationShakeStep(0, 0), 0);
  // The second argument decides whether the angle changes: at 3 the last wobble of 1 ends, at 4 it
  // is left as it is.
  EXPECT_EQ(DecorationShakeStep(1, 3), 0);
  EXPECT_EQ(DecorationShakeStep(1, 4), 1);
}

TEST_F(FightTest, AnObstacleTremblesThenStandsAboveItsPlace) {
  auto* o = W().Create<Obstacle>(200, 300);
  o->OnEndStep();
  EXPECT_EQ(o->x, 200);
  // The obstacle stands 32 above the y it was made with, 300 - 32 = 268. Later calls expect 268
  // again, so the lift must be taken from the remembered place and not added up call by call.
  EXPECT_EQ(o->y, 268);
  o->shake = 4;
  for (int i = 0; i < 4; ++i) {
    o->OnEndStep();
    // The tremble adds 0 up to 4 in x and 0 up to 2 in y to the resting place. Offsets that piled
    // up over the four calls could leave these bounds.
    EXPECT_GE(o->x, 200);
    EXPECT_LT(o->x, 204);
    EXPECT_GE(o->y, 268);
    EXPECT_LT(o->y, 270);
  }
  EXPECT_EQ(o->shake, 0);
  o->OnEndStep();
  EXPECT_EQ(o->x, 200);
  EXPECT_EQ(o->y, 268);
}

TEST_F(FightTest, KindsStartWithTheirOwnValues) {
  auto* base = W().Create<LevelObject>(0, 0);
  EXPECT_EQ(base->targetType, "targetObject");
  // Kinds are compared by address, so this asks for the very same kind object.
  EXPECT_EQ(base->target, &PlayerFighter::StaticKind());
  EXPECT_EQ(base->trigger, TRIGGER_NONE);
  EXPECT_EQ(base->triggerRange, 246);
  EXPECT_TRUE(base->hitable);
  auto* t = W().Create<Target>(0, 0);
  EXPECT_EQ(t->targetType, "targetEnemy");
  EXPECT_EQ(t->range, 32);
  EXPECT_EQ(t->level, 0);
  auto* exit = W().Create<Exit>(0, 0);
  EXPECT_EQ(exit->targetType, "targetExit");
  EXPECT_FALSE(exit->hitable);
  EXPECT_EQ(exit->depth, 5);
  auto* d = W().Create<Decoration>(0, 0);
  EXPECT_EQ(d->depth, 100);
  EXPECT_EQ(d->position, POS_ROAD_TOP);
  Steps(2);  // the pending alarms run and change nothing
  EXPECT_TRUE(exit->Exists());
}

TEST_F(FightTest, AnInputSetsOffTheFirstObjectInRange) {
  Player& p = Fighter(1000, 1000);
  struct Spot {
    double x;
    int input;
    bool canBeTriggered;
  };
  std::vector<LevelObject*> objs;
  // With the default range of 246 and the player at 1000, the object at 1246 is just inside and
  // the one at 1247 just outside. The last one is 4000 away and answers only because
  // canBeTriggered is set.
  for (const Spot& s : {Spot{1300, 1, false}, Spot{1246, 2, false}, Spot{1247, 2, false},
                        Spot{5000, 3, true}}) {
    auto* o = W().Create<LevelObject>(s.x, 1000);
    o->trigger = TRIGGER_INPUT;
    o->triggerInput = s.input;
    o->canBeTriggered = s.canBeTriggered;
    objs.push_back(o);
  }
  EXPECT_EQ(LevelObjectForInput(p, 1), nullptr);  // 300 px: out of range
  EXPECT_EQ(LevelObjectForInput(p, 2), objs[1]);
  EXPECT_EQ(LevelObjectForInput(p, 3), objs[3]);
  // With the one in range inactive, the search must not fall back to its neighbour at 247.
  objs[1]->active = false;
  EXPECT_EQ(LevelObjectForInput(p, 2), nullptr);
}

TEST_F(FightTest, ATriggeredObjectRunsItsTriggerOnceThenLetsTheNextOneAnswer) {
  Player& p = Fighter(1000, 1000);
  LevelObject* first = W().Create<LevelObject>(1100, 1000);
  LevelObject* second = W().Create<LevelObject>(1200, 1000);
  LevelObject* plain = W().Create<LevelObject>(900, 1000);
  std::vector<std::pair<LevelObject*, Player*>> fired;
  for (LevelObject* o : {first, second}) {
    o->trigger = TRIGGER_INPUT;
    o->triggerInput = 1;
    // The callback triggers its own object again, so active has to be cleared before the callback
    // is run; cleared afterwards, the two would call each other without end.
    o->onTrigger = [&](LevelObject& obj, Player& by) {
      fired.emplace_back(&obj, &by);
      LevelObjectTrigger(obj, by);  // setting itself off again does nothing
    };
  }
  // Both objects are in range and listen to the same input; the one made first, which is also the
  // nearer, must win.
  LevelObject* hit = LevelObjectForInput(p, 1);
  ASSERT_EQ(hit, first);
  LevelObjectTrigger(*hit, p);
  LevelObjectTrigger(*hit, p);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].first, first);
  EXPECT_EQ(fired[0].second, &p);
  EXPECT_FALSE(first->active);
  EXPECT_EQ(LevelObjectForInput(p, 1), second) << "the same input now sets off the next one";
  // One with nothing of its own to do only goes inactive.
  LevelObjectTrigger(*plain, p);
  EXPECT_FALSE(plain->active);
  EXPECT_EQ(fired.size(), 1u);
  // Gives a pending removal the chance to happen before existence is checked.
  Steps(2);
  EXPECT_TRUE(first->Exists() && plain->Exists()) << "inactive, not gone";
}

}  // namespace
