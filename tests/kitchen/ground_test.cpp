// The ground layer: what it draws and in which order, the shadows of stations, goods and
// characters, the destination marker, the pointer arrows, the in-view flags, the character pass
// it runs and the coin glints.
#include "kitchen/shadows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/dest_marker.h"
#include "frame/particles.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "frame/tiles.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

namespace gfx = engine::gfx;

// Checks the ground layer by recording what is drawn and comparing sprite names, order and
// positions. SetUp turns the trace on and stops the camera, so that View decides what is in view;
// the objects' flags follow in the world's steps, so tests step first and draw afterwards. Draw
// and DrawEnd call the layer's two passes by hand and return just what that pass recorded. These
// calls also advance the marker's growth and the hint's countdown, so their number matters. The
// whole-frame test reads the trace after a step instead.
class GroundTest : public ::testing::Test {
 protected:
  // Called again inside loops for a new kitchen. The trace is cleared last so that nothing drawn
  // while starting up is left in it.
  void SetUp() override {
    fdtest::StartKitchenInGameRoom();
    GetCamera()->camera = false;  // the tests place the view
    View(0, 0, 6000, 5000);
    gfx::TraceEnable(true);
    gfx::TraceClear();
  }
  // The trace does not belong to the kitchen, so it is switched off here or it would stay on for
  // whatever runs next.
  void TearDown() override {
    gfx::TraceEnable(false);
    gfx::TraceClear();
    fdtest::EndKitchen();
  }
  engine::World& W() { return engine::GetWorld(); }
  Shadows& S() { return *GetShadows(); }
  // Writes the edges straight into the camera, which holds only as long as the camera's own flag
  // is off.
  void View(double l, double t, double r, double b) {
    Camera* cam = GetCamera();
    cam->vLeft = l;
    cam->vTop = t;
    cam->vRight = r;
    cam->vBottom = b;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) W().Step();
  }
  // What one draw (or draw end) of the ground layer puts on screen.
  std::vector<gfx::TraceEntry> Draw() {
    // Clearing right before the call leaves one pass in the trace, and the return makes a copy
    // that survives the next clearing.
    gfx::UseWorldView();
    gfx::TraceClear();
    S().OnDraw();
    return gfx::Trace();
  }
  std::vector<gfx::TraceEntry> DrawEnd() {
    gfx::UseWorldView();
    gfx::TraceClear();
    S().OnDrawEnd();
    return gfx::Trace();
  }
  static std::vector<std::string> Names(const std::vector<gfx::TraceEntry>& trace) {
    std::vector<std::string> out;
    for (const auto& e : trace) out.push_back(e.kind == "text" ? "text:" + e.text : e.sprite);
    return out;
  }
  static int CountAt(const std::vector<gfx::TraceEntry>& trace, const std::string& sprite,
                     double x, double y) {
    // Counts instead of stopping at the first match, so a sprite drawn twice at one place shows up
    // as 2.
    int n = 0;
    for (const auto& e : trace)
      if (e.sprite == sprite && std::fabs(e.x - x) < 1e-6 && std::fabs(e.y - y) < 1e-6) ++n;
    return n;
  }
  // A good lying still on the ground.
  Item& Good(double x, double y, const std::string& id) {
    Item* item = SpawnItemAtPosition(x, y, id);
    item->enterAnim = false;
    item->yOff = 0;
    item->canBePicked = false;  // no chef takes it
    return *item;
  }
  static std::string Name(gfx::SpriteId id) {
    const gfx::SpriteInfo* info = gfx::SpriteGet(id);
    return info ? info->name : "";
  }
  // Arrow positions swing with this shared value, so the tests read its current state rather than
  // assume a phase.
  double Sin01() const { return GetMisc()->sin01; }
  double Sin01Abs() const { return GetMisc()->sin01abs; }
};

TEST_F(GroundTest, DrawsStationsThenZonesThenMarkerThenGoodsThenCharacters) {
  Station* tree = SpawnStation(-10, -6, "appleTree");
  Station* field = SpawnStation(-5, -6, "carrotField");
  SpawnStation(0, -6, "cashStack");
  Zone* zone = SpawnPurchaseZone(6, -6, "juicer", 40);
  Item& coin = Good(2000, 2600, "coin");
  Character& walker = *W().Create<Character>(3000, 2700);
  PlayerFighter& chef = *W().Create<PlayerFighter>(3200, 2700);
  Steps(3);
  ASSERT_TRUE(zone->canDraw);
  DestMarkerShow(1500, 1600);

  const std::vector<gfx::TraceEntry> trace = Draw();
  // The whole list is compared, so an extra draw fails as well as a wrong order. The cash stack is
  // in the scene yet has no entry, since it puts nothing on the ground.
  const std::vector<std::string> want = {
      "sprite_char_shadow", "sprite_zone_ground_carrot",                            // stations
      "sprite_zone_plate",  "sprite_guest_bubble", Name(zone->icon),                // the zone
      "sprite_zone_coin",   "text:40",
      "sprite_destination_mark",                                                    // marker
      "sprite_char_shadow",                                                         // the coin
      "sprite_char_shadow", "sprite_char_indicator_yellow",                         // characters
  };
  EXPECT_EQ(Names(trace), want);
  EXPECT_EQ(CountAt(trace, "sprite_char_shadow", tree->x, tree->y + tree->yShad), 1);
  EXPECT_EQ(CountAt(trace, "sprite_zone_ground_carrot", field->x, field->y), 1);
  EXPECT_EQ(CountAt(trace, "sprite_destination_mark", 1500, 1600), 1);
  EXPECT_EQ(CountAt(trace, "sprite_char_shadow", coin.x + coin.xShadow, coin.y + coin.yShadow), 1);
  EXPECT_EQ(CountAt(trace, "sprite_char_shadow", walker.basex, walker.ground), 1);
  EXPECT_EQ(CountAt(trace, "sprite_char_indicator_yellow", chef.basex, chef.ground), 1);
  // Three shadows are in the trace, for the tree, the coin and the walker, but this counter takes
  // in the station's alone.
  EXPECT_EQ(S().shadowsDrawn, 1);
}

TEST_F(GroundTest, TheWholeFrameDrawsTheGroundOverTheFloorAndUnderTheWorld) {
  Station* tree = SpawnStation(-10, -6, "appleTree");
  Zone* zone = SpawnPurchaseZone(6, -6, "juicer", 40);
  TilesRetile();
  Steps(3);
  gfx::TraceClear();
  Steps(1);
  // This refers to the live trace, so the positions have to be worked out before the clearing
  // below empties it.
  const std::vector<gfx::TraceEntry>& trace = gfx::Trace();
  // -1 means not met, which the assertions below rule out before any two positions are compared.
  int plates = 0, firstGround = -1, lastGround = -1, treeAt = -1, lastTile = -1;
  for (int i = 0; i < static_cast<int>(trace.size()); ++i) {
    const gfx::TraceEntry& e = trace[static_cast<std::size_t>(i)];
    if (e.sprite == "sprite_fg_test") lastTile = i;
    if (e.sprite == "sprite_zone_plate") ++plates;
    if (e.sprite == "sprite_char_shadow" || e.sprite == "sprite_zone_plate") {
      if (firstGround < 0) firstGround = i;
      lastGround = i;
    }
    if (e.sprite == "sprite_station_tree" && std::fabs(e.x - tree->x) < 1e-6) treeAt = i;
  }
  // The zone's own draw adds nothing: one plate a frame, from the ground layer.
  EXPECT_EQ(plates, 1);
  ASSERT_GE(firstGround, 0);
  ASSERT_GE(treeAt, 0);
  ASSERT_GE(lastTile, 0);
  EXPECT_LT(lastTile, firstGround);
  EXPECT_LT(lastGround, treeAt);
  gfx::TraceClear();
  zone->OnDraw();
  EXPECT_TRUE(gfx::Trace().empty());
}

TEST_F(GroundTest, StationsDrawTheirShadowAndGroundArtByKind) {
  struct Case {
    const char* id;
    bool shadow;
    const char* ground;  // "" for none
  };
  // Shadow and ground art do not occur together in these kinds, and a cash stack has neither.
  const Case cases[] = {
      {"appleTree", true, ""},
      {"carrotField", false, "sprite_zone_ground_carrot"},
      {"wheatField", false, "sprite_zone_ground"},
      {"cashStack", false, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    Station* s = SpawnStation(0, 0, c.id);
    ASSERT_NE(s, nullptr) << c.id;
    Steps(1);
    const std::vector<gfx::TraceEntry> trace = Draw();
    std::vector<std::string> want;
    if (c.shadow) want.push_back("sprite_char_shadow");
    if (*c.ground) want.push_back(c.ground);
    EXPECT_EQ(Names(trace), want) << c.id;
    EXPECT_EQ(S().shadowsDrawn, c.shadow ? 1 : 0) << c.id;
    if (c.shadow) {
      EXPECT_EQ(CountAt(trace, "sprite_char_shadow", s->x, s->y + s->yShad), 1) << c.id;
    }
    if (*c.ground) {
      EXPECT_EQ(CountAt(trace, c.ground, s->x, s->y), 1) << c.id;
    }
  }
}

TEST_F(GroundTest, ObjectsLeaveTheViewWithinFiveFramesAndEnterAtOnce) {
  // Whatever the phase of the five-frame recheck when the view moves away.
  for (int offset = 0; offset < 5; ++offset) {
    SetUp();
    Station* tree = SpawnStation(0, 0, "appleTree");
    // No rectangle: always counted in view, wherever it stands.
    GameObject* bare = W().Create<GameObject>(99999, 99999);
    Steps(6 + offset);
    ASSERT_TRUE(tree->inView);
    View(-9000, -9000, -8000, -8000);
    int frames = 0;
    // The cap of 10 is twice the allowed delay, so a flag that never drops ends in a failed check
    // and not in an endless loop.
    while (tree->inView && frames < 10) {
      Steps(1);
      ++frames;
    }
    EXPECT_GE(frames, 1) << offset;
    EXPECT_LE(frames, 5) << offset;
    EXPECT_TRUE(bare->inView);
    // Out of view: no shadow is drawn for it.
    EXPECT_TRUE(Draw().empty());
    View(0, 0, 6000, 5000);
    // Coming back may not wait for the five-frame recheck, or objects would be missing for some
    // frames after the view returns.
    Steps(1);
    EXPECT_TRUE(tree->inView) << offset;
  }
}

TEST_F(GroundTest, TheDestinationMarkerGrowsToItsSizeAndHides) {
  DestMarkerShow(700, 800);
  EXPECT_TRUE(S().drawDest);
  EXPECT_DOUBLE_EQ(S().scaleDest, 0.5);
  // A draw adds 0.1 to the scale, so nine of them lead from 0.5 to 1.4.
  for (int i = 0; i < 9; ++i) {
    const std::vector<gfx::TraceEntry> trace = Draw();
    EXPECT_EQ(CountAt(trace, "sprite_destination_mark", 700, 800), 1);
  }
  EXPECT_NEAR(S().scaleDest, 1.4, 1e-9);
  // Ten more draws would reach 2.4 if the growth did not stop at 1.4.
  for (int i = 0; i < 10; ++i) Draw();
  EXPECT_DOUBLE_EQ(S().scaleDest, 1.4);
  DestMarkerHide();
  EXPECT_TRUE(Draw().empty());
  // Shown again, it starts small again.
  DestMarkerShow(10, 20);
  EXPECT_DOUBLE_EQ(S().scaleDest, 0.5);
  EXPECT_EQ(CountAt(Draw(), "sprite_destination_mark", 10, 20), 1);
}

TEST_F(GroundTest, GoodsGetShadowsHighlightsAndGiftsTheirDepth) {
  Item& coin = Good(1000, 1000, "coin");
  Item& apple = Good(1300, 1000, "apple");
  apple.highlight = true;
  Item& gift = Good(1600, 1000, "gift");
  Item& far = Good(9000, 9000, "coin");
  Steps(2);
  ASSERT_FALSE(far.inView);
  const std::vector<gfx::TraceEntry> trace = Draw();
  // How far the shadow lies below the good depends on its kind: 12 for a coin, 25 for an apple, 60
  // for a gift.
  EXPECT_EQ(CountAt(trace, "sprite_char_shadow", coin.x, coin.y + 12), 1);
  EXPECT_EQ(CountAt(trace, "sprite_char_shadow", apple.x, apple.y + 25), 1);
  EXPECT_EQ(CountAt(trace, "sprite_char_indicator_yellow", apple.basex, apple.basey + 25), 1);
  EXPECT_EQ(CountAt(trace, "sprite_char_shadow", gift.x, gift.y + 60), 1);
  // The four are the shadows of coin, apple and gift, and the ring under the highlighted apple.
  EXPECT_EQ(Names(trace).size(), 4u);  // nothing for the coin out of view
  EXPECT_DOUBLE_EQ(gift.depthOffset, -30);
  // With y at 1000 this comes to -11030, 30 less than the same place gives without the offset.
  EXPECT_DOUBLE_EQ(gift.depth, -10000 - gift.y - 30);
  // A good on a stack below the first of its pile casts none.
  coin.drawShadow = false;
  EXPECT_EQ(CountAt(Draw(), "sprite_char_shadow", coin.x, coin.y + 12), 0);
}

TEST_F(GroundTest, ChefsStandOnTheirRingAndOthersOnAShadow) {
  struct Case {
    const char* what;
    bool chef, dead, vehicle;
    double shadowSize;
    const char* sprite;
  };
  // A chef gets the ring only while alive and on foot; dead or in a vehicle it falls back to the
  // shadow. A shadow size of 2 changes neither the sprite nor its position.
  const Case cases[] = {
      {"chef", true, false, false, 1, "sprite_char_indicator_yellow"},
      {"dead chef", true, true, false, 1, "sprite_char_shadow"},
      {"chef in a vehicle", true, false, true, 1, "sprite_char_shadow"},
      {"other character", false, false, false, 1, "sprite_char_shadow"},
      {"asleep", false, false, false, 2, "sprite_char_shadow"},
  };
  for (const Case& c : cases) {
    SetUp();
    Character* ch = c.chef ? W().Create<PlayerFighter>(2000, 2000) : W().Create<Character>(2000, 2000);
    Steps(2);
    // These fields are set after the last step, so that no step can work them out anew before the
    // draw.
    ch->dead = c.dead;
    ch->inVehicle = c.vehicle;
    ch->finalShadowSize = c.shadowSize;
    ch->ground = ch->basey + ch->bodyHeight;
    const std::vector<gfx::TraceEntry> trace = Draw();
    EXPECT_EQ(Names(trace), std::vector<std::string>{c.sprite}) << c.what;
    EXPECT_EQ(CountAt(trace, c.sprite, ch->basex, ch->ground), 1) << c.what;
  }
  // Out of view: nothing.
  SetUp();
  W().Create<Character>(20000, 20000);
  Steps(2);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(GroundTest, PointerArrowsOverTheTargetAndBesideTheChefWhenFar) {
  struct Case {
    double distance;
    bool bigArrow;
    int arrows;
  };
  // At 800 the arrow over the target is enough even with bigArrow set. At 1200 the second one
  // joins it, but not without the flag, so the switch lies somewhere between the two distances.
  const Case cases[] = {{500, true, 1}, {800, true, 1}, {1200, true, 2}, {1200, false, 1}};
  for (const Case& c : cases) {
    SetUp();
    PlayerFighter& chef = *W().Create<PlayerFighter>(1000, 2000);
    GameObject& target = *W().Create<GameObject>(1000 + c.distance, 2000);
    chef.pointOfInterest = engine::Ref<engine::Instance>(&target);
    chef.showBigArrow = c.bigArrow;
    chef.bigArrowTime = c.bigArrow ? 240 : 0;
    Steps(1);
    const std::vector<gfx::TraceEntry> trace = DrawEnd();
    ASSERT_EQ(static_cast<int>(trace.size()), c.arrows) << c.distance;
    for (const auto& e : trace) EXPECT_EQ(e.sprite, "sprite_arrow_trail_new");
    EXPECT_EQ(CountAt(trace, "sprite_arrow_trail_new", target.x, target.y - 80 - 10 * Sin01()), 1)
        << c.distance;
    // With two arrows the chef's comes first in the trace. It stands 100 to the side of the chef
    // and swings along the line to the target, so its height stays at basey.
    if (c.arrows == 2) {
      // Beside the chef, toward the target (to the right here).
      EXPECT_NEAR(trace[0].x, chef.basex + 100 + 10 * Sin01Abs(), 1e-6);
      EXPECT_NEAR(trace[0].y, chef.basey, 1e-6);
    }
  }
  // No point of interest: no arrows.
  SetUp();
  W().Create<PlayerFighter>(1000, 2000);
  Steps(1);
  EXPECT_TRUE(DrawEnd().empty());
}

TEST_F(GroundTest, SelectModeHidesTheGroundButNotThePointerArrows) {
  SpawnStation(0, 0, "appleTree");
  SpawnPurchaseZone(6, 0, "juicer", 40);
  PlayerFighter& chef = *W().Create<PlayerFighter>(1000, 2000);
  GameObject& target = *W().Create<GameObject>(1500, 2000);
  chef.pointOfInterest = engine::Ref<engine::Instance>(&target);
  DestMarkerShow(100, 100);
  Steps(2);
  // Something must be drawn here first, or the empty result in select mode would prove nothing.
  ASSERT_FALSE(Draw().empty());
  GameSetContext(5);
  ASSERT_TRUE(InSelectMode());
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(Names(DrawEnd()), std::vector<std::string>{"sprite_arrow_trail_new"});
}

TEST_F(GroundTest, TheControlHintCountsDownAndDrawsOnlyWhereItIsShown) {
  for (const bool shown : {false, true}) {
    SetUp();
    S().drawControls = shown;
    PlayerFighter& chef = *W().Create<PlayerFighter>(1000, 2000);
    chef.showControlsIcon = true;
    chef.controlsIconBump = 0.2;
    // Three draw ends use this up, the one below and the two after it, whether or not the hint is
    // drawn.
    chef.hideControlsIn = 3;
    std::vector<gfx::TraceEntry> trace = DrawEnd();
    EXPECT_EQ(CountAt(trace, gfx::SpriteGet(chef.controlsIcon)->name, chef.x, chef.basey + 150),
              shown ? 1 : 0);
    // One draw end takes 0.05 off the bump, from 0.2 to 0.15, even where the hint stays hidden.
    EXPECT_NEAR(chef.controlsIconBump, 0.15, 1e-9);
    DrawEnd();
    DrawEnd();
    EXPECT_FALSE(chef.showControlsIcon);
    EXPECT_TRUE(DrawEnd().empty());
  }
}

TEST_F(GroundTest, TheCharacterPassRunsOnceAFrameInTheGameRoomOnly) {
  Character& c = *W().Create<Character>(2000, 2000);
  Steps(1);
  CharSetAltitude(c, 0, 10);
  c.basey = 2100;
  Steps(1);
  // One altitude step, not two, and the drawn position follows the base.
  EXPECT_DOUBLE_EQ(c.altitude, 10);
  EXPECT_DOUBLE_EQ(c.y, c.basey + c.bodyWiggle - c.altitude);
  EXPECT_EQ(S().step, 2);

  // Outside the game room the ground layer leaves characters alone.
  engine::ResetWorld();
  CacheClear();
  // The world is built by hand here, with a room of another name, the start and then the config.
  // The altitude set below must stay unapplied and the layer's step counter at 0, although the
  // world itself takes a step.
  W().AddRoom({"RoomSplash", 1280, 720, {}});
  W().Start();
  W().Create<Config>(0, 0);
  Character& idle = *W().Create<Character>(500, 500);
  CharSetAltitude(idle, 0, 10);
  Steps(1);
  EXPECT_DOUBLE_EQ(idle.altitude, 0);
  EXPECT_EQ(S().step, 0);
}

TEST_F(GroundTest, CoinsInViewGlintEveryTwentiethFrame) {
  Good(1000, 1000, "coin");
  Good(1200, 1000, "coin");
  Item& stacked = Good(1400, 1000, "coin");
  stacked.drawShadow = false;  // under another coin of its pile
  Good(1600, 1000, "apple");
  Good(9000, 9000, "coin");  // out of view
  Steps(30);
  const int front = ParticleSystemId("psFront");
  while ((GetMisc()->step + 1) % 20 != 0) Steps(1);
  // The loop above stops one short of a multiple of 20. Clearing here leaves just the glints of
  // the very next step to count.
  gfx::ParticlesClear(front);
  Steps(1);
  // One for each coin lying open in view; the stacked coin, the apple and the far coin give none.
  EXPECT_EQ(gfx::ParticleCount(front), 2);
  // The first particle belongs to the coin at 1000 and the second to the one at 1200, so the order
  // in which the coins are handled matters here.
  for (int i = 0; i < 2; ++i) {
    gfx::ParticleState p;
    ASSERT_TRUE(gfx::ParticleGet(front, i, p));
    EXPECT_NEAR(p.y, 1000, 1e-6);
    EXPECT_LE(std::fabs(p.x - (i == 0 ? 1000 : 1200)), 30);
    EXPECT_GE(p.life, 120);
    EXPECT_LE(p.life, 150);
  }
  // 19 steps fall short of the next glint, and as a particle lives at least 120 frames the count
  // stays at 2. The twentieth step brings 2 more.
  Steps(19);
  EXPECT_EQ(gfx::ParticleCount(front), 2);
  Steps(1);
  EXPECT_EQ(gfx::ParticleCount(front), 4);
  const gfx::ParticleType* t = ParticleTypeSettings("starPointer");
  ASSERT_NE(t, nullptr);
  // Without gravity a star keeps the direction it was given, which lies within 15 of 90. It ends
  // fainter than it starts.
  EXPECT_DOUBLE_EQ(t->gravity, 0);
  EXPECT_DOUBLE_EQ(t->dirMin, 75);
  EXPECT_DOUBLE_EQ(t->dirMax, 105);
  EXPECT_DOUBLE_EQ(t->alpha1, 0.75);
  EXPECT_DOUBLE_EQ(t->alpha3, 0.25);
}

}  // namespace
