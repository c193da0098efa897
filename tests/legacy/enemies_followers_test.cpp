// The enemy table, the target searches of enemies and pets, and the pets' fan, shots and
// recoil.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/config.h"
#include "legacy/enemies.h"
#include "legacy/followers.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"
#include "tests/legacy/fight_fixture.h"

namespace {

using fdtest::FightTest;

// The world owns the target and the caller gets only a reference. Level, activity and view keep
// their defaults, which the tests change one at a time to rule a target out.
Target& Mark(engine::World& w, double x, double y, bool enemy = true) {
  auto* t = w.Create<Target>(x, y);
  t->isEnemy = enemy;
  return *t;
}

TEST_F(FightTest, TheEnemyTableKeepsRecordsInOrderAndById) {
  auto* cfg = W().Create<Config>(0, 0);
  engine::Json a = EnemyCreate("snowball", "Enemy", "sprite_snowball", "zombie");
  engine::Json b = EnemyCreate("hedgehog", "Enemy", "sprite_hedgehog", "zombie", 2, "levelForest", 3);
  EXPECT_EQ(a["enemyName"], "snowball");
  EXPECT_EQ(a["enemyKeyBiome"], "levelAll");
  EXPECT_EQ(a["enemyKeyDifficulty"], 0);
  // A new record has no health key at all; it appears once EnemySetHealtAndDmg has run.
  EXPECT_FALSE(a.contains("enemyKeyHp"));
  EXPECT_EQ(b["enemyKeyPortrait"], 2);
  ASSERT_EQ(cfg->enemies.size(), 2u);
  EXPECT_EQ(cfg->enemies[1]["enemyID"], "hedgehog");
  // The record is passed in and its changed form returned, and the same change reaches both the
  // game's table by id and the config's ordered list. Damage was not given and becomes 0.
  b = EnemySetHealtAndDmg(b, 40);
  EXPECT_EQ(b["enemyKeyHp"], 40);
  EXPECT_EQ(b["enemyKeyDmg"], 0);
  EXPECT_EQ(game_->enemies["hedgehog"]["enemyKeyHp"], 40);
  EXPECT_EQ(cfg->enemies[1]["enemyKeyHp"], 40);
  std::vector<std::string> keys;
  for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys.front(), "enemyID");
}

TEST_F(FightTest, FindNewTargetTakesTheNearestOnTheLevelFirstOnATie) {
  Character& c = MakeChar(1000, 1000);
  c.x = 1000;
  c.bdir = -1;
  // Values a successful search would overwrite, so that finding them unchanged shows a failed
  // search leaves distance and direction alone.
  c.distToTarget = 55;
  c.dirToTarget = 1;
  FindNewTarget(c);
  EXPECT_FALSE(c.target);  // none: nothing else touched
  EXPECT_EQ(c.distToTarget, 55);
  EXPECT_EQ(c.dirToTarget, 1);

  Target& far = Mark(W(), 1500, 1000);
  Target& left = Mark(W(), 900, 1000);
  // Only the horizontal distance counts. This target is 300 pixels higher but 100 away in x, a tie
  // with the left one, which wins because it was created first.
  Target& right = Mark(W(), 1100, 700);
  // Just one pixel away, it would win if its level did not differ from the character's.
  Target& otherLevel = Mark(W(), 1001, 1000);
  otherLevel.level = 1;
  FindNewTarget(c);
  EXPECT_EQ(c.target.Get(), &left);
  EXPECT_EQ(c.distToTarget, 100);
  EXPECT_EQ(c.dirToTarget, -1);
  EXPECT_TRUE(c.turnedAtTarget);
  // The second argument is a target to pass over. Without the left one the right one is next, and
  // the character, still facing -1, is no longer turned toward its target.
  FindNewTarget(c, &left);
  EXPECT_EQ(c.target.Get(), &right);
  EXPECT_EQ(c.dirToTarget, 1);
  EXPECT_FALSE(c.turnedAtTarget);
  right.active = false;
  FindNewTarget(c, &left);
  EXPECT_EQ(c.target.Get(), &far);
  // It is 800 pixels up but 0 away in x, so it beats all the others.
  Target& above = Mark(W(), 1000, 200);
  FindNewTarget(c);
  EXPECT_EQ(c.target.Get(), &above);
  EXPECT_EQ(c.dirToTarget, -1);  // straight above counts as to the left
}

TEST_F(FightTest, APetAimsAtTheNearestLivingEnemyInView) {
  Character& pet = MakeChar(0, 0);
  pet.x = pet.y = 0;
  EXPECT_EQ(FollowerFindTarget(pet), nullptr);
  Target& edge = Mark(W(), 1000, 0);
  // Unlike the enemies' search, this one measures the straight line, and the limit itself is
  // excluded: 1000 fails against the default and passes against 1001.
  EXPECT_EQ(FollowerFindTarget(pet), nullptr);  // exactly 1000 px is not within the limit
  EXPECT_EQ(FollowerFindTarget(pet, nullptr, 1001), &edge);
  Target& a = Mark(W(), 300, 400);  // 500 px
  Target& b = Mark(W(), 400, 300);  // 500 px too, found later
  Mark(W(), 10, 10, false);         // a friend
  // This one, the friend and the hidden one are all nearer than the two at 500 pixels, so each
  // would be picked if its own test were skipped.
  Target& dead = Mark(W(), 20, 20);
  dead.dead = true;
  Target& hidden = Mark(W(), 30, 30);
  hidden.inView = false;
  EXPECT_EQ(FollowerFindTarget(pet), &a);
  // A current target that is still valid is kept without a new search; a search would have
  // returned the equally distant one found first. Once it leaves the view, validation gives null
  // and the search runs.
  EXPECT_EQ(FollowerUpdateTarget(pet, &b), &b);  // still good: kept
  b.inView = false;
  EXPECT_EQ(FollowerValidateTarget(&b), nullptr);
  EXPECT_EQ(FollowerUpdateTarget(pet, &b), &a);
  EXPECT_EQ(FollowerValidateTarget(nullptr), nullptr);
}

TEST_F(FightTest, PetsFanOutBehindTheirPlayerAndTheFourthSendsTheOldestAway) {
  Player& p = Fighter(1000, 1000);
  struct Case {
    std::vector<double> angles;
  };
  // One pet is added per row, and the row lists the angles of all pets after that. The last two
  // rows are alike because the fourth pet pushes out the first, leaving three.
  const std::vector<Case> fans{{{0}}, {{-15, 15}}, {{-30, 0, 30}}, {{-30, 0, 30}}};
  std::vector<Follower*> pets;
  for (const Case& c : fans) {
    pets.push_back(FollowerSpawn(900, 1000, p, "petBee"));
    ASSERT_EQ(p.followers.size(), c.angles.size());
    EXPECT_EQ(p.followerCount, static_cast<int>(c.angles.size()));
    for (std::size_t i = 0; i < c.angles.size(); ++i) {
      const FollowerInfo& rec = p.followers[i];
      EXPECT_EQ(rec.angle, c.angles[i]);
      EXPECT_TRUE(rec.distOff == 0 || std::abs(rec.distOff) == 20 || std::abs(rec.distOff) == 40);
      auto* f = dynamic_cast<Follower*>(rec.obj.Get());
      ASSERT_NE(f, nullptr);
      // Each pet carries its own copy of its record, which has to follow when the fan is spread
      // anew: the first pet goes from 0 to -15 and then to -30.
      EXPECT_EQ(f->info.angle, rec.angle);
    }
  }
  EXPECT_FALSE(pets[0]->Exists());
  EXPECT_EQ(p.followers.front().obj.Get(), pets[1]);
  EXPECT_EQ(W().Count<Follower>(), 3);
}

TEST_F(FightTest, PetKindsTakeTheirValues) {
  Player& p = Fighter();
  Follower* bee = FollowerSpawn(0, 0, p, "petBee");
  EXPECT_TRUE(bee->flying);
  EXPECT_GE(bee->hSpeedMax, 5);
  // The speed is drawn from a range; the tiny allowance is for floating-point rounding at its
  // upper end.
  EXPECT_LE(bee->hSpeedMax, 5.25 + 1e-9);
  EXPECT_EQ(bee->attackDist, 500);
  EXPECT_EQ(bee->bodyWiggleMax, -5);
  EXPECT_EQ(bee->sprite, engine::gfx::SpriteFind("sprite_follower_bee"));
  EXPECT_FALSE(bee->isEnemy);
  EXPECT_TRUE(bee->isFollower);
  EXPECT_EQ(bee->followObject.Get(), &p);
  Follower* penguin = FollowerSpawn(0, 0, p, "petPenguin");
  EXPECT_FALSE(penguin->flying);
  EXPECT_GE(penguin->hSpeedMax, 4);
  EXPECT_LE(penguin->hSpeedMax, 4.75 + 1e-9);
  EXPECT_EQ(penguin->weight, 1.5);
  EXPECT_EQ(penguin->heightFix, 40);
  auto* wing = dynamic_cast<Weapon*>(penguin->weapon.Get());
  ASSERT_NE(wing, nullptr);
  // The penguin's wing is the weaponChickenHead weapon with another sprite and no hit box.
  EXPECT_EQ(wing->ID[0], "weaponChickenHead");
  EXPECT_FALSE(wing->hasHitbox);
  EXPECT_EQ(wing->alarm[0], -1);
  EXPECT_EQ(wing->sprites[1], engine::gfx::SpriteFind("sprite_penguin_wing"));
  // The value and the scaleDmg flag checked below are set in the pet's first step, not by the
  // spawn.
  Steps(1);  // the pet's own first-frame set-up
  EXPECT_EQ(bee->value, 5);
  EXPECT_FALSE(bee->scaleDmg);
}

// A weapon lives in one hand: equipping another, or a pet sent away, leaves no weapon behind.
TEST_F(FightTest, AWeaponIsHeldByOneCharacterAndGoesWithIt) {
  Player& p = Fighter();
  Follower* first = FollowerSpawn(0, 0, p, "petPenguin");
  auto* wing = dynamic_cast<Weapon*>(first->weapon.Get());
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->owner.Get(), first);
  Weapon* other = WeaponEquip(*first, "weaponSword");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(first->weapon.Get(), other);
  EXPECT_EQ(other->owner.Get(), first);
  EXPECT_EQ(other->ID[0], "weaponSword");
  Steps(1);
  EXPECT_EQ(W().Count<Weapon>(), 1) << "the wing it held is gone";
  // A Ref and not the plain pointer, because this pet will be gone when it is checked, and the Ref
  // then reads null.
  const engine::Ref<Follower> firstRef(first);
  // Three more make four pets, one over the limit, so the oldest leaves and takes its sword along:
  // three pets, three weapons.
  for (int i = 0; i < 3; ++i) FollowerSpawn(0, 0, p, "petPenguin");
  Steps(1);
  EXPECT_EQ(firstRef.Get(), nullptr) << "sent away";
  EXPECT_EQ(W().Count<Weapon>(), 3) << "one wing for each pet that stays";
  W().Each<Weapon>([&](Weapon& w) {
    auto* holder = dynamic_cast<Follower*>(w.owner.Get());
    ASSERT_NE(holder, nullptr);
    // The link has to hold both ways: the weapon names its owner and that owner holds this very
    // weapon.
    EXPECT_EQ(holder->weapon.Get(), &w);
  });
}

TEST_F(FightTest, APetKeepsItsPlaceAndShootsOncePerSecondWhenThereIsAnEnemy) {
  Player& p = Fighter(1000, 1000);
  p.movementDir = 0;  // going right: the place is to the left
  Follower* bee = FollowerSpawn(1000, 1000, p, "petBee");
  bee->isGameRunning = true;
  // Removes the spread in distance, so the place is exactly 1000 - 200 = 800. The next line fixes
  // the speed, which is otherwise drawn at random.
  bee->info.distOff = 0;
  bee->hSpeedMax = 5;
  // No enemy: it only flies toward its place, 200 px behind.
  for (int i = 0; i < 30; ++i) bee->OnEndStep();
  // At 5 pixels a step the 30 steps cover at most 150 of the 200, so the bee is still under way
  // and facing left here.
  EXPECT_EQ(bee->shots, 0);
  EXPECT_FALSE(bee->kb);
  EXPECT_LT(bee->basex, 1000);
  EXPECT_NEAR(bee->basey, 1000, 1e-6);
  EXPECT_EQ(bee->bdir, -1);
  // At its place it stands still.
  bee->basex = 800.5;
  // Half a pixel off counts as arrived: the bee stops and is not moved onto 800 exactly.
  bee->OnEndStep();
  EXPECT_EQ(bee->hSpeed, 0);
  EXPECT_EQ(bee->basex, 800.5);

  Target& enemy = Mark(W(), 1400, 1000);
  enemy.inView = true;
  while (bee->stateTime % 60 != 0) bee->OnEndStep();
  // The loop above stops with stateTime on a multiple of 60, and the next step is the one that
  // fires. Counting just before it ties the new projectile to that step.
  const int projectiles = W().Count<Projectile>();
  bee->OnEndStep();
  EXPECT_EQ(bee->shots, 1);
  EXPECT_EQ(bee->target.Get(), &enemy);
  ASSERT_EQ(W().Count<Projectile>(), projectiles + 1);
  const Projectile* shot = nullptr;
  W().Each<Projectile>([&](Projectile& pr) {
    if (pr.owner.Get() == bee) shot = &pr;
  });
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->ID, "projectileBullet");
  EXPECT_EQ(shot->fixedDamage, 2);
  EXPECT_EQ(shot->distance, 500);
  // The recoil pushes it back; while knocked back it does not head for its place.
  EXPECT_TRUE(bee->kb);
  const double h = bee->hSpeed;
  bee->OnEndStep();
  // The recoil speed is unchanged after another step; steering would have replaced it.
  EXPECT_EQ(bee->hSpeed, h);
  EXPECT_EQ(bee->shots, 1);
}

TEST_F(FightTest, APetDoesNothingWhileTheGameStands) {
  Player& p = Fighter(1000, 1000);
  Follower* bee = FollowerSpawn(500, 1000, p, "petBee");
  bee->isGameRunning = false;
  bee->OnEndStep();
  EXPECT_EQ(bee->stateTime, 0);
  bee->isGameRunning = true;
  // A step taken in this state falls back to state 0 and sets a delay of 60.
  bee->state = 5;
  bee->OnEndStep();
  EXPECT_EQ(bee->state, 0);
  EXPECT_EQ(bee->mDelay, 60);
}

}  // namespace
