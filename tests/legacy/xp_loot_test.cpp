// The fighting code's XP chain and loot through the real game: XP thresholds and the XP bar's
// fill, XP gains and level-ups, the floating texts, supply boxes, drops and coin props, and the
// ribbon trails' band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "characters/trails.h"
#include "progress/level_control.h"
#include "progress/xp.h"
#include "frame/game.h"
#include "frame/stats.h"
#include "legacy/drops.h"
#include "kitchen/shadows.h"
#include "legacy/level_objects.h"
#include "legacy/loot.h"
#include "legacy/weapon.h"
#include "legacy/xp_chain.h"
#include "tests/frame/game_fixture.h"
#include "ui/pop_banner.h"
#include "ui/pop_helpers.h"
#include "frame/pop_text.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace {

// Boots the real game, so the world already holds a chef and other objects. Tests therefore filter
// by owner or compare counts before and after.
class XpLoot : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
  }
  // Adds a further player next to the game's own. basex and basey are set along with the position
  // because the tests place loot relative to them.
  Player& Chef(double x = 500, double y = 500) {
    auto* p = W().Create<Player>(x, y);
    p->basex = x;
    p->basey = y;
    return *p;
  }
  template <class T>
  int Count() {
    int n = 0;
    W().Each<T>([&](T&) { ++n; });
    return n;
  }
};

TEST_F(XpLoot, ThresholdsAndLevelsFromXp) {
  const struct {
    int level;
    double xp;
  } thresholds[] = {{0, 0}, {1, 50}, {2, 152}, {29, 10935}};
  // The thresholds are total XP from zero, not the cost of one level; 29 is the top level.
  for (const auto& c : thresholds) EXPECT_EQ(XpForLevel(c.level), c.xp) << c.level;
  // Progress is the level plus the share of the way to the next: 49 / 50 = 0.98, and 101 gives 1 +
  // (101 - 50) / (152 - 50) = 1.5. At the top it is fixed at 30, however much XP there is.
  const struct {
    double xp;
    int level;
    double progress;
  } levels[] = {{0, 0, 0},     {49, 0, 0.98},     {50, 1, 1},
                {101, 1, 1.5}, {10935, 29, 30},   {1e6, 29, 30}};
  for (const auto& c : levels) {
    EXPECT_EQ(XpLevelFromXp(c.xp), c.level) << c.xp;
    EXPECT_NEAR(XpLevelProgress(c.xp), c.progress, 1e-9) << c.xp;
  }
}

TEST_F(XpLoot, TheXpBarFillsWithinTheLevelAndPaysEachLevelItCompletes) {
  // lvlEnd is the level being filled, one above the level reached, so the title shows lvlEnd - 1.
  // stepEnd is the fill in percent: 101 XP is halfway from 50 to 152, hence 50.
  const struct {
    double a, b;
    int lvl, lvlEnd;
    double step, stepEnd;
    int levelsPaid;
    const char* title;  // when the fill has stopped
  } cases[] = {
      {0, 0, 1, 1, 0, 0, 0, "XP LEVEL 0"},          // below 50: stops at once, empty
      {0, 101, 1, 2, 0, 50, 1, "XP LEVEL 1"},       // level 1 done, halfway through level 2
      {76, 101, 2, 2, 50, 50, 0, "XP LEVEL 1"},     // a is b's level: a quarter to half
      {101, 152, 2, 3, 50, 0, 1, "XP LEVEL 2"},     // reaching a level exactly still pays it
      {10000, 20000, 28, 30, 0, 100, 2, "XP LEVEL 29"},  // the top level ends full
  };
  for (const auto& c : cases) {
    auto* bar = W().Create<WidgetXpBar>(0, 0);
    bar->a = c.a;
    bar->b = c.b;
    // Works out the end level and end fill from a and b, so both must be set before it.
    bar->OnUser(0);
    EXPECT_EQ(bar->lvlEnd, c.lvlEnd) << c.a << " to " << c.b;
    EXPECT_NEAR(bar->stepEnd, c.stepEnd, 1) << c.a << " to " << c.b;
    // The run's coins carry over from case to case, so the payment is measured as a difference.
    const double coins = StatRun("coins");
    for (int i = 0; i < 600; ++i) W().Step();
    EXPECT_EQ(bar->lvl, c.lvlEnd) << c.a << " to " << c.b;
    EXPECT_NEAR(bar->step, c.stepEnd, 1) << c.a << " to " << c.b;
    EXPECT_EQ(bar->spd, 0);
    // Every completed level pays 10 coins: from 0 to 101 only level 1 is completed, which pays 10,
    // while 76 to 101 completes none.
    EXPECT_EQ(StatRun("coins") - coins, 10 * c.levelsPaid) << c.a << " to " << c.b;
    EXPECT_EQ(bar->title, c.title);
    W().Destroy(bar);
  }
}

TEST_F(XpLoot, XpGainsLevelUpOncePerGainAndStopAtTheTop) {
  Player& p = Chef();
  LevelControl* lc = GetLevelControl();
  ASSERT_NE(lc, nullptr);
  // With upgrades off a gain returns false and not even the statistics change.
  G().upgradesEnabled = false;
  EXPECT_EQ(StatXpAdd(p, 10), std::optional<bool>(false)) << "XP switched off";
  EXPECT_EQ(StatRun("xp"), 0);

  G().upgradesEnabled = true;
  const int points = lc->points;
  // An empty result marks an ordinary gain; false means that XP is off or the top level is
  // reached.
  EXPECT_EQ(StatXpAdd(p, 5), std::nullopt);
  EXPECT_EQ(lc->points, points + 1) << "a first gain, however small, levels up";
  EXPECT_EQ(p.xpLevel, 0);
  EXPECT_EQ(p.xpNextLevel, 50);
  EXPECT_EQ(StatRun("xp"), 5) << "the gain counted once";
  EXPECT_EQ(StatTotal("xp").value_or(0), 5);
  EXPECT_EQ(Count<PopBanner>(), 1) << "the LEVEL UP! banner";

  StatXpAdd(p, 10);
  EXPECT_EQ(lc->points, points + 1) << "no level-up below 50";
  // 5 + 10 + 200 = 215 lies past the 152 of level 2. The gain crosses two thresholds but gives a
  // single point.
  StatXpAdd(p, 200);  // 215: past level 2 at once
  EXPECT_EQ(p.xpLevel, 2);
  EXPECT_EQ(p.xpNextLevel, XpForLevel(3));
  EXPECT_EQ(lc->points, points + 2) << "one point for the jump";
  EXPECT_EQ(Count<PopBanner>(), 1) << "no second banner while one shows";

  EXPECT_EQ(StatXpAdd(p, 20000), std::optional<bool>(false)) << "the top level";
  EXPECT_TRUE(p.xpMaxedOut);
  const int level = p.xpLevel;
  EXPECT_EQ(StatXpAdd(p, 100), std::optional<bool>(false));
  EXPECT_EQ(p.xpLevel, level);
  // The whole sum counts, including gains at the top: 215 + 20000 + 100 = 20315.
  EXPECT_EQ(StatRun("xp"), 20315) << "stats still count";
}

TEST_F(XpLoot, TheLevelUpBurstFiresAQuietRingWhereOtherShotsLaunchWithAPuffAndAWhoosh) {
  PlayerFighter& chef = *W().Create<PlayerFighter>(500, 500);
  chef.ground = 520;
  const int psFront = ParticleSystemId("psFront");
  // Steps one shot directly and returns the particles it added and whether it whooshed. The sounds
  // are cleared first and the particles taken as a difference, so that only this step is measured.
  auto launch = [&](Projectile& shot) {
    C().sounds.clear();
    const int particles = engine::gfx::ParticleCount(psFront);
    shot.OnStep();
    bool whoosh = false;
    for (const Sfx& s : C().sounds) whoosh |= s.sound == "snd_whoosh";
    return std::make_pair(engine::gfx::ParticleCount(psFront) - particles, whoosh);
  };

  Projectile* plain = SpawnProjectile("projectileBullet", &chef, 0, 0, 100, 0);
  const auto [puff, whoosh] = launch(*plain);
  EXPECT_EQ(puff, 3);
  EXPECT_TRUE(whoosh);
  EXPECT_EQ(launch(*plain), std::make_pair(0, false)) << "only the first step launches";
  // It has the same owner as the ring, so left alive it would be counted as a 21st shot.
  W().Destroy(plain);

  PlayerLevelUpBoost();
  EXPECT_GE(chef.levelUp, 180);
  int blasts = 0;
  W().Each<Blast>([&](Blast& b) {
    // Counts only blasts of damage 5 that spare this chef and lie at its ground, which leaves out
    // a blast made for the other chef.
    blasts += b.damage == 5 && b.ignoreObject.Get() == &chef && b.y == chef.ground ? 1 : 0;
  });
  EXPECT_EQ(blasts, 1);
  std::vector<Projectile*> ring;
  W().Each<Projectile>([&](Projectile& p) {
    if (p.owner.Get() == &chef) ring.push_back(&p);  // the restaurant's own chef has a ring too
  });
  ASSERT_EQ(ring.size(), 20u);
  // Relies on the shots being visited in the order of their angles. Twenty shots 18 degrees apart
  // close the circle, the last at 342.
  for (std::size_t k = 0; k < ring.size(); ++k) {
    Projectile& p = *ring[k];
    EXPECT_DOUBLE_EQ(p.direction, 18.0 * static_cast<double>(k));
    EXPECT_EQ(p.ID, "projectileBullet");
    EXPECT_EQ(p.distance, 600);
    EXPECT_EQ(p.fixedDamage, 5);
    EXPECT_EQ(launch(p), std::make_pair(0, false)) << "shot " << k;
  }
}

TEST_F(XpLoot, ProjectilesFlyTheirDistanceFallToTheirGroundAndAreGoneFarOutOfTheRoom) {
  const double right = W().RoomWidth();
  // aliveAt is a step at which the shot must still exist and goneBy one at which it must be gone;
  // 0 switches that check off, since steps count from 1. The bolt covers 12 * 10 = 120 px, so it
  // lives at step 9 and is gone at step 10.
  const struct {
    const char* what;
    double x, direction, speed, distance, pgrav;
    bool groundDestroy;
    int aliveAt, goneBy;  // steps
  } cases[] = {
      {"a bolt over its distance", 1000, 0, 12, 120, 0, false, 9, 10},
      {"a lob that lands", 1000, 90, 6, 0, 0.3, true, 35, 45},
      {"a lob that may fall on", 1000, 90, 6, 0, 0.3, false, 120, 0},
      {"a shot far out of the room", right + 1000, 0, 30, 0, 0, false, 0, 2},
  };
  for (const auto& c : cases) {
    auto* p = W().Create<Projectile>(c.x, 1000);
    p->direction = c.direction;
    p->speed = c.speed;
    p->distance = c.distance;
    p->pgrav = c.pgrav;
    p->grounddestroy = c.groundDestroy;
    p->ground = 1000;
    // The world may remove the projectile during a step. The reference then yields null, where the
    // plain pointer could no longer be used.
    engine::Ref<Projectile> ref(p);
    // y grows downward, so the highest point of the flight is the smallest y.
    double top = 1000;
    for (int step = 1; step <= std::max(c.aliveAt, c.goneBy); ++step) {
      W().Step();
      if (Projectile* q = ref.Get()) top = std::min(top, q->y);
      if (step == c.aliveAt) {
        EXPECT_NE(ref.Get(), nullptr) << c.what << " at " << step;
      }
      if (step == c.goneBy) {
        EXPECT_EQ(ref.Get(), nullptr) << c.what << " by " << step;
      }
    }
    if (c.pgrav > 0) {
      // Speed 6 losing 0.3 a step reaches about 6 * 6 / (2 * 0.3) = 60 px. The way up takes some
      // 20 steps and the way back as many, which is why the landing lob is gone between steps 35
      // and 45.
      EXPECT_NEAR(top, 1000 - 60, 6) << c.what << ": rises 6 + 5.7 + ... px";
    }
    // The lob without grounddestroy outlives its case and is removed here.
    if (Projectile* q = ref.Get()) W().Destroy(q);
  }
  // The speed of 12 and the sprite come from the projectile's ID, and a null owner is accepted.
  Projectile* bolt = SpawnProjectile("projectileBullet", nullptr, 0, 0, 100, 0);
  EXPECT_EQ(bolt->speed, 12);
  EXPECT_EQ(bolt->sprite, engine::gfx::SpriteFind("sprite_projectile_bullet"));
}

TEST_F(XpLoot, TheXpBarShowsTheItemOfTheNextLevelAndUnlocksItOnTheWay) {
  // Two items locked at XP level 2 (the first in table order wins) and one at level 3 that
  // names its stat the older way; a lock of another stat at level 3 is passed over.
  auto locked = [](const char* id, Json lock) {
    Json* item = ItemCreate(id, "sprite_head_head_monster", 0, "head", "", 100);
    EXPECT_NE(item, nullptr) << id;
    ItemSetIcon(*item, "sprite_item_icons", 7);
    (*item)["itemLock"] = std::move(lock);
  };
  locked("xpHatA", LockToJson(ItemCreateUnlockCondition("statXpLevel", 2)));
  locked("xpHatB", LockToJson(ItemCreateUnlockCondition("statXpLevel", 2)));
  locked("coinHat", LockToJson(ItemCreateUnlockCondition("coinsCollected", 3)));
  // This lock is written as a plain record of stat and value instead of through the condition
  // helper, and the search has to find it as well.
  locked("xpHatC", {{"stat", "statXpLevel"}, {"value", 3}});
  // A lock that is only a text has no stat or value to read; the search must pass over it without
  // failing.
  locked("oddHat", "statXpLevel");
  const struct {
    int level;
    const char* id;  // "" for none
  } finds[] = {{2, "xpHatA"}, {3, "xpHatC"}, {1, ""}, {4, ""}};
  for (const auto& c : finds) {
    const Json* item = ItemFindByXpLevel(c.level);
    EXPECT_EQ(item ? engine::JsonString(*item, "itemId") : "", c.id) << c.level;
  }

  auto* bar = W().Create<WidgetXpBar>(0, 0);
  WidgetSetUnlockItem(*bar, 2);
  EXPECT_TRUE(bar->hasUnlock && bar->unlockSwitch);
  EXPECT_EQ(bar->unlockId, "xpHatA");
  EXPECT_EQ(bar->nextUnlockSprite, engine::gfx::SpriteFind("sprite_item_icons"));
  EXPECT_EQ(bar->nextUnlockIndex, 7);
  // No item is locked at level 5, so the fields of the earlier find must all be cleared and not
  // linger.
  WidgetSetUnlockItem(*bar, 5);
  EXPECT_FALSE(bar->hasUnlock);
  EXPECT_EQ(bar->unlockId, "");
  EXPECT_EQ(bar->nextUnlockSprite, engine::gfx::kNoSprite);
  EXPECT_EQ(bar->nextUnlockIndex, -1);

  // From level 1 to past level 3: completing level 2 unlocks its item, then level 3's.
  WidgetSetUnlockItem(*bar, 2);
  // 50 is exactly the threshold of level 1, so the fill starts at the beginning of level 2.
  bar->a = 50;
  bar->b = 400;
  bar->OnUser(0);
  bool swapped = false;
  for (int i = 0; i < 600; ++i) {
    W().Step();
    // Remembered across frames, because a later level replaces the icon again. The index is
    // checked too, as two empty sprites would also compare equal.
    swapped |= bar->unlockSprite == bar->nextUnlockSprite && bar->unlockIndex == 7;
  }
  EXPECT_TRUE(swapped) << "the icon swapped in";
  EXPECT_TRUE(ItemIsUnlockedById("xpHatA"));
  EXPECT_TRUE(ItemIsUnlockedById("xpHatC"));
  // It shares level 2 with xpHatA, but only the item found first is unlocked by the bar.
  EXPECT_FALSE(ItemIsUnlockedById("xpHatB"));
  EXPECT_EQ(bar->lvl, bar->lvlEnd);
  EXPECT_FALSE(bar->hasUnlock) << "level 4 unlocks nothing";
}

TEST_F(XpLoot, FloatingTextsOfTheFightingCode) {
  Player& p = Chef();
  p.isPlayer = true;
  EXPECT_EQ(PopDamage(p, 0.4), nullptr) << "rounds to 0";
  auto* seven = static_cast<PopDmgText*>(PopDamage(p, 7));
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->txt, "7");
  EXPECT_NEAR(seven->scaleMax, 0.7, 1e-9);
  // Taken after the first text, so the critical hit alone accounts for two more: its number and a
  // separate text.
  const int before = Count<PopDmgText>();
  auto* crit = static_cast<PopDmgText*>(PopDamage(p, 3, true));
  EXPECT_NEAR(crit->scaleMax, 0.8, 1e-9);
  EXPECT_EQ(Count<PopDmgText>(), before + 2) << "the critical text too";
  G().showDamage = false;
  EXPECT_EQ(PopDamage(p, 9), nullptr);
  // The setting is switched back on for the texts that follow.
  G().showDamage = true;

  const int texts = Count<PopDmgText>();
  PopBlocked(p, 1);
  EXPECT_EQ(Count<PopDmgText>(), texts) << "a block of 1 or less shows nothing";
  PopBlocked(p, 4);
  PopDodge(p);
  PopHeal(p, 12);
  PopLevelUp(p);
  PopDmgText* free = PopText(10, 20, "hi", 0x123456);
  // One text each for the block of 4, the dodge, the heal, the level-up and the free text.
  EXPECT_EQ(Count<PopDmgText>(), texts + 5);
  EXPECT_EQ(free->strokeColor, 0x123456u);
  // Each flag is collected over all texts, so the order in which they are visited does not matter.
  bool dodged = false, healed = false, levelled = false;
  W().Each<PopDmgText>([&](PopDmgText& t) {
    dodged |= t.txt == "DODGED!" && t.scaleMax == 1.2;
    healed |= t.txt == "+12";
    levelled |= t.txt == "Level Up!" && t.mDelay == 60;
  });
  EXPECT_TRUE(dodged && healed && levelled);
}

TEST_F(XpLoot, SupplyBoxesFallLandAndGrantTheirReward) {
  Player& p = Chef();
  p.hp = 50;
  p.hpMax = 95;
  // hp is the value after the case, and the same player goes through all four: coins leave it at
  // 50, health raises it to 60, and the last two leave it there. The order of the rows therefore
  // matters.
  const struct {
    const char* kind;
    double coinsMin, coinsMax, hp;
  } cases[] = {
      {"coins", 5, 15, 50}, {"health", 0, 0, 60}, {"magnet", 0, 0, 60}, {"mystery", 0, 0, 60}};
  for (const auto& c : cases) {
    auto* box = W().Create<Box>(p.x, p.y);
    box->ID = c.kind;
    W().Step();
    EXPECT_FALSE(box->ready) << c.kind << ": still falling";
    for (int i = 0; i < 60 && !box->ready; ++i) W().Step();
    ASSERT_TRUE(box->ready) << c.kind;
    EXPECT_EQ(box->y, box->basey);
    // Taken after the landing and just before the pickup, so that only the box's reward is
    // measured.
    const double coins = StatRun("coins"), crates = StatRun("crates");
    PlayerPickupBox(p, *box);
    // An opened box stays in the world for a moment, hidden and inactive, until it has shrunk
    // away.
    EXPECT_TRUE(box->hide && box->picked && !box->active);
    EXPECT_GE(StatRun("coins") - coins, c.coinsMin) << c.kind;
    EXPECT_LE(StatRun("coins") - coins, c.coinsMax) << c.kind;
    EXPECT_EQ(p.hp, c.hp) << c.kind;
    EXPECT_EQ(StatRun("crates"), crates + 1) << c.kind << " counts";
    for (int i = 0; i < 20; ++i) W().Step();
    EXPECT_EQ(Count<Box>(), 0) << c.kind << ": shrunk away";
  }
}

TEST_F(XpLoot, AGrenadeBoxThrowsARingOfSixWideningLobsUnlessThePlayerIsDown) {
  for (const bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "a fallen player" : "a standing player");
    Player& p = Chef();
    p.dead = dead;
    // Set by hand because the lobs take their landing height from the player's ground.
    p.ground = p.basey + p.bodyHeight;
    auto* box = W().Create<Box>(p.x, p.y);
    box->ID = "nades";
    const double crates = StatRun("crates");
    PlayerPickupBox(p, *box);
    // The crate counts even when the player is down; only the grenades are held back.
    EXPECT_EQ(StatRun("crates"), crates + 1);
    std::vector<const Projectile*> nades;
    W().Each<Projectile>([&](Projectile& n) {
      if (n.owner.Get() == &p) nades.push_back(&n);
    });
    // Asserted before the loop, which reads the first grenade. For a fallen player the list is
    // empty and the loop does nothing.
    ASSERT_EQ(nades.size(), dead ? 0u : 6u);
    for (std::size_t k = 0; k < nades.size(); ++k) {
      const Projectile& n = *nades[k];
      EXPECT_EQ(n.ID, "projectileThrowable");
      EXPECT_EQ(n.direction, 60.0 * static_cast<double>(k)) << k;
      // Each lob goes 5 px farther than the one before, so the sixth flies 25 px beyond the first.
      EXPECT_EQ(n.distance - nades[0]->distance, 5.0 * static_cast<double>(k)) << k;
      EXPECT_TRUE(n.grounddestroy && n.pgrav > 0) << "lobbed, to land on the player's ground";
      EXPECT_EQ(n.ground, p.ground);
      EXPECT_NE(n.sprite, engine::gfx::kNoSprite);
    }
    // Every lob comes down or flies out within a few seconds.
    for (int i = 0; i < 240; ++i) W().Step();
    EXPECT_EQ(Count<Projectile>(), 0);
    // Removed so that the next pass starts without this player.
    W().Destroy(&p);
    W().Step();
  }
}

// The crates upgrade is not among this game's upgrades: only a character's own bonus chance
// makes a defeated enemy leave a box.
TEST_F(XpLoot, ADefeatedEnemyLeavesABoxOnlyByItsOwnBonusChance) {
  Player& p = Chef(1000, 1000);
  LevelControl* lc = GetLevelControl();
  ASSERT_NE(lc, nullptr);
  lc->waveInfo.index = 1;
  // The chance is in percent: 0 must never leave a box and 100 nearly always does.
  for (const double bonus : {0.0, 100.0}) {
    SCOPED_TRACE(bonus);
    int boxes = 0;
    for (int i = 0; i < 20; ++i) {
      auto* e = W().Create<Character>(p.x + 50, p.y);
      e->boxBonusChance = bonus;
      e->boxDropId = "coins";
      DropOnDeath(*e);
      W().Destroy(e);
      // Boxes are removed in the same round, so none is counted twice or takes up a landing spot
      // in the next round.
      W().Each<Box>([&](Box& b) {
        ++boxes;
        W().Destroy(&b);
      });
      W().Step();
    }
    // A sure chance can still find its landing spot taken now and then.
    if (bonus > 0) {
      // Out of 20 enemies, up to five may find no free spot.
      EXPECT_GE(boxes, 15);
    } else {
      EXPECT_EQ(boxes, 0);
    }
  }
}

TEST_F(XpLoot, TheChefsReachOpensOnlyLandedBoxesAndTakesReadyDrops) {
  Player& p = Chef();
  auto* near = W().Create<Box>(p.basex + 100, p.basey);  // within 150
  auto* far = W().Create<Box>(p.basex + 180, p.basey);   // beyond 150
  // Farther away than the second box and yet taken in the end: drops are reached from a greater
  // distance than boxes.
  auto* drop = W().Create<Drop>(p.basex + 190, p.basey);
  near->ID = far->ID = "mystery";
  // The first scan comes before any step, so distance alone must not be enough to take the near
  // box or the drop.
  PlayerLootScan(p);
  EXPECT_FALSE(near->picked) << "still falling";
  EXPECT_FALSE(drop->picked) << "not ready yet";
  for (int i = 0; i < 60; ++i) W().Step();
  ASSERT_TRUE(near->ready && far->ready && drop->ready);
  PlayerLootScan(p);
  EXPECT_TRUE(near->picked);
  EXPECT_FALSE(far->picked);
  EXPECT_TRUE(drop->picked);
}

TEST_F(XpLoot, DropRecordsAreMagnetedAndCreditedToTheirPicker) {
  Player& p = Chef();
  Shadows* s = GetShadows();
  ASSERT_NE(s, nullptr);
  // Drop records are entries in this shared list, not objects in the world; emptying it leaves
  // just the two added here.
  s->drops.clear();
  s->drops.push_back(DropStruct("coin", 3000, 3000, 4));
  // XP is only counted while upgrades are on, so the xp record would otherwise add nothing.
  G().upgradesEnabled = true;
  s->drops.push_back(DropStruct("xp", -3000, 3000, 7));
  // The magnet only marks the records as picked and hidden, whatever their distance. The coins and
  // XP are credited by DropWasPicked below.
  PlayerMagnetDrops(p);
  for (const DropRecord& d : s->drops) EXPECT_TRUE(d.picked && d.hide) << "near or far";
  const double coins = StatRun("coins");
  for (DropRecord& d : s->drops) DropWasPicked(d);
  EXPECT_EQ(StatRun("coins") - coins, 4);
  EXPECT_EQ(StatRun("xp"), 7);
  EXPECT_DOUBLE_EQ(DropPopCoinsCount(3, 0), 3);
  // The second value acts as a bonus in percent: 3 * 1.5 = 4.5, which becomes 5.
  EXPECT_DOUBLE_EQ(DropPopCoinsCount(3, 50), 5);
}

TEST_F(XpLoot, DropsTimeOutOrFlyToTheirPickerAndCoinPropsBounceOut) {
  Player& p = Chef();
  auto* lying = W().Create<Drop>(100, 100);
  auto* taken = W().Create<Drop>(200, 100);
  W().Step();
  EXPECT_FALSE(lying->ready);
  for (int i = 0; i < 6; ++i) W().Step();
  EXPECT_TRUE(lying->ready);
  // The timeout has been running during the steps above, so the lower limit of 900 is eased by 8.
  EXPECT_GE(lying->timeout, 900 - 8);
  EXPECT_LE(lying->timeout, 1050);
  PlayerPickUpDrop(p, *taken);
  const double before = std::hypot(taken->x - p.x, taken->y - p.y);
  W().Step();
  EXPECT_LT(std::hypot(taken->x - p.x, taken->y - p.y), before) << "flies to the picker";
  // Cuts the wait short; within the next 20 steps this drop expires and the other one reaches the
  // player.
  lying->timeout = 1;
  for (int i = 0; i < 20; ++i) W().Step();
  EXPECT_EQ(Count<Drop>(), 0);

  auto* coin = W().Create<Coin>(0, 0);
  coin->ground = 50;
  coin->speed = 12;
  coin->direction = 80;
  int bounces = 0;
  // The count is checked before the coin is read, since the pointer is no use once the coin is
  // gone. bounces thus holds the value from before the last step.
  for (int i = 0; i < 600 && Count<Coin>() > 0; ++i) {
    bounces = coin->bounces;
    W().Step();
  }
  EXPECT_EQ(Count<Coin>(), 0);
  EXPECT_LE(bounces, 3) << "gone by its third bounce";
}

TEST_F(XpLoot, ARibbonTrailTapersAndFadesAlongItsHistory) {
  // The width narrows along the trail: for row 0 of 4, 30 * (1 - 1 / 4) = 22.5, and the last row
  // ends at 0. With slim 0 it stays at half of 60. Alpha is 2 * (1 - i / n), so row 3 has 0.5.
  const struct {
    int i, n;
    double slim, half, alpha;
  } cases[] = {{0, 4, 1, 22.5, 2}, {3, 4, 1, 0, 0.5}, {3, 4, 0, 30, 0.5}, {1, 4, 1, 15, 1.5}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TrailHalfWidth(c.i, c.n, 60, c.slim), c.half);
    EXPECT_DOUBLE_EQ(TrailAlpha(c.i, c.n, 1), c.alpha);
  }
  // The drawing checks read recorded draw calls, so recording must be on here and is switched off
  // again at the end.
  engine::gfx::TraceEnable(true);
  TrailState t;
  int strips = 0;
  for (int frame = 0; frame < 8; ++frame) {
    // Emptied each frame, or the strips of earlier frames would be added again. Eight frames less
    // the first two, at one strip each, make 6.
    engine::gfx::TraceClear();
    draw_trail(t, 10.0 * frame, 0, 4, 60, engine::gfx::kWhite, engine::gfx::kNoSprite, 1, 1,
               false);
    for (const auto& e : engine::gfx::Trace()) strips += e.kind == "strip" ? 1 : 0;
    if (frame < 2) {
      EXPECT_EQ(strips, 0) << "nothing in the first two frames";
    }
  }
  EXPECT_EQ(strips, 6);
  EXPECT_EQ(t.ArrayTrail.size(), 5u) << "Length + 1 rows";
  // Standing still keeps the last band direction.
  TrailState still;
  // The trail moves from 0 to 10 and then stands still for two frames. A direction taken from two
  // equal points would lose the 180 of the real movement.
  for (int frame = 0; frame < 4; ++frame)
    draw_trail(still, frame < 2 ? 10.0 * frame : 10, 0, 4, 60, engine::gfx::kWhite,
               engine::gfx::kNoSprite, 1, 1, false);
  EXPECT_DOUBLE_EQ(still.lastDir, 180);
  // Frozen: drawn from the stored points, the history keeps still.
  const auto rows = t.ArrayTrail;
  // The last argument freezes the trail. A position as far off as 999 would show up in the stored
  // rows if it were taken in.
  draw_trail(t, 999, 0, 4, 60, engine::gfx::kWhite, engine::gfx::kNoSprite, 1, 1, true);
  EXPECT_EQ(t.ArrayTrail[1], rows[1]);
  TrailState grid;
  trail_init(grid);
  // A single call stores a single point, and a band needs at least two to span.
  trail_calculate(grid, 5, 5, 4);
  engine::gfx::TraceClear();
  draw_trail_ext(grid, 60, engine::gfx::kWhite, engine::gfx::kNoSprite, 1, 1);
  EXPECT_TRUE(engine::gfx::Trace().empty()) << "one column draws nothing";
  engine::gfx::TraceEnable(false);
}

TEST_F(XpLoot, FeaturesLockNothingAndTheImageChooserCopiesOnlyImages) {
  EXPECT_FALSE(FeatureIsLocked("anything"));
  EXPECT_EQ(FeatureById("x"), nullptr);
  ImageChooserSet(nullptr);
  EXPECT_FALSE(ImageCopyToPath("/tmp/none.png")) << "no chooser on the desktop";
  // The chosen file exists, so the refusal comes from its content and not from a missing path.
  ImageChooserSet([](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>(FD_SOURCE_DIR "/CMakeLists.txt");
  });
  EXPECT_FALSE(ImageCopyToPath(::testing::TempDir() + "fd_copy.png")) << "not an image";
  // The chooser is global, so it is cleared for the tests that run after this one.
  ImageChooserSet(nullptr);
}

}  // namespace
