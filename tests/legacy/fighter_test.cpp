// The side-view step of a fighter: easing, stamina, knock-back sliding, homing turns, landing,
// bounds; the enemy's state choice and its reaction to an attack; stopping and set-up helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "legacy/damage.h"
#include "legacy/fighter.h"
#include "legacy/weapon.h"
#include "tests/legacy/fight_fixture.h"
#include "wardrobe/items.h"

namespace {

using fdtest::FightTest;

// The tests set a few fields on a character in the headless world, call CharStep or one of its
// helpers, and read the result back from the same fields. The world from W() and the camera cam_
// are shared by the characters of a test, so camera values left by one table row are still there
// for the next. Tables that make a character inside the loop start each row from fresh fields.
// Order matters within a row: speeds, facing, targets and weapons have to be in place before the
// call that reads them.
TEST_F(FightTest, StaminaAndSpeedEaseTowardTheirLimits) {
  struct Case {
    double stamina, staminaAfter;
    double hSpeed, thSpeed, hSpeedAfter;
  };
  // Both values move by 0.1 a step but end differently. Stamina 99.95 stays put, since a full step
  // would pass 100, while speed 1.95 goes straight to its target of 2. Speed also eases downward,
  // 3 to 2.9, and the last row closes a gap of only 0.05 at once, from -1 to -1.05.
  for (const Case& c : {Case{100, 100, 0, 2, 0.1}, Case{99, 99.1, 1.95, 2, 2},
                        Case{99.95, 99.95, 3, 2, 2.9}, Case{50, 50.1, -1, -1.05, -1.05}}) {
    Character& ch = MakeChar();
    ch.onGround = true;
    ch.stamina = c.stamina;
    ch.hSpeed = c.hSpeed;
    ch.thSpeed = c.thSpeed;
    CharStep(ch);
    EXPECT_NEAR(ch.stamina, c.staminaAfter, 1e-9) << c.stamina;
    EXPECT_NEAR(ch.hSpeed, c.hSpeedAfter, 1e-9) << c.hSpeed;
  }
}

TEST_F(FightTest, AFrozenCharacterOnlyLosesItsJustFlags) {
  Character& ch = MakeChar();
  ch.freeze = 1;
  ch.justLanded = ch.justPeaked = true;
  // If the easing ran, this target would leave hSpeed at 0.1, so the zero read below shows that
  // the freeze stops the step before it.
  ch.thSpeed = 3;
  CharStep(ch);
  EXPECT_FALSE(ch.justLanded);
  EXPECT_FALSE(ch.justPeaked);
  EXPECT_EQ(ch.step, 0);
  EXPECT_EQ(ch.hSpeed, 0);
}

TEST_F(FightTest, AKnockBackOnTheGroundSlidesOutAQuarterAStep) {
  Character& ch = MakeChar();
  ch.onGround = true;
  ch.kb = true;
  ch.thSpeed = 1;
  // Each step takes 0.25 off thSpeed. The flag is still set on the step that reaches 0, and a
  // fifth step is needed to clear it.
  for (double expected : {0.75, 0.5, 0.25, 0.0}) {
    CharStep(ch);
    EXPECT_NEAR(ch.thSpeed, expected, 1e-9);
    EXPECT_TRUE(ch.kb);
  }
  CharStep(ch);
  EXPECT_FALSE(ch.kb);
}

TEST_F(FightTest, HomingTurnsTheShortWayAtMostTheTurnSpeed) {
  struct Case {
    double heading, target;
    bool homing;
    double after;
  };
  // The turn is at most 5 degrees and goes across 0 when that is shorter: 350 to 10 is 20 degrees
  // up, giving 355. A target 3 degrees away is met exactly. Without homing the heading jumps to
  // the target, and at exactly 180 degrees apart the turn goes down, 180 to 175.
  for (const Case& c : {Case{350, 10, true, 355}, Case{10, 350, true, 5}, Case{0, 3, true, 3},
                        Case{90, 270, false, 270}, Case{180, 0, true, 175}}) {
    Character& ch = MakeChar(1000, 1000);
    ch.movement = 1;
    ch.homing = c.homing;
    ch.heading = c.heading;
    ch.targetDir = c.target;
    // With speed and target equal there is nothing to ease, so the step moves the character
    // exactly 2 px.
    ch.hSpeed = ch.thSpeed = 2;
    CharStep(ch);
    EXPECT_NEAR(ch.heading, c.after, 1e-9) << c.heading << " to " << c.target;
    EXPECT_NEAR(ch.basex, 1000 + 2 * std::cos(c.after * M_PI / 180), 1e-9);
    // The y axis points down, hence the minus. Heading 355 has a sine of about -0.087, so basey
    // ends near 1000.17.
    EXPECT_NEAR(ch.basey, 1000 - 2 * std::sin(c.after * M_PI / 180), 1e-9);
    EXPECT_EQ(ch.kbTimer, 60);
  }
}

TEST_F(FightTest, AHardLandingThudsAndShakesTheCamera) {
  struct Case {
    double vSpeed;
    bool dead, thud;
  };
  // Alive, a fall at 8 is still soft and one at 8.5 shakes the camera. A dead body shakes it even
  // at 1.
  for (const Case& c : {Case{8, false, false}, Case{8.5, false, true}, Case{1, true, true}}) {
    // The camera outlives the row, so a shake left by the row before would count as a thud here.
    cam_->shake = 0;
    Character& ch = MakeChar();
    ch.onGround = false;  // lifted off: it lands on its next step
    ch.vSpeed = c.vSpeed;
    ch.dead = c.dead;
    ch.kb = true;  // a dead body without knock-back would not move
    ch.thSpeed = 0;
    // No row falls at a negative speed, so -1 surviving to the checks means that the callback
    // never ran.
    double landed = -1;
    ch.onLandCallback = [&](Character& who) { landed = who.vSpeed; };
    CharStep(ch);
    EXPECT_EQ(cam_->shake > 0, c.thud) << c.vSpeed;
    EXPECT_TRUE(ch.onGround);
    EXPECT_TRUE(ch.justLanded);
    // The callback must run before the step clears vSpeed. It sees the full falling speed, the
    // same value that landingSpeed keeps, although vSpeed itself reads 0 afterwards.
    EXPECT_EQ(landed, c.vSpeed);
    EXPECT_EQ(ch.landingSpeed, landed);
    EXPECT_EQ(ch.vSpeed, 0);
    EXPECT_EQ(ch.frozen, c.dead);
  }
}

TEST_F(FightTest, APlayerKeptInBoundsStopsAtTheCameraStops) {
  Player& p = Fighter(1000, 1000);
  p.respectBounds = true;
  p.hSpeed = p.thSpeed = 5;
  cam_->leftStop = 0;
  // One step of 5 would reach 1005, so the player is held at 1003 and loses its speed.
  cam_->rightStop = 1003;
  CharStep(p);
  EXPECT_EQ(p.basex, 1003);
  EXPECT_EQ(p.hSpeed, 0);
  p.dummy = true;
  // The stop has zeroed the speed, so it is set again. As a dummy the player passes the same limit
  // even though respectBounds is still on.
  p.hSpeed = p.thSpeed = 5;
  CharStep(p);
  EXPECT_GT(p.basex, 1003);
}

TEST_F(FightTest, HangingAndRidingAHost) {
  Character& hanger = MakeChar();
  hanger.onGround = true;
  // The count of 2 drops to 1 in one step, and hanging wins over the speed of 4 set after it.
  CharHang(hanger, 2);
  hanger.hSpeed = 4;
  CharStep(hanger);
  EXPECT_TRUE(hanger.hanging);
  EXPECT_EQ(hanger.hang, 1);
  EXPECT_EQ(hanger.hSpeed, 0);

  Character& host = MakeChar(500, 500);
  host.bdir = -1;
  host.hSpeed = 3;
  Character& rider = MakeChar();
  HookTo(rider, &host, 30, 40);
  CharStep(rider);
  // Facing left the hook angle mirrors: 180 - 30 = 150 degrees.
  EXPECT_NEAR(rider.basex, 500 + 40 * std::cos(150 * M_PI / 180), 1e-9);
  // The sine of 150 degrees is 0.5, so the rider sits 20 px above the host, at 480. It also takes
  // over the host's speed as its own target and the host's facing.
  EXPECT_NEAR(rider.basey, 500 - 40 * std::sin(150 * M_PI / 180), 1e-9);
  EXPECT_EQ(rider.thSpeed, 3);
  EXPECT_EQ(rider.bdir, -1);
  // The rider must survive the loss of its host: a step with the host gone leaves it unhooked.
  W().Destroy(&host);
  CharStep(rider);
  EXPECT_FALSE(rider.hookedTo);
}

TEST_F(FightTest, StopMovingSlowsEitherWayByItsMagnitude) {
  struct Case {
    bool usetSpeed;
    double hSpeed, after;
    bool stopped;
  };
  // With usetSpeed the call leaves hSpeed alone, zeroes the target and reports a stop only once
  // hSpeed is already 0. Otherwise it takes 0.1 off the magnitude, so -0.35 becomes -0.25. A speed
  // of 0.05 ends at exactly 0 without changing sign, and that same call reports the stop.
  for (const Case& c : {Case{true, 2, 2, false}, Case{true, 0, 0, true}, Case{false, 0.35, 0.25, false},
                        Case{false, -0.35, -0.25, false}, Case{false, 0.05, 0, true},
                        Case{false, -0.05, 0, true}, Case{false, 0, 0, true}}) {
    Character& ch = MakeChar();
    ch.usetSpeed = c.usetSpeed;
    ch.hSpeed = c.hSpeed;
    ch.thSpeed = 4;
    EXPECT_EQ(StopMoving(ch), c.stopped) << c.hSpeed;
    EXPECT_NEAR(ch.hSpeed, c.after, 1e-9) << c.hSpeed;
    if (c.usetSpeed) {
      EXPECT_EQ(ch.thSpeed, 0);
    }
  }
}

TEST_F(FightTest, TheEnemyDodgesAStrikeAimedAtItOtherwiseItFights) {
  struct Case {
    int intent, statePrev;
    bool canDodge;
    const char* weaponState;
    int playerFacing;
    int state, delay;
  };
  // The first row dodges. Rows two to five and the last each change one thing from it, and that
  // alone is enough to prevent the dodge: the player's facing, a dodge as the previous state,
  // canDodge, the weapon's state, or an intent of 0. They then fall to state 2 with a delay of 30.
  // Intent 3 passes through as state 3 with no delay.
  for (const Case& c : {Case{2, 0, true, "strike", 1, kStateDodge, 10},
                        Case{2, 0, true, "strike", -1, 2, 30},
                        Case{2, kStateDodge, true, "strike", 1, 2, 30},
                        Case{2, 0, false, "strike", 1, 2, 30},
                        Case{2, 0, true, "idle", 1, 2, 30}, Case{3, 0, true, "idle", 1, 3, 0},
                        Case{0, 0, true, "strike", 1, 2, 30}}) {
    Player& p = Fighter(1000, 1000);
    auto* w = W().Create<Weapon>(0, 0);
    w->state = c.weaponState;
    p.weapon = w;
    p.bdir = c.playerFacing;
    p.dirToTarget = 1;
    FollowerBase& e = Enemy();
    e.target = &p;
    e.intent = c.intent;
    // Whatever is chosen, this 5 must end up in statePrev, replacing the value the row put there.
    e.state = 5;
    e.statePrev = c.statePrev;
    e.canDodge = c.canDodge;
    CharStateChoose(e);
    EXPECT_EQ(e.state, c.state) << c.intent << " " << c.weaponState;
    EXPECT_EQ(e.mDelay, c.delay);
    EXPECT_EQ(e.statePrev, 5);
  }
  // This enemy has no target, although players from the rows above are in the world. It keeps its
  // state and only gets a delay of 10.
  FollowerBase& alone = Enemy();
  alone.state = 7;
  CharStateChoose(alone);
  EXPECT_EQ(alone.state, 7);
  EXPECT_EQ(alone.mDelay, 10);
}

TEST_F(FightTest, AnAttackCountsAndRestsTheEnemyOnItsBeat) {
  FollowerBase& e = Enemy();
  auto* w = W().Create<Weapon>(0, 0);
  e.weapon = w;
  // The first attack gives no rest and the second gives 60.
  e.fightRestFreq = 2;
  e.attackIntent = 3;
  CharEvent(e, 0);
  EXPECT_EQ(e.attackCounter, 1);
  EXPECT_EQ(e.fightRest, 0);
  EXPECT_EQ(e.attackIntent, -1);
  CharEvent(e, 0);
  EXPECT_EQ(e.fightRest, 60);
  CharEvent(e, 1);  // not an attack
  EXPECT_EQ(e.attackCounter, 2);

  FollowerBase& wizard = Enemy(1100, 1000, "iceWizzard");
  auto* staff = W().Create<Weapon>(0, 0);
  wizard.weapon = staff;
  // The event reads the attack number from the weapon, so it is set before each call: 2 leads to
  // state 9 for 180, 1 to state 0 for 30.
  staff->attack = 2;
  CharEvent(wizard, 0);
  EXPECT_EQ(wizard.state, 9);
  EXPECT_EQ(wizard.mDelay, 180);
  staff->attack = 1;
  CharEvent(wizard, 0);
  EXPECT_EQ(wizard.state, 0);
  EXPECT_EQ(wizard.mDelay, 30);
}

TEST_F(FightTest, ViewTestsCountTheCharactersInView) {
  cam_->vLeft = 0;
  cam_->vRight = 1280;
  cam_->vTop = 0;
  cam_->vBottom = 720;
  struct Case {
    double x, y;
    bool inView;
  };
  // The margin here is 128 px on the sides, top and bottom, and the limit itself is outside: -127
  // is in view and -128 is not, 1407 is under 1280 + 128, and 847 is under 720 + 128.
  const std::vector<Case> cases{{640, 360, true}, {-127, 360, true}, {-128, 360, false},
                                {1407, 847, true}, {640, 848, false}, {640, -128, false}};
  std::vector<Character*> chars;
  for (const Case& c : cases) {
    Character& ch = MakeChar(c.x, c.y);
    ch.x = c.x;
    ch.y = c.y;
    chars.push_back(&ch);
  }
  CharsCheckBounds();
  int expected = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(chars[i]->inView, cases[i].inView) << cases[i].x << "," << cases[i].y;
    expected += cases[i].inView ? 1 : 0;
  }
  // The camera's count must be exactly 3, so no other character may be in view in this world.
  EXPECT_EQ(cam_->enemiesInView, expected);

  // One character: widened by 156 px per size on the sides, no test above the view.
  Character& one = MakeChar();
  one.size = 1;
  // At size 1 the bottom margin is 312 px, twice the side one: 1031 is in view and 1032 = 720 +
  // 312 is not.
  for (const Case& c : {Case{-155, -5000, true}, Case{-156, 0, false}, Case{640, 1031, true},
                        Case{640, 1032, false}}) {
    one.x = c.x;
    one.y = c.y;
    CharCheckBounds(one);
    EXPECT_EQ(one.inView, c.inView) << c.x << "," << c.y;
    EXPECT_TRUE(one.inBounds);
  }
}

TEST_F(FightTest, SetUpHelpersAndScaledProperties) {
  Character& ch = MakeChar();
  ch.size = 2;
  // The box is multiplied by the size held at the call, so size is set first: width 30 becomes 60
  // with a half of 30, and the offset -3 becomes -6.
  BodyBoxSet(ch, 30, 40, 5, -3);
  EXPECT_EQ(ch.bbWidth, 60);
  EXPECT_EQ(ch.bbHeight, 80);
  EXPECT_EQ(ch.bbWidthHalf, 30);
  EXPECT_EQ(ch.bbHeightHalf, 40);
  EXPECT_EQ(ch.bbx, 10);
  EXPECT_EQ(ch.bby, -6);
  SizeSetup(ch, 1, 1.5, 2);
  HeightSetup(ch, 40, 20);
  EXPECT_EQ(ch.size, 1);
  EXPECT_EQ(ch.scale, 1.5);
  EXPECT_EQ(ch.weight, 2);
  EXPECT_EQ(ch.heightFix, 40);
  EXPECT_EQ(ch.baseFeetDist, 20);
  auto* w = W().Create<Weapon>(0, 0);
  ch.weapon = w;
  ch.drawWeapon = true;
  WeaponClear(ch);
  EXPECT_FALSE(ch.weapon);
  EXPECT_FALSE(ch.drawWeapon);
  // Clearing must destroy the weapon in the world as well as drop the character's reference to it.
  EXPECT_EQ(W().Count<Weapon>(), 0);

  // A property scales unless it is on the refusal list. "ability" is refused without being added
  // here, "critChance" once it is added.
  DontScaleAdd("critChance");
  EXPECT_FALSE(CanScale("ability"));
  EXPECT_FALSE(CanScale("critChance"));
  EXPECT_TRUE(CanScale("damage"));
}

TEST_F(FightTest, FightStatesKeepThePreviousOne) {
  Character& ch = MakeChar();
  FightingStateChange(ch, "windup");
  FightingStateChange(ch, "strike");
  EXPECT_EQ(ch.fightState, "strike");
  EXPECT_EQ(ch.fightStatePrev, "windup");
}

}  // namespace
