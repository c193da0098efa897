/*
 * Draws the ground layer under the game's objects and the guide arrows over it, from one
 * persistent instance. Its end step copies the camera bounds and refreshes inView on the game
 * objects; character posing, coin glints and the drawing that follows rely on those flags. OnDraw
 * then paints shadows and ground marks from the bottom up, and OnDrawEnd adds the controls hint
 * and the arrows to a point of interest.
 */
#include "kitchen/shadows.h"

#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "customers/zone_draw.h"
#include "engine/core/angle.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/release.h"
#include "kitchen/item.h"
#include "kitchen/station.h"
#include "wardrobe/shop.h"
#include "engine/gfx/sprite_handle.h"

namespace gfx = engine::gfx;

namespace {

constexpr int kInViewRecheck = 5;  // frames between view tests of an object already in view
constexpr int kGlintEvery = 20;
constexpr double kDestScaleMax = 1.4;
constexpr double kBigArrowFrom = 800;

struct GroundSprites {
  gfx::SpriteHandle shadow{"sprite_char_shadow"};
  gfx::SpriteHandle indicator{"sprite_char_indicator_yellow"};
  gfx::SpriteHandle dest{"sprite_destination_mark"};
  gfx::SpriteHandle arrow{"sprite_arrow_trail_new"};
};
// Built on the first call rather than at program start, then shared by the draw methods.
const GroundSprites& Sprites() {
  static const GroundSprites s;
  return s;
}

bool InGameRoom() { return engine::GetWorld().RoomName() == "RoomGame"; }

// Slow rising stars over a coin lying on the ground.
void SetGlintParticle() {
  gfx::ParticleType* t = ParticleTypeSettings("starPointer");
  if (!t) return;
  t->sizeMin = 0.7;
  t->sizeMax = 1.2;
  t->sizeIncr = -0.005;
  t->sizeWiggle = 0.1;
  t->speedMin = 1;
  t->speedMax = 1.5;
  t->speedIncr = -0.01;
  t->dirMin = 75;
  t->dirMax = 105;
  t->dirIncr = 0;
  t->dirWiggle = 30;
  t->lifeMin = 120;
  t->lifeMax = 150;
  t->gravity = 0;
  t->alpha1 = 0.75;
  t->alpha2 = 0.5;
  t->alpha3 = 0.25;
}

// Degrees, counterclockwise, y growing downward.
double DirectionTo(double x1, double y1, double x2, double y2) {
  // The y difference is reversed because y grows downward: a target straight below gives -90, the
  // angle OnDrawEnd uses for its downward arrow.
  return std::atan2(y1 - y2, x2 - x1) * 180 / engine::kPi;
}

void DrawArrow(double x, double y, double angle) {
  gfx::DrawSpriteExt(Sprites().arrow, 0, x, y, 1.2, 1.2, angle, gfx::kWhite, 1);
}

}  // namespace

void Shadows::OnCreate() {
  persistent = true;
  depth = 199;
  // After every character and owner has moved and fired its triggers.
  engine::SetKindEventOrder(StaticKind(), engine::Event::EndStep, 1);
}

// The flag is set only on entering the game room; in other rooms it keeps its last value. A
// missing Config turns the hint off, while a missing Game counts as not co-op.
void Shadows::OnRoomStart() {
  if (!InGameRoom()) return;
  const Config* c = GetConfig();
  const Game* g = GetGame();
  drawControls = c && c->browser && !IsTouchDevice() && !(g && g->isCoop);
}

void Shadows::OnEndStep() {
  // Without a camera the last bounds stay in use.
  if (const Camera* cam = GetCamera()) {
    vLeft = cam->vLeft;
    vRight = cam->vRight;
    vTop = cam->vTop;
    vBottom = cam->vBottom;
  }
  if (!InGameRoom()) return;
  engine::World& world = engine::GetWorld();
  ShopsCheckOpen();

  // An object coming into view is drawn at once; one leaving may be drawn a few frames longer.
  // Tested before the character pass so a character made this frame is posed before it draws.
  const bool recheck = step % kInViewRecheck == 0;
  // An object that leaves the view at step 6 keeps its flag until the recheck at step 10.
  world.Each<GameObject>([&](GameObject& o) {
    if (o.inView && !recheck) return;
    // Objects without a rectangle always count as in view, and touching the edge of the view is
    // enough for the rest.
    o.inView = !o.hasRect ||
               (o.right >= vLeft && o.left <= vRight && o.bottom >= vTop && o.top <= vBottom);
  });

  CharsEndStep();
  if (!bloods.empty()) BloodUpdate(*this);

  const Misc* misc = GetMisc();
  const bool glintNow = misc && misc->step % kGlintEvery == 0;
  bool glintSet = false;
  world.Each<Item>([&](Item& item) {
    if (!item.inView || !item.drawShadow || item.ID != "coin") return;
    if (!glintSet) {
      // Done once per frame at most, and only when a visible coin with a shadow exists, even on
      // frames that emit nothing.
      SetGlintParticle();
      glintSet = true;
    }
    if (!glintNow) return;
    // Two draws in a fixed order, so a seed replays the same glints.
    const double a = static_cast<double>(engine::Rng().IntRange(0, 30));
    // C++ leaves the order of two calls within one subtraction open, hence the separate
    // statements. The difference centres on 0, so the stars gather over the middle of the coin.
    const double b = static_cast<double>(engine::Rng().IntRange(0, 30));
    ParticleEmit("psFront", item.x + a - b, item.y, "starPointer", 1);
  });
  // Counts game room frames only, because other rooms return earlier.
  ++step;
}

// Later draws cover earlier ones, so the order here is the layering: stations, blood, zones,
// destination mark, arrow path, items, characters.
void Shadows::OnDraw() {
  if (InSelectMode()) return;
  const GroundSprites& spr = Sprites();
  const Misc* misc = GetMisc();
  const double pulse = misc ? misc->sin01abs : 0.0;
  engine::World& world = engine::GetWorld();
  shadowsDrawn = 0;
  gfx::SetColor(gfx::kWhite);
  gfx::SetAlpha(1);

  world.Each<Station>([&](Station& s) {
    if (!s.inView) return;
    if (s.drawShadow) {
      gfx::DrawSpriteExt(spr.shadow, 0, s.x, s.y + s.yShad, s.shadScale, s.shadScale, 0,
                         gfx::kWhite, 1);
      // Only station shadows are counted, not those of items or characters.
      ++shadowsDrawn;
    }
    if (s.groundSprite != gfx::kNoSprite)
      gfx::DrawSpriteExt(s.groundSprite, 0, s.x, s.y, 1.8, 1.8, 0, gfx::kWhite, 1);
  });

  if (!bloods.empty()) DrawBlood(*this);
  DrawZones();

  if (drawDest) {
    gfx::DrawSpriteExt(spr.dest, 0, xDest, yDest, scaleDest, scaleDest, 0, gfx::kWhite, 1);
    // The mark grows as it is drawn, so its growth pauses whenever select mode skips this method.
    if (scaleDest < kDestScaleMax) scaleDest = reach(scaleDest, kDestScaleMax, 0.1);
  }

  DrawArrowPath(arrowPath ? &*arrowPath : nullptr);

  world.Each<Item>([&](Item& item) {
    // Placed before the view test so that a gift out of view gets its depth too. At y 500 the
    // depth is -10530.
    if (item.ID == "gift") {
      item.depthOffset = -30;
      item.depth = -10000 - item.y - 30;
    }
    if (!item.inView) return;
    if (item.drawShadow)
      gfx::DrawSpriteExt(spr.shadow, 0, item.x + item.xShadow, item.y + item.yShadow,
                         item.xShadScale, item.yShadScale, 0, gfx::kWhite, 1);
    if (item.highlight) {
      // The scale runs from 0.7 at pulse 0 to 0.8 at pulse 1, and stays at 0.7 without a Misc.
      const double s = 0.7 + 0.1 * pulse;
      gfx::DrawSpriteExt(spr.indicator, 0, item.basex, item.basey + item.yShadow, s, s, 0,
                         gfx::kWhite, 0.2);
    }
  });

  world.Each<Character>([&](Character& c) {
    if (!c.inView) return;
    gfx::SpriteId s = spr.shadow;
    // A living chef on foot gets the indicator in place of the shadow. The cast relies on the IsA
    // test before it.
    if (c.IsA<Player>() && !c.dead && !c.inVehicle) s = static_cast<Player&>(c).indicatorSprite;
    // Drawn at the character's ground height rather than its y.
    gfx::DrawSpriteExt(s, 0, c.basex, c.ground, c.finalShadowSize, c.finalShadowSize, 0,
                       gfx::kWhite, 1);
  });
}

void Shadows::OnDrawEnd() {
  const Misc* misc = GetMisc();
  const double wave = misc ? misc->sin01 : 0.0;
  const double pulse = misc ? misc->sin01abs : 0.0;
  engine::GetWorld().Each<Player>([&](Player& chef) {
    if (chef.showControlsIcon) {
      // The bump settles even while drawControls is off, and so does the countdown below.
      chef.controlsIconBump = reach(chef.controlsIconBump, 0, 0.05);
      if (drawControls) {
        const double s = 0.9 + 0.1 * pulse + chef.controlsIconBump;
        gfx::DrawSpriteExt(chef.controlsIcon, 0, chef.x, chef.basey + 150, s, s, 0, gfx::kWhite,
                           1);
      }
      // 0 means no countdown is running. A value of 3 shows the icon for this draw and two more,
      // then hides it.
      if (chef.hideControlsIn > 0 && --chef.hideControlsIn == 0) chef.showControlsIcon = false;
    }
    const engine::Instance* poi = chef.pointOfInterest.Get();
    if (!poi) return;
    const double px = poi->x, py = poi->y;
    // A far target gets two arrows: this one circling the chef, and the one above the target drawn
    // below.
    if (chef.drawBigArrow && std::hypot(px - chef.basex, py - chef.basey) > kBigArrowFrom) {
      const double dir = DirectionTo(chef.basex, chef.basey, px, py);
      const double r = 100 + 10 * pulse;
      const double rad = dir * engine::kPi / 180;
      // The sine is subtracted because y grows downward: for a target straight below, the angle is
      // -90, the sine is -1 and the arrow lands r px under the chef.
      DrawArrow(chef.basex + std::cos(rad) * r, chef.basey - std::sin(rad) * r, dir);
    }
    // Hovers 80 px above the target, plus up to 10 px as wave goes from 0 to 1.
    DrawArrow(px, py - 80 - 10 * wave, -90);
  });
}

void Shadows::DumpFields(engine::Json& out) const {
  out["isGameRunning"] = isGameRunning;
  out["createCount"] = createCount;
  out["step"] = step;
  out["shadowsDrawn"] = shadowsDrawn;
  out["drawDest"] = drawDest;
  // The destination members are left out while no mark is shown, so a reader must check drawDest
  // first.
  if (drawDest) {
    out["xDest"] = xDest;
    out["yDest"] = yDest;
    out["scaleDest"] = scaleDest;
  }
  out["perfMode"] = perfMode;
  out["bloodCount"] = static_cast<int>(bloods.size());
  out["drops"] = static_cast<int>(drops.size());
  // Naming the member creates it, so the key appears only when a path exists.
  if (arrowPath) arrowPath->Dump(out["arrowPath"]);
}

Shadows* GetShadows() { return engine::GetWorld().First<Shadows>(); }
