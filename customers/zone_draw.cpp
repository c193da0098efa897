/*
 * Draws the floor zones in one pass over the world. For each drawable zone, ZonePlateLookFor turns
 * its flags into a tint, opacity and scale; the plate comes first, then the icon, then the price
 * on purchase and hiring zones. The pass also writes each zone's bonus scale target, while the
 * look reads the current bonus scale, so growth shows up only as that value moves. Text settings
 * are shared drawing state, changed at most once per pass and put back at the end.
 */
#include "customers/zone_draw.h"

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/clocks.h"
#include "kitchen/zones.h"
#include "engine/gfx/font_handle.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/draw.h"

namespace gfx = engine::gfx;

namespace {

constexpr gfx::Color kBouncyBlue = gfx::MakeColor(0x0F, 0xB2, 0xDB);
constexpr gfx::Color kInsideGold = gfx::MakeColor(0xFF, 0xD4, 0x2A);
constexpr gfx::Color kWorkingGreen = gfx::MakeColor(0x44, 0xAA, 0x00);

// Looked up once per manifest load: every zone draws these each frame.
struct ZoneSprites {
  gfx::SpriteHandle plate{"sprite_zone_plate"};
  gfx::SpriteHandle bubble{"sprite_guest_bubble"};
  gfx::SpriteHandle lock{"sprite_lock"};
  gfx::SpriteHandle coin{"sprite_zone_coin"};
  gfx::SpriteHandle clapper{"sprite_ad_clapper"};
  gfx::FontHandle font{"bold"};
};
// Built on the first call rather than at program start, then shared by every later one.
const ZoneSprites& Sprites() {
  static const ZoneSprites s;
  return s;
}

void DrawIcon(const Zone& z, const ZonePlateLook& look, double pulse) {
  const ZoneSprites& spr = Sprites();
  switch (ZoneType(z)) {
    case kZoneWork:
    case kSelectZone:
      gfx::DrawSpriteExt(z.icon, z.iconIndex, z.x, z.y, z.iconScale, z.iconScale, z.iconAngle,
                         look.tint, 0.5);
      break;
    case kZoneUpgrade: {
      const double s = 0.8 * look.scale;
      gfx::DrawSpriteExt(z.icon, 0, z.x, z.y, s, s, z.iconAngle, gfx::kWhite, 0.5);
      if (z.playerInside && z.altIcon != gfx::kNoSprite) {
        // The bubble bobs above the plate's top edge: with top at 100 and a pulse of 0.5 it sits
        // at 100 - 10 - 3 = 87.
        const double by = z.top - 10 - 6 * pulse;
        gfx::DrawSpriteExt(spr.bubble, 0, z.x, by, 0.64, 0.64, 0, gfx::kWhite, 1);
        gfx::DrawSpriteExt(z.altIcon, 0, z.x, by, 0.8, 0.8, 0, gfx::kWhite, 1);
      }
      break;
    }
    case kZoneInput:
      gfx::DrawSpriteExt(z.icon, 0, z.x, z.y, 1.3, 1.3, z.iconAngle, look.tint, 0.5);
      break;
    default: {
      // The bubble rises with the plate: a height of 100 at scale 1 puts it 65 above the centre,
      // and at scale 1.2 it is 78.
      const double by = z.y - 0.65 * z.height * look.scale;
      gfx::DrawSpriteExt(gfx::SpriteBaked(spr.bubble, look.tint, 0.5), 0, z.x, by, 0.81, 0.81, 0,
                         gfx::kWhite, 1);
      gfx::DrawSpriteExt(z.icon, 0, z.x, by, 1.08, 1.08, -20, gfx::kWhite, 1);
      break;
    }
  }
}

void DrawPrice(const Zone& z, const ZonePlateLook& look, double wave) {
  const ZoneSprites& spr = Sprites();
  const double s = 1.5 * look.scale;
  // A preview shows the lock in place of a price, whatever its price type.
  if (z.isTease) {
    gfx::DrawSpriteExt(gfx::SpriteBaked(spr.lock, gfx::kWhite, 0.2), 0, z.x, z.y - 20, s, s, 0,
                       gfx::kWhite, 1);
    return;
  }
  if (z.priceType == kPriceCoins) {
    gfx::DrawSpriteExt(spr.coin, 0, z.x, z.y, s, s, 0, gfx::kWhite, 1);
    // The price goes through the plain-text path every caption uses.
    gfx::SetColor(gfx::kWhite);
    gfx::DrawText(z.x, z.y, z.priceStr);
  } else if (z.priceType == kPriceAdvert) {
    gfx::DrawSpriteExt(spr.clapper, 0, z.x, z.y, s, s, 5 * wave, gfx::kWhite, 1);
  }
}

}  // namespace

// Later tests override earlier ones, so a chef inside wins over the bouncing tint, while the
// bonuses add up. A bouncy zone with a valid chef inside at pulse 1 gets 0.05 + 0.1 = 0.15, green
// and 0.9. If the chef is inside but not valid, it turns gold and keeps the bouncy opacity of 1.
ZonePlateLook ZonePlateLookFor(const Zone& z, double pulse) {
  ZonePlateLook look;
  look.alpha = z.isTease ? 0.2 : 0.5;
  if ((z.bouncy || z.validPlayerInside) && !z.isTease) {
    look.bonusTarget += 0.05 * pulse;
    if (z.bouncy) {
      look.tint = kBouncyBlue;
      look.alpha = 1;
    }
  }
  if (z.playerInside) {
    look.bonusTarget += 0.1;
    look.tint = kInsideGold;
    if (z.validPlayerInside && !z.isTease) {
      look.tint = kWorkingGreen;
      look.alpha = 0.9;
    }
  }
  // Uses the bonus reached so far, not the target: scale 1 with a bonus of 0.1 and a modifier of
  // 0.5 gives 0.55.
  look.scale = (z.scale + z.bgBonusScale) * z.scaleMod;
  return look;
}

void DrawZones() {
  const Misc* misc = GetMisc();
  // Without a Misc object the zones are still drawn, just without pulse or sway.
  const double pulse = misc ? misc->sin01abs : 0.0;
  const double wave = misc ? misc->sin01 : 0.0;
  const ZoneSprites& spr = Sprites();
  bool textReady = false;
  engine::GetWorld().Each<Zone>([&](Zone& z) {
    if (!z.canDraw) return;
    const ZonePlateLook look = ZonePlateLookFor(z, pulse);
    // Set before the early return below, so zones that are being destroyed get a target too.
    z.bgBonusScaleTarget = look.bonusTarget;
    const gfx::SpriteId plate = z.sprite != gfx::kNoSprite ? z.sprite : spr.plate;
    // Every plate every frame, in one of a few looks: baked rather than modulated.
    gfx::DrawSpriteExt(gfx::SpriteBaked(plate, look.tint, look.alpha), z.imageIndex, z.x, z.y,
                       look.scale, look.scale, z.angle, gfx::kWhite, 1);
    // A bought zone spins away as a bare plate.
    if (z.destroy) return;
    if (z.drawIcon) DrawIcon(z, look, pulse);
    const int type = ZoneType(z);
    if (type == kZonePurchase || type == kZoneHiring) {
      // The font and alignment are set at the first priced zone only, so a pass without prices
      // leaves the text state alone.
      if (!textReady) {
        gfx::SetFont(spr.font);
        gfx::SetHAlign(gfx::HAlign::Center);
        gfx::SetVAlign(gfx::VAlign::Middle);
        textReady = true;
      }
      DrawPrice(z, look, wave);
    }
  });
  // Puts the text style and alignment back for whatever is drawn next, if this pass changed them.
  if (textReady) {
    TextStyleBase();
    gfx::SetHAlign(gfx::HAlign::Left);
    gfx::SetVAlign(gfx::VAlign::Top);
  }
}
