#include "characters/rig.h"

#include <cmath>

#include "characters/character.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"
#include "frame/standin.h"

void RigInit(Character& c) {
  StandIn("RigInit");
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
  c.tmpAngle = 0;
  c.earDistWiggle = 0;
  c.bodyWiggle = 0;
  c.bodySprite = engine::gfx::SpriteFind("sprite_char_1");
  c.sprite = c.bodySprite;
}

void RigAlignBodyParts(Character& c) {
  StandIn("RigAlignBodyParts");
  c.bodyLean = c.maxBodyLean;
  RigUpdateImageAngle(c);
}

void RigSetTargetAngle(Character& c, double angle, bool atOnce) {
  c.targetAngle = angle;
  if (atOnce) c.angle = angle;
  c.adjustAngle = c.angle != c.targetAngle;
}

void RigUpdateImageAngle(Character& c) {
  if (!c.autoAngle) return;
  c.xscale = c.scale * c.bdir - c.squish + c.bumpScale;
  c.yscale = c.scale + c.squish + c.bumpScale;
  if (c.bumped) {
    c.bumpScale = reach(c.bumpScale, 0, 0.025);
    if (c.bumpScale == 0) c.bumped = false;
  }
  if (c.hanging) RigSetTargetAngle(c, 15 * c.bdir);
  if (c.dead || c.sleeping) {
    c.bodyWiggleMax = 0;
    if (c.roll == 0) RigSetTargetAngle(c, c.deathAngle * c.bdir);
  }
  const double spd = GetMisc() ? GetMisc()->spd : 1.0;
  if (c.kb && c.kbRoll > 0) {
    c.angle += c.kbRollSpd;
    c.kbRoll -= c.kbRollSpdAbs;
    if (c.kbRoll <= 0) RigSetTargetAngle(c, 0, true);
  } else if (c.rolling && c.roll > 0) {
    c.angle += c.rollSpeed * spd;
    c.roll -= c.rollSpeedAbs * spd;
    if (c.rollWobble) c.y += c.rollHeightFix * std::fabs(std::sin(c.angle * 0.5 * M_PI / 180.0));
    if (c.roll <= 0) {
      c.roll = 0;
      c.rolling = false;
      RigSetTargetAngle(c, 0, true);
    }
  } else if (c.adjustAngle) {
    c.angle = AngleCloser(c.angle, c.targetAngle, 5);
    if (c.angle == c.targetAngle) c.adjustAngle = false;
  }
}

void RigFlashing(Character& c) { StandIn("RigFlashing"); }

void RigDraw(Character& c) {
  StandIn("RigDraw");
  engine::gfx::DrawSpriteExt(c.sprite, c.spriteImage, c.x, c.y, c.xscale, c.yscale, c.angle,
                             static_cast<engine::gfx::Color>(c.blend), c.alpha);
}
