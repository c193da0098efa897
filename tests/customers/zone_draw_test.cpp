// Zone drawing: what each zone state puts on the floor, the plate's look for the chef and the
// current task, and select mode showing only its own zones.
#include "customers/zone_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/map.h"
#include "kitchen/zones.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

namespace gfx = engine::gfx;

// Spawns kitchen zones, steps the world and reads back the draw trace to check which sprites and
// texts appear, in what order and where. The fixture starts a kitchen with fixed view edges and
// turns tracing on. Draw then clears the trace and calls DrawZones once, so its result belongs to
// that single pass. Plate colour, alpha and growth are checked apart from the trace, through
// ZonePlateLookFor and the zone's own scale fields. The world, camera, stats and trace are global,
// so whatever a test sets there lasts until the fixture sets it again.
constexpr gfx::Color kBlue = gfx::MakeColor(0x0F, 0xB2, 0xDB);
constexpr gfx::Color kGold = gfx::MakeColor(0xFF, 0xD4, 0x2A);
constexpr gfx::Color kGreen = gfx::MakeColor(0x44, 0xAA, 0x00);

class ZoneDrawTest : public ::testing::Test {
 protected:
  // Tracing starts only after the room is built, and the clear that follows leaves the test an
  // empty trace.
  void SetUp() override {
    fdtest::StartKitchenInGameRoom();
    Camera* cam = GetCamera();
    cam->camera = false;
    cam->vLeft = cam->vTop = 0;
    cam->vRight = cam->vBottom = 6000;
    gfx::TraceEnable(true);
    gfx::TraceClear();
  }
  void TearDown() override {
    gfx::TraceEnable(false);
    gfx::TraceClear();
    fdtest::EndKitchen();
  }
  engine::World& W() { return engine::GetWorld(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) W().Step();
  }
  // Returns its own vector, so a caller can keep one pass and compare it after another draw has
  // cleared the global trace.
  std::vector<gfx::TraceEntry> Draw() {
    gfx::UseWorldView();
    gfx::TraceClear();
    DrawZones();
    return gfx::Trace();
  }
  // Keeps the draw order, so comparing the result checks which part lies over which. The prefix
  // keeps a price of 40 ("text:40") apart from a sprite name.
  static std::vector<std::string> Names(const std::vector<gfx::TraceEntry>& trace) {
    std::vector<std::string> out;
    for (const auto& e : trace) out.push_back(e.kind == "text" ? "text:" + e.text : e.sprite);
    return out;
  }
  static std::string Name(gfx::SpriteId id) {
    const gfx::SpriteInfo* info = gfx::SpriteGet(id);
    return info ? info->name : "";
  }
};

TEST_F(ZoneDrawTest, EachZoneStateDrawsItsParts) {
  enum class Make { Open, Teaser, Locked, Bought, Advert, Hiring, Upgrade, Input };
  struct Case {
    const char* what;
    Make make;
    std::vector<std::string> want;  // "icon" stands for the zone's own icon
  };
  const std::vector<Case> cases = {
      {"open purchase", Make::Open,
       {"sprite_zone_plate", "sprite_guest_bubble", "icon", "sprite_zone_coin", "text:40"}},
      {"teaser", Make::Teaser, {"sprite_zone_plate", "sprite_lock"}},
      {"locked", Make::Locked, {}},
      {"bought", Make::Bought, {"sprite_zone_plate"}},
      {"advert priced", Make::Advert,
       {"sprite_zone_plate", "sprite_guest_bubble", "icon", "sprite_ad_clapper"}},
      {"hiring", Make::Hiring,
       {"sprite_zone_plate", "sprite_guest_bubble", "icon", "sprite_zone_coin", "text:25"}},
      {"upgrade", Make::Upgrade, {"sprite_zone_plate", "icon"}},
      {"input", Make::Input, {"sprite_zone_plate", "icon"}},
  };
  for (const Case& c : cases) {
    // Called again by hand, on top of the run gtest already made, so each row begins from the
    // kitchen start, the fixed view and an empty trace.
    SetUp();
    Zone* z = nullptr;
    switch (c.make) {
      case Make::Open:
        z = SpawnPurchaseZone(4, 4, "juicer", 40);
        break;
      case Make::Teaser:
      case Make::Locked:
        z = SpawnPurchaseZone(4, 4, "juicer", 40);
        // The lock asks for 10 coins collected and the tease for 5. A stat of 5 meets only the
        // tease and gives the plate with a lock, while 0 meets neither and nothing is drawn.
        // ZoneCheckLocks has to come after the stat is set, because it judges the zone by it.
        LockZone(*z, Req{"coinsCollected", 10, 0});
        TeaseZone(*z, Req{"coinsCollected", 5, 0});
        StatRunSet("coinsCollected", c.make == Make::Teaser ? 5 : 0);
        ZoneCheckLocks(*z);
        break;
      case Make::Bought:
        z = SpawnPurchaseZone(4, 4, "juicer", 40);
        ZonePurchased(*z);
        break;
      case Make::Advert:
        z = SpawnPurchaseZone(4, 4, "juicer", 1);
        // With this price type the clapper takes the place of both the coin and the price text.
        z->priceType = 2;
        break;
      case Make::Hiring:
        z = SpawnHiringZone(4, 4, "bread", 25);
        break;
      case Make::Upgrade:
        z = SpawnUpgradeZone(4, 4, 0, 1);
        break;
      case Make::Input:
        z = SpawnInputZone(2000, 2000, *SpawnStation(0, 0, "juicer"));
        break;
    }
    ASSERT_NE(z, nullptr) << c.what;
    Steps(2);
    std::vector<std::string> want = c.want;
    // The table is built before any zone exists, so the icon's real sprite name can only be filled
    // in here, once the zone has been spawned and stepped.
    for (std::string& w : want)
      if (w == "icon") w = Name(z->icon);
    std::vector<std::string> got;
    // The window is 1 wide to either side and runs from 200 less to 1 more than the zone's y,
    // because the bubble is drawn at a smaller y than the plate.
    for (const auto& e : Draw()) {
      // Only this zone's parts: an input zone's juicer brings its own.
      if (std::fabs(e.x - z->x) > 1 || e.y > z->y + 1 || e.y < z->y - 200) continue;
      got.push_back(e.kind == "text" ? "text:" + e.text : e.sprite);
    }
    EXPECT_EQ(got, want) << c.what;
    // The zone's own draw leaves it all to the ground layer.
    gfx::TraceClear();
    z->OnDraw();
    EXPECT_TRUE(gfx::Trace().empty()) << c.what;
  }
}

TEST_F(ZoneDrawTest, PartsSitWhereTheyBelongAtTheDrawnScale) {
  Zone* open = SpawnPurchaseZone(4, 4, "juicer", 40);
  // The two zones stand on opposite sides and share no sprite that is checked below: bubble, coin
  // and price come from the open one, the lock from the teaser. A name is therefore enough to tell
  // whose part it is.
  Zone* tease = SpawnPurchaseZone(-4, 4, "juicer", 40);
  LockZone(*tease, Req{"coinsCollected", 10, 0});
  TeaseZone(*tease, Req{"coinsCollected", 5, 0});
  StatRunSet("coinsCollected", 5);
  ZoneCheckLocks(*tease);
  Steps(2);
  const std::vector<gfx::TraceEntry> trace = Draw();
  const double s = (open->scale + open->bgBonusScale) * open->scaleMod;
  // The position checks sit inside conditions and would pass on an empty trace. These flags make
  // the test fail when a part was not drawn at all.
  bool bubble = false, coin = false, text = false, lock = false;
  for (const auto& e : trace) {
    if (e.sprite == "sprite_guest_bubble") {
      bubble = true;
      EXPECT_NEAR(e.x, open->x, 1e-6);
      // The bubble's offset grows with the drawn scale: a height of 100 at scale 1 puts it 65
      // above the zone, at scale 1.2 it is 78. The lock's offset below is a plain 20 at whatever
      // scale.
      EXPECT_NEAR(e.y, open->y - 0.65 * open->height * s, 1e-6);
    }
    if (e.sprite == "sprite_zone_coin") {
      coin = true;
      EXPECT_NEAR(e.y, open->y, 1e-6);
    }
    if (e.kind == "text") {
      text = true;
      EXPECT_EQ(e.text, open->priceStr);
      EXPECT_NEAR(e.x, open->x, 1e-6);
    }
    if (e.sprite == "sprite_lock") {
      lock = true;
      EXPECT_NEAR(e.x, tease->x, 1e-6);
      EXPECT_NEAR(e.y, tease->y - 20, 1e-6);
    }
  }
  EXPECT_TRUE(bubble && coin && text && lock);
}

TEST_F(ZoneDrawTest, ABoughtZoneSpinsAwayAsABarePlate) {
  Zone* z = SpawnPurchaseZone(4, 4, "juicer", 40);
  // The zone is gone by the end of the test, so z must not be read then. The reference tells
  // whether it still exists, and the copied x and y let the last draw look at the same spot.
  const engine::Ref<Zone> ref(z);
  const double x = z->x, y = z->y;
  Steps(2);
  ZonePurchased(*z);  // places the juicer, whose input zone lies elsewhere
  const double angle = z->angle, scale = z->scale;
  Steps(5);
  EXPECT_GT(z->angle, angle);
  EXPECT_LT(z->scale, scale);
  // Draws afresh on each call, so the same lambda serves before and after the zone has gone.
  const auto here = [&] {
    std::vector<std::string> out;
    for (const auto& e : Draw())
      if (std::fabs(e.x - x) < 1 && std::fabs(e.y - y) < 1) out.push_back(e.sprite);
    return out;
  };
  EXPECT_EQ(here(), std::vector<std::string>{"sprite_zone_plate"});
  Steps(40);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(here().empty());
}

TEST_F(ZoneDrawTest, SelectModeDrawsOnlySelectZones) {
  SpawnPurchaseZone(4, 4, "juicer", 40);
  SpawnUpgradeZone(-4, 4, 0, 1);
  Zone* select = SpawnSelectZone(0, 0, "income");
  Steps(2);
  // An open purchase zone alone draws five parts, so this shows that ordinary zones are drawn
  // before the mode changes. Without it the exact list below could pass for the wrong reason.
  EXPECT_GT(Draw().size(), 4u);
  GameSetContext(5);
  Steps(1);
  EXPECT_EQ(Names(Draw()),
            (std::vector<std::string>{"sprite_zone_plate", Name(select->icon)}));
}

TEST_F(ZoneDrawTest, ThePlateShowsTheTaskTheChefAndTheWork) {
  struct Case {
    const char* what;
    bool tease, bouncy, inside, valid;
    gfx::Color tint;
    double alpha;
    double pulseShare;  // of sin01abs * 0.05 in the target
    double grow;        // fixed part of the target
  };
  // The rows fix which state wins. A chef inside overrides the task's blue, giving gold, or green
  // when valid. A teaser keeps alpha 0.2 and does not pulse whatever else is set; it ignores being
  // the task target, and a chef turns it gold but not green.
  const Case cases[] = {
      {"idle", false, false, false, false, gfx::kWhite, 0.5, 0, 0},
      {"teaser", true, false, false, false, gfx::kWhite, 0.2, 0, 0},
      {"task target", false, true, false, false, kBlue, 1, 1, 0},
      {"chef inside, not taken", false, false, true, false, kGold, 0.5, 0, 0.1},
      {"chef inside, working", false, false, true, true, kGreen, 0.9, 1, 0.1},
      {"task target, chef working", false, true, true, true, kGreen, 0.9, 1, 0.1},
      {"teaser with a chef", true, false, true, true, kGold, 0.2, 0, 0.1},
      {"teaser as task target", true, true, false, false, gfx::kWhite, 0.2, 0, 0},
  };
  // One zone serves all rows because each row writes all four flags before asking for the look, so
  // nothing carries over from the row before.
  Zone* z = SpawnPurchaseZone(4, 4, "juicer", 40);
  for (const double pulse : {0.0, 0.6, 1.0}) {
    for (const Case& c : cases) {
      z->isTease = c.tease;
      z->bouncy = c.bouncy;
      z->playerInside = c.inside;
      z->validPlayerInside = c.valid;
      const ZonePlateLook look = ZonePlateLookFor(*z, pulse);
      EXPECT_EQ(look.tint, c.tint) << c.what;
      EXPECT_DOUBLE_EQ(look.alpha, c.alpha) << c.what;
      // For a working chef at pulse 0.6 the target is 0.1 + 0.05 * 0.6 = 0.13. At pulse 1 it
      // reaches 0.15, the ceiling checked next.
      EXPECT_NEAR(look.bonusTarget, c.grow + c.pulseShare * 0.05 * pulse, 1e-12) << c.what;
      EXPECT_LE(look.bonusTarget, 0.15 + 1e-12) << c.what;
    }
  }
  z->scale = 0.96;
  z->bgBonusScale = 0.1;
  z->scaleMod = 1.3;
  // Base and bonus are added before the modifier multiplies them: 1.06 * 1.3 = 1.378.
  EXPECT_DOUBLE_EQ(ZonePlateLookFor(*z, 0).scale, (0.96 + 0.1) * 1.3);
}

TEST_F(ZoneDrawTest, AChefStandingInAZoneGrowsItsPlate) {
  StatRunSet("coins", 0);  // the zone takes nothing, so the chef stays on it
  Zone* z = SpawnPurchaseZone(4, 4, "juicer", 40);
  PlayerFighter& chef = *W().Create<PlayerFighter>(z->x, z->y);
  chef.isPlaying = true;
  chef.isGameRunning = true;
  for (int i = 0; i < 120; ++i) {
    W().Step();
    DrawZones();  // the ground layer's part of the frame
  }
  ASSERT_TRUE(z->playerInside);
  // The target is 0.1 for the chef plus 0 to 0.05 of pulse, hence this range. The current bonus
  // below gets a looser lower bound, 0.05, but must not pass the same top.
  EXPECT_GE(z->bgBonusScaleTarget, 0.1);
  EXPECT_LE(z->bgBonusScaleTarget, 0.15 + 1e-12);
  EXPECT_GT(z->bgBonusScale, 0.05);
  EXPECT_LE(z->bgBonusScale, 0.15 + 1e-12);
}

TEST_F(ZoneDrawTest, AnUpgradeZoneShowsItsTargetOverThePlateWhileAChefIsInside) {
  Zone* z = SpawnUpgradeZone(4, 4, 0, 1);
  Steps(2);
  z->altIcon = gfx::SpriteFind("sprite_emoji_happy");
  EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"sprite_zone_plate", Name(z->icon)}));
  // Set by hand, with no world step before the draw, so the flag reaches DrawZones just as written
  // even though no chef exists here.
  z->playerInside = true;
  const std::vector<gfx::TraceEntry> trace = Draw();
  ASSERT_EQ(Names(trace), (std::vector<std::string>{"sprite_zone_plate", Name(z->icon),
                                                    "sprite_guest_bubble", "sprite_emoji_happy"}));
  // The bubble and target icon float 10 above the zone's top and bob up to 6 further: at sin01abs
  // 0.5 they are 13 above. No step runs between the draw and this line, so both use the same
  // sin01abs.
  const double y = z->top - 10 - 6 * GetMisc()->sin01abs;
  EXPECT_NEAR(trace[2].y, y, 1e-6);
  EXPECT_NEAR(trace[3].y, y, 1e-6);
}

}  // namespace
