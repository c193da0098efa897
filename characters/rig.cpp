/*
 * Poses a character made of part sprites and paints it, with all state held in the Character
 * itself. The pose pass picks part angles and a target rotation from the movement, then advances
 * the rotation, then derives the anchor points; drawing only reads those results, apart from the
 * neck layer's animation frame. Spins and hops started elsewhere leave counters that the rotation
 * step uses up frame by frame. Flashes run on their own step, against the global step counter. A
 * second, smaller path shows a character as one sprite taken from a table of slots.
 */
#include "characters/rig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "characters/character.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"
#include "characters/equip.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/core/angle.h"

namespace gfx = engine::gfx;

namespace {


// The pig's parts: the default set and the set of any kind that names none of its own.
constexpr const char* kDefaultBody = "sprite_char_1";
constexpr const char* kDefaultEye = "sprite_char_eye_1";
constexpr const char* kDefaultEar = "sprite_char_ear_1";
constexpr const char* kDefaultSnout = "sprite_char_snout_1";
constexpr const char* kDefaultLeg = "sprite_char_leg_1";

// Anchor layout of the rig, in pixels and degrees from the body centre along the base angle.
constexpr double kEarDist = 36, kEarAngle = 95, kEarSpread = 24;
constexpr double kEyeDist = 38, kEyeAngle = 55, kEyeSpread = 12.5;
constexpr double kSnoutDist = 28, kSnoutAngle = 20;
constexpr double kEaseStep = 5;      // degrees a frame toward the target angle
constexpr double kBumpEase = 0.025;  // scale bump back toward 0 a frame

// The blanket is looked up once per manifest load, not once a frame.
gfx::SpriteId BlanketSprite() {
  static const gfx::SpriteHandle sprite("sprite_item_blanket");
  return sprite;
}

// A kind record's part: a sprite name or an id; the default when the record has none.
gfx::SpriteId KindPart(const engine::Json& kind, const char* key, gfx::SpriteId fallback) {
  const auto it = kind.find(key);
  if (it == kind.end() || it->is_null()) {
    // The key holds the part's name, so each missing part is logged once however many characters
    // lack it.
    engine::LogOnce(
        std::string("rig-kind-part:") + key,
        std::string("RigSpritesReset: kind record has no '") + key + "'; keeping the default part");
    return fallback;
  }
  if (it->is_string()) return gfx::SpriteFind(it->get_ref<const std::string&>());
  if (it->is_number_integer()) return it->get<gfx::SpriteId>();
  engine::LogOnce(std::string("rig-kind-bad:") + key,
                  std::string("RigSpritesReset: kind part '") + key +
                      "' is neither a sprite name nor an id; keeping the default part");
  return fallback;
}

// The sign of xscale mirrors the part for the facing. Parts are drawn fully opaque: c.alpha counts
// only in RigDrawBaked and EnemyDraw.
void DrawPart(gfx::SpriteId s, double frame, double x, double y, const Character& c, double angle,
              gfx::Color tint) {
  if (s == gfx::kNoSprite) return;
  gfx::DrawSpriteExt(s, frame, x, y, c.xscale, c.yscale, angle, tint, 1);
}

void DrawHat(const Character& c) {
  DrawPart(c.hatSprite, c.hatFrame, c.hx, c.hy, c, c.angle, gfx::kWhite);
}

void DrawNeck(Character& c) {
  // The frame advances here, in drawing, so the neck animation stands still while the character is
  // not drawn. RigDraw reaches this at most once a call because its two neckDepth tests exclude
  // each other.
  c.neckFrame += c.neckAnim;
  DrawPart(c.neckSprite, c.neckFrame, c.x, c.y, c, c.angle, static_cast<gfx::Color>(c.blend));
}

std::string SpriteNameOrNone(gfx::SpriteId s) {
  const gfx::SpriteInfo* info = gfx::SpriteGet(s);
  return info ? info->name : std::string("none");
}

// Guards the slot table for both slot functions. The log key is the caller's name, so only the
// first bad slot from each caller is recorded.
bool SlotInRange(const Character& c, int slot, const char* caller) {
  if (slot >= 0 && slot < static_cast<int>(c.sprites.size())) return true;
  engine::LogOnce(std::string("rig-slot:") + caller,
                  std::string(caller) + ": no sprite slot " + std::to_string(slot));
  return false;
}

}  // namespace

// ---- Set-up.

void RigInit(Character& c) {
  c.rig = true;
  c.size = 1;
  c.hatSprite = -1;
  c.hatDepth = -1;
  c.hatAnim = 0;
  c.hatFrame = 0;
  c.neckSprite = -1;
  c.neckDepth = 0;
  c.neckAnim = 0;
  c.neckFrame = 0;
  c.pantsSprite = -1;
  c.glassSprite = -1;
  c.glassDepth = 0;
  c.tempEyesTime = 0;
  c.defaultEyes = "itemNone";
  c.tmpAngle = 0;
  c.earDistWiggle = 0;
  c.bodyWiggle = 0;
  // Runs after the outfit fields are cleared because it ends by applying the outfit, and before
  // the anchors are worked out.
  RigSpritesReset(c);
  RigCalcSpritetPositions(c);
}

void RigSpritesReset(Character& c, const engine::Json& kind) {
  c.bodySprite = gfx::SpriteFind(kDefaultBody);
  c.eyeSprite = gfx::SpriteFind(kDefaultEye);
  c.legSprite = gfx::SpriteFind(kDefaultLeg);
  c.earSprite = gfx::SpriteFind(kDefaultEar);
  c.snoutSprite = gfx::SpriteFind(kDefaultSnout);
  if (kind.is_object()) {
    c.bodySprite = KindPart(kind, "body", c.bodySprite);
    c.eyeSprite = KindPart(kind, "eye", c.eyeSprite);
    c.legSprite = KindPart(kind, "leg", c.legSprite);
    c.earSprite = KindPart(kind, "ear", c.earSprite);
    c.snoutSprite = KindPart(kind, "snout", c.snoutSprite);
  } else if (!kind.is_null()) {
    engine::LogOnce("rig-kind-type", "RigSpritesReset: kind is not a record; using the pig");
  }
  c.sprite = c.bodySprite;
  RigUpdateOutfit(c);  // the face follows the parts
}

void RigSpriteReplace(Character& c, gfx::SpriteId sprite) {
  c.bodySprite = c.sprite = sprite;
  c.eyeSprite = c.legSprite = c.earSprite = c.snoutSprite = gfx::kNoSprite;
  RigUpdateOutfit(c);
}

// ---- The per-frame pose.

void RigAlignBodyParts(Character& c) {
  c.snoutAngle = 0;
  c.bodyLean = c.maxBodyLean;

  // A temporary face (sleepy, happy) runs out here, so it lasts only while the character is seen.
  if (c.tempEyesTime > 0 && --c.tempEyesTime == 0) CharSetDefaultFace(c);

  const Misc* misc = GetMisc();
  // Without the clocks both waves are 0, and ears and legs hold the middle of their swing.
  const double s1 = misc ? misc->sin01 : 0.0;
  const double s3 = misc ? misc->sin03 : 0.0;
  const double lean = c.bodyLean;
  // True when the character moves the way it faces; the poses below differ for moving backwards.
  const bool sameWay = c.dir == c.bdir;

  if (c.isMidAir) {
    if (c.altSpeed > 0) {  // rising
      c.eyeAngle = {10, 10};
      c.earDistWiggle = -3;
      if (sameWay) {
        c.earAngle = {45 + 10 * s3, -45 + 10 * s3};
        c.legAngle.fill(-30 + 5 * s3);
        RigSetTargetAngle(c, lean * c.dir);
      } else {
        c.earAngle = {60 + 10 * s3, 10 * s3};
        c.legAngle.fill(30 + 5 * s3);
        RigSetTargetAngle(c, -lean * c.dir);
      }
    } else {  // falling
      c.earDistWiggle = 3;
      c.legAngle.fill(30 + 5 * s3);
      if (sameWay) {
        c.eyeAngle = {-30, -30};
        c.earAngle = {-45 + 10 * s3, 45 + 10 * s3};
        RigSetTargetAngle(c, -10.0 * c.dir);
      } else {
        c.eyeAngle = {0, 0};
        c.earAngle = {60 + 10 * s3, 10 * s3};
        RigSetTargetAngle(c, -5.0 * c.dir);
      }
    }
  } else {
    c.mSpeedMod = c.mSpeed * c.legMoveMod;
    c.eyeAngle = {-10, -10};
    c.earDistWiggle = 0;
    if (c.mSpeedMod == 0) {  // standing
      c.earAngle = {10 * s1, -20 + 10 * s1};
      c.legAngle = {0, 0};
      c.legPos = {0, 0};
      // Stopping resets the swing, so the next walk starts from the middle with the near leg going
      // the same way each time.
      c.legDir = {1, -1};
      RigSetTargetAngle(c, 0);
    } else {
      c.legRange = c.legRangeMax * c.mSpeedMod;
      // The floor of 0.1 keeps the legs swinging at a crawl, where the scaled speed would hardly
      // move them.
      c.legSpd = std::max(0.1, c.legSpdMax * c.mSpeedMod);
      RigMoveLeg(c, 0);
      // Only leg 0 is advanced. With legPos[0] at 0.5 and a range of 30 the legs stand at 15 and
      // -15, so they cannot drift out of step.
      c.legAngle[1] = -c.legPos[0] * c.legRange;  // the far leg mirrors the near one
      if (sameWay) {
        c.earAngle = {10 * s3, -10 * s3};
        RigSetTargetAngle(c, 15.0 * c.dir);
      } else {
        // The ear angles are not written in this case and stay as the previous pose left them.
        RigSetTargetAngle(c, -5.0 * c.dir);
      }
    }
    c.adjustAngle = true;
  }

  // The rotation goes first: it can change both the angle and the drawn y (the dip of a roll), and
  // the anchor points are computed from them.
  RigUpdateImageAngle(c);
  RigCalcSpritetPositions(c);
}

void RigMoveLeg(Character& c, int leg) {
  if (leg < 0 || leg > 1) {
    engine::LogOnce("rig-leg", "RigMoveLeg: no leg " + std::to_string(leg));
    return;
  }
  const auto i = static_cast<std::size_t>(leg);
  double& pos = c.legPos[i];
  int& dir = c.legDir[i];
  // With legSpd 0.4, starting from 0 upward, legPos runs 0.4, 0.8, 0.4, 0, -0.4, -0.8, -0.8, -0.4.
  // The top turns and steps down in one call, since the second test sees the new direction; the
  // bottom spends a call on turning. From 0 a legSpd above 1 passes neither test and the leg stays
  // put.
  if (pos <= 1 - c.legSpd && dir == 1)
    pos += c.legSpd;
  else
    dir = -1;
  if (pos >= -1 + c.legSpd && dir == -1)
    pos -= c.legSpd;
  else
    dir = 1;
  c.legAngle[i] = pos * c.legRange;
}

void RigSetTargetAngle(Character& c, double angle, bool atOnce) {
  c.targetAngle = angle;
  if (atOnce) c.angle = angle;
  // Compared after the optional jump, so setting the angle at once also switches the easing off.
  c.adjustAngle = c.angle != c.targetAngle;
}

void RigUpdateImageAngle(Character& c) {
  // With autoAngle off nothing below runs: scales stay as set, and a bump or spin waits with its
  // counters unchanged.
  if (!c.autoAngle) return;
  c.xscale = c.scale * c.bdir - c.squish + c.bumpScale;
  c.yscale = c.scale + c.squish + c.bumpScale;
  // The scales above used the bump before this easing, so the first frame shows it in full. A bump
  // of 0.1 fades in about four frames.
  if (c.bumped) {
    c.bumpScale = reach(c.bumpScale, 0, kBumpEase);
    if (c.bumpScale == 0) c.bumped = false;
  }
  // These targets replace the one RigAlignBodyParts has just chosen, and the tilt of a dead or
  // sleeping character, set last, replaces the hanging one. The tilt waits while degrees of a roll
  // are left.
  if (c.hanging) RigSetTargetAngle(c, 15.0 * c.bdir);
  if (c.dead || c.sleeping) {
    c.bodyWiggleMax = 0;  // for good: waking does not bring the bob back
    if (c.roll == 0) RigSetTargetAngle(c, c.deathAngle * c.bdir);
  }
  const double spd = GetMisc() ? GetMisc()->spd : 1.0;
  // The knock-back spin comes before an ordinary roll, which keeps its remaining degrees until
  // this one is done. It turns by the same amount each call, while the roll is scaled by the game
  // speed.
  if (c.kb && c.kbRoll > 0) {
    c.angle += c.kbRollSpd;
    c.kbRoll -= c.kbRollSpdAbs;
    if (c.kbRoll <= 0) RigSetTargetAngle(c, 0, true);
  } else if (c.rolling && c.roll > 0) {
    // A roll of 360 at speed -30 with spd 1 takes 12 frames: the angle falls by 30 each time while
    // the remainder, reduced by the absolute speed, goes from 360 to 0. Ending sets the angle to 0
    // at once, which drops any overshoot.
    c.angle += c.rollSpeed * spd;
    c.roll -= c.rollSpeedAbs * spd;
    // Dips at the half turn, as if rolling over the ground.
    if (c.rollWobble) c.y += c.rollHeightFix * std::fabs(engine::dsin(c.angle * 0.5));
    if (c.roll <= 0) {
      c.roll = 0;
      c.rolling = false;
      RigSetTargetAngle(c, 0, true);
      // Passes real as false, so the closing hop is not counted as a jump, and keeps the current
      // sideways speed.
      if (c.onGround && !c.dead && c.rollEndJump) RigJump(c, -4, c.hSpeed, false);
    }
  } else if (c.adjustAngle) {
    c.angle = AngleCloser(c.angle, c.targetAngle, kEaseStep);
    if (c.angle == c.targetAngle) c.adjustAngle = false;
  }
}

void RigCalcSpritetPositions(Character& c) {
  const double bd = c.bdir;
  // The pose angles are written for a character facing right. Multiplying by the facing mirrors
  // them: a leg at 30 is drawn at -30 when facing left with a body angle of 0.
  c.legAngleFixed0 = c.bodyAngle + c.legAngle[0] * bd;
  c.legAngleFixed1 = c.bodyAngle + c.legAngle[1] * bd;
  c.eyeAngleFixed0 = c.bodyAngle + c.eyeAngle[0] * bd;
  c.eyeAngleFixed1 = c.bodyAngle + c.eyeAngle[1] * bd;
  c.earAngleFixed0 = c.bodyAngle + c.earAngle[0] * bd;
  c.earAngleFixed1 = c.bodyAngle + c.earAngle[1] * bd;
  c.snoutAngleFixed = c.bodyAngle + c.snoutAngle * bd;

  // Facing left, the layout turns half round so every offset mirrors.
  const double b = c.bdir == 1 ? c.bodyAngle : c.angle + 180;

  c.feetRad = c.baseFeetSpread * c.smod;
  // The bob is taken off the leg length, so a bodyWiggle of 3 brings the feet 3 pixels closer to
  // the body centre.
  const double feetDist = c.baseFeetDist * c.smod - c.bodyWiggle;
  const double feetAngle = b + c.legStartAngle * bd - c.bodyLean * bd;
  c.fx = c.x + engine::LengthDirX(feetDist, feetAngle);
  c.fy = c.y + engine::LengthDirY(feetDist, feetAngle);
  const double feetDx = engine::LengthDirX(c.feetRad, b), feetDy = engine::LengthDirY(c.feetRad, b);
  // Each pair sits evenly on both sides of its centre along the base angle. Point 2 belongs to the
  // far leg, painted before the body, and point 1 to the near leg, painted over it.
  c.f1x = c.fx - feetDx;
  c.f1y = c.fy - feetDy;
  c.f2x = c.fx + feetDx;
  c.f2y = c.fy + feetDy;

  c.earRad = kEarSpread * c.smod;
  const double earDist = kEarDist + c.earDistWiggle;
  c.rx = c.x + engine::LengthDirX(earDist, b + kEarAngle * bd);
  c.ry = c.y + engine::LengthDirY(earDist, b + kEarAngle * bd);
  const double earDx = engine::LengthDirX(c.earRad, b), earDy = engine::LengthDirY(c.earRad, b);
  c.r1x = c.rx - earDx;
  c.r1y = c.ry - earDy;
  c.r2x = c.rx + earDx;
  c.r2y = c.ry + earDy;

  // Facing right and upright the eyes' centre lies at 55 degrees; facing left the base is 180 and
  // the offset -55, giving 125, its mirror image.
  c.ex = c.x + engine::LengthDirX(kEyeDist, b + kEyeAngle * bd);
  c.ey = c.y + engine::LengthDirY(kEyeDist, b + kEyeAngle * bd);
  c.eyeRad = kEyeSpread;
  const double eyeDx = engine::LengthDirX(c.eyeRad, b), eyeDy = engine::LengthDirY(c.eyeRad, b);
  // The signs are the reverse of those for feet and ears: the first eye takes the plus side, and
  // RigDraw pairs it with eyeAngleFixed0.
  c.e1x = c.ex + eyeDx;
  c.e1y = c.ey + eyeDy;
  c.e2x = c.ex - eyeDx;
  c.e2y = c.ey - eyeDy;

  // The hat bobs half as far again as the body, unless the item keeps it still.
  const double hatDist = c.bodyWiggle * 0.5 * c.hatWiggle;
  // This direction points down for either facing when upright (-90, or 180 + 90). A bodyWiggle of
  // 4 with hatWiggle 1 therefore puts the hat 2 pixels lower.
  c.hx = c.x + engine::LengthDirX(hatDist, b - 90 * bd);
  c.hy = c.y + engine::LengthDirY(hatDist, b - 90 * bd);

  c.sx = c.x + engine::LengthDirX(kSnoutDist, b + kSnoutAngle * bd);
  c.sy = c.y + engine::LengthDirY(kSnoutDist, b + kSnoutAngle * bd);
}

void RigJump(Character& c, double v, double h, bool real) {
  if (real) {
    ++c.jumpCount;
    c.jumping = true;
  }
  c.onGround = false;
  c.vSpeed = v;
  c.hSpeed = h;
  c.thSpeed = h;
  // Ends a knock-back as well: its spin needs kb set, so degrees left in kbRoll stop turning the
  // body.
  c.kb = false;
  c.basey -= std::fabs(v);
}

void RigRoll(Character& c, double degrees, double speed) {
  // The degrees must be above 0 and the speed not 0. The sign of the speed gives the sense of
  // turning, and the count goes down by its size until it runs out.
  c.roll = degrees;
  c.rollSpeed = speed;
  c.rollSpeedAbs = std::fabs(speed);
  c.rollEndJump = true;
  c.rolling = true;
}

// ---- Queries.

bool RigIsFrozen(const Character& c) { return c.freeze > 0 || c.frozen || c.ghost; }

bool RigOnGround(const Character&) { return true; }

bool RigHasValidTarget(const Character& c) {
  const engine::Instance* t = c.target.Get();
  if (!t) return false;
  // Only a GameObject has the dead flag, so the kind is tested before the cast; a target of
  // another kind counts as valid as long as it exists.
  return !(t->IsA<GameObject>() && static_cast<const GameObject*>(t)->dead);
}

engine::Instance* RigFindClosestValidTarget(const Character& self, const engine::KindInfo& kind) {
  engine::Instance* best = nullptr;
  double bestDist = 0;
  engine::GetWorld().Each(kind, [&](engine::Instance& i) {
    if (&i == &self) return;
    bool seen = InView(i.x, i.y);
    if (i.IsA<GameObject>()) {
      const auto& g = static_cast<const GameObject&>(i);
      if (g.dead) return;
      seen = ObjectInView(g);
    }
    // With targetOffScreen false this drops what is out of view; with it true, what is in view.
    if (seen == self.targetOffScreen) return;
    const double d = std::hypot(i.x - self.x, i.y - self.y);
    if (!best || d < bestDist) {
      best = &i;
      bestDist = d;
    }
  });
  return best;
}

engine::Instance* FindClosest(double x, double y, const engine::KindInfo& kind) {
  return engine::GetWorld().Nearest(kind, x, y);
}

// ---- Drawing.

void RigDraw(Character& c) {
  // Only the body and the blanket lean; the outfit layers turn with the plain angle.
  const double bodyRot = c.angle + c.bodyLean * c.bdir;
  const auto tint = static_cast<gfx::Color>(c.blend);
  const int hd = c.hatDepth;
  const bool hat = c.hasHat;

  DrawPart(c.legSprite, 0, c.f2x, c.f2y, c, c.legAngleFixed1, gfx::kWhite);
  if (c.drawEars) DrawPart(c.earSprite, 0, c.r2x, c.r2y, c, c.earAngleFixed1, gfx::kWhite);
  DrawPart(c.bodySprite, 0, c.x, c.y, c, bodyRot, gfx::kWhite);
  // Each hatDepth matches one place in the order: 2 under the pants, 1 over them, 0 or -4 over the
  // neck layer but under the eyes, -1 over the glasses, -2 or -5 over the near ear. Another value,
  // such as -3, draws no hat.
  if (hat && hd == 2) DrawHat(c);
  // Only the pants and neck layers take the flash tint.
  if (c.hasPants && c.pantsSprite != -1) DrawPart(c.pantsSprite, 0, c.x, c.y, c, c.angle, tint);
  if (hat && hd == 1) DrawHat(c);
  if (c.hasNeck && c.neckSprite != -1 && c.neckDepth == 0) DrawNeck(c);
  if (hat && (hd == 0 || hd == -4)) DrawHat(c);
  if (c.sleeping) DrawPart(BlanketSprite(), 0, c.x, c.y, c, bodyRot, gfx::kWhite);
  if (c.drawEyes) {
    DrawPart(c.eyeSprite, 0, c.e1x, c.e1y, c, c.eyeAngleFixed0, gfx::kWhite);
    DrawPart(c.eyeSprite, 0, c.e2x, c.e2y, c, c.eyeAngleFixed1, gfx::kWhite);
  }
  if (c.hasGlasses) DrawPart(c.glassSprite, 0, c.ex, c.ey, c, c.angle, gfx::kWhite);
  if (hat && hd == -1) DrawHat(c);
  if (c.drawEars) DrawPart(c.earSprite, 0, c.r1x, c.r1y, c, c.earAngleFixed0, gfx::kWhite);
  if (hat && (hd == -2 || hd == -5)) DrawHat(c);
  // A sleeper's near leg is left out because it would be painted over the blanket; the far leg
  // lies beneath it.
  if (!c.sleeping) DrawPart(c.legSprite, 0, c.f1x, c.f1y, c, c.legAngleFixed0, gfx::kWhite);
  if (c.drawSnout) DrawPart(c.snoutSprite, 0, c.sx, c.sy, c, c.snoutAngleFixed, gfx::kWhite);
  if (c.hasNeck && c.neckSprite != -1 && c.neckDepth == -1) DrawNeck(c);
  // A carried weapon would draw itself last; no character of this game carries one.
}

void RigFlash(Character& c, int colour, int times, int frames) {
  c.flashing = true;
  c.flashColor = colour;
  c.flashTimes = times;
  c.flashDur = frames;
  if (colour == -1)
    c.visible = false;
  else
    c.blend = static_cast<std::uint32_t>(colour);
}

void EffectsRigFlash(Character& c, int colour, int times, int frames) {
  if (times < 1) {
    // With no phase to show, the first turn would light it and the next put it out again.
    engine::LogOnce("EffectsRigFlash-times", "EffectsRigFlash: a flash needs at least one phase");
    return;
  }
  RigFlash(c, colour, times, frames);
}

void RigFlashing(Character& c) {
  if (!c.flashing) return;
  const Misc* misc = GetMisc();
  const std::int64_t step = misc ? misc->step : 0;
  const int dur = std::max(1, c.flashDur);  // a zero length would never turn
  // Turns fall on multiples of the length on the global counter, not on the start of the flash. A
  // flash of length 5 begun at step 12 first turns at 15, so its first phase lasts 3 steps.
  // Without the clocks the step is 0 and it turns on every call.
  if (step % dur != 0) return;
  const bool hides = c.flashColor == -1;
  // A hiding flash leaves the tint alone, so its resting phase is told by the visibility.
  const bool resting = hides ? c.visible : c.blend == static_cast<std::uint32_t>(c.blendColor);
  if (resting) {
    if (hides)
      c.visible = false;
    else
      c.blend = static_cast<std::uint32_t>(c.flashColor);
    // With flashTimes 2 the colour set by RigFlash goes off, comes on (1 left) and goes off again;
    // the next turn lights it, reaches 0 and puts it out within the same call, so two phases are
    // seen.
    if (--c.flashTimes <= 0) {
      c.blend = static_cast<std::uint32_t>(c.blendColor);
      if (hides) c.visible = true;
      c.flashing = false;
    }
  } else {
    c.blend = static_cast<std::uint32_t>(c.blendColor);
    if (hides) c.visible = true;
  }
}

// ---- Drawing variants.

void RigDressUp(Character& c, gfx::SpriteId hat, gfx::SpriteId pants, gfx::SpriteId neck,
                gfx::SpriteId glasses) {
  c.hatSprite = hat;
  c.pantsSprite = pants;
  c.neckSprite = neck;
  c.glassSprite = glasses;
  c.hasHat = hat != -1;
  c.hasPants = pants != -1;
  c.hasNeck = neck != -1;
  c.hasGlasses = glasses != -1;
  // Only the wig sets a depth here; another hat keeps whatever hatDepth the character already had.
  if (hat != -1 && hat == gfx::SpriteFind("sprite_wig")) c.hatDepth = 0;
}

bool RigDrawBaked(Character& c) {
  if (c.bakedSprite == gfx::kNoSprite) return false;
  gfx::DrawSpriteExt(c.bakedSprite, 0, c.x, c.y + c.yDrawPush, c.xscale, c.yscale,
                     c.angle + c.bodyLean * c.bdir, static_cast<gfx::Color>(c.blend), c.alpha);
  return true;
}

void RigUpdateBakeryId(Character& c) {
  // Eyes, ears, snout and legs are not part of the id, so characters that differ only in those
  // share one.
  std::string id = c.ID;
  // Appended in two steps: GCC 12 misreads `"-" + string` at -O2 as an overlapping copy.
  for (gfx::SpriteId s : {c.bodySprite, c.hatSprite, c.pantsSprite, c.neckSprite, c.glassSprite}) {
    id += '-';
    id += SpriteNameOrNone(s);
  }
  c.bakeryId = id;
}

void RigAlignBodyPartsForBake(Character& c) {
  c.bodyLean = 0;
  c.bodyWiggle = 0;
  c.eyeAngle = {-10, -10};
  c.earAngle = {10, -10};
  c.legAngle = {0, 0};
  c.angle = 0;
  c.bodyAngle = 0;
  // Called with the angle already 0, so it leaves no easing pending; the anchors come last because
  // they use everything set above.
  RigSetTargetAngle(c, 0);
  RigCalcSpritetPositions(c);
}

void RigDrawOutfit(double x, double y, gfx::SpriteId s1, gfx::SpriteId s2, gfx::SpriteId s3,
                   gfx::SpriteId s4, double scale) {
  for (gfx::SpriteId s : {s4, s2, s1, s3})
    if (s != gfx::kNoSprite) gfx::DrawSpriteExt(s, 0, x, y, scale, scale, 0, gfx::kWhite, 1);
}

void EnemySpriteSetup(Character& c, gfx::SpriteId idle, gfx::SpriteId second, gfx::SpriteId third) {
  c.newSprites = true;
  c.sprites[0] = idle;
  c.sprites[2] = second;
  c.sprites[1] = third;
  // Needs the slots filled first. If the idle sprite is kNoSprite, the character keeps the sprite
  // it had.
  EnemySpriteSet(c, 0);
  c.imageSpeed = 0.1;
}

// Stores the sprite only; the character shows it once EnemySpriteSet picks the slot.
void EnemySpriteAdd(Character& c, int slot, gfx::SpriteId sprite) {
  if (SlotInRange(c, slot, "EnemySpriteAdd")) c.sprites[static_cast<std::size_t>(slot)] = sprite;
}

void EnemySpriteSet(Character& c, int slot) {
  if (!SlotInRange(c, slot, "EnemySpriteSet")) return;
  const gfx::SpriteId s = c.sprites[static_cast<std::size_t>(slot)];
  // An empty slot changes nothing, so the current animation goes on; a filled one restarts at
  // frame 0, even when it is already showing.
  if (s == gfx::kNoSprite) return;
  c.sprite = s;
  c.spriteImage = 0;
}

void EnemyDraw(Character& c) {
  if (!c.inView) return;
  gfx::DrawSpriteExt(c.sprite, c.spriteImage, c.x, c.y + c.yBodyPush, c.xscale, c.yscale,
                     c.angle + c.bodyLean * c.bdir, static_cast<gfx::Color>(c.blend), c.alpha);
}

double ImageAngleFromDirection(const Character& c, double direction) {
  // A mirrored sprite already points left, so direction 180 becomes a rotation of 0 instead of
  // turning it upside down.
  return c.xscale < 0 ? direction - 180 : direction;
}

// ---- State dump.

void RigDumpFields(const Character& c, engine::Json& out) {
  if (!c.rig) return;
  out["angle"] = c.angle;
  out["bodyAngle"] = c.bodyAngle;
  out["bodyLean"] = c.bodyLean;
  out["legAngle"] = {c.legAngle[0], c.legAngle[1]};
  out["roll"] = c.roll;
  out["vSpeed"] = c.vSpeed;
}
