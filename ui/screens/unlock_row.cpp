/*
 * Draws a row of unlock progress and moves its animation on by one step per draw. The step runs
 * after the drawing, so a frame shows what the previous step left behind. A countdown comes first,
 * then the fill climbs to the item's percent, and the ratio of the two decides when the lock
 * counts as met. Bar, card background and check mark all read that ratio, so they change together.
 */
#include "ui/screens/unlock_row.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/clocks.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "frame/draw.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprCheckmark("sprite_checkmark");
const engine::gfx::SpriteHandle kSprLock("sprite_lock");
const engine::gfx::SpriteHandle kSprShopItemBgs("sprite_shop_item_bgs");
const engine::gfx::SpriteHandle kSprXpBar("sprite_xp_bar");
const engine::gfx::SpriteHandle kSprXpBarFill("sprite_xp_bar_fill");
}  // namespace

namespace gfx = engine::gfx;

namespace {

constexpr double kRowW = 600, kRowH = 86;
// The fill width is the bar's 500 less the margin of 9 at both ends, so a change to one of these
// needs the others adjusted.
constexpr double kBarW = 500, kFillMargin = 9, kFillW = 482;
constexpr gfx::Color kInactiveTint = 0xC0C0C0;

}  // namespace

void StatUnlockItem::OnCreate() {
  UiElement::OnCreate();
  depth = -999999;
  width = kRowW;
  height = kRowH;
}

void StatUnlockItemAdvance(StatUnlockItem& row) {
  if (row.bumpScale > 0) row.bumpScale = std::max(0.0, row.bumpScale - 0.1);
  // A wait of 30 uses up 30 calls and the fill first moves on the next one. The bump above fades
  // regardless of the wait.
  if (row.progWait > 0) {
    --row.progWait;
    return;
  }
  const double target = row.item.percent;
  // Steps of 0.02 that land exactly on the percent, whatever the rounding of the sum.
  const double d = target - row.progress;
  row.progress = std::abs(d) <= 0.02 + 1e-9 ? target : row.progress + (d > 0 ? 0.02 : -0.02);
  // A percent of 0 gives the ratio 1 instead of a division by zero, so an unlocked item at 0 still
  // counts as met once its wait is over.
  row.progRatio = target > 0 ? row.progress / target : 1;
  // The flag makes the sound and the bump happen once, though the ratio stays at 1 in later
  // frames.
  if (!row.bumped && row.item.unlocked && row.progRatio >= 1) {
    row.bumped = true;
    row.bumpScale = 1;
    PlaySound("snd_punch", 0.2);
  }
}

void StatUnlockItem::OnDrawEnd() {
  width = kRowW;
  height = kRowH;
  left = x - width / 2;
  top = y - height / 2;
  right = left + width;
  bottom = top + height;
  if (hasItem) {
    const bool inactive = !interactive && !selected;
    const Misc* misc = GetMisc();
    const double wobble = 5 * (misc ? misc->sin01 : 0);
    gfx::DrawSpriteStretched(kSprXpBar, 0, left, top, kBarW, height);
    if (item.percent >= 0)
      gfx::DrawSpriteStretched(kSprXpBarFill, 0, left + kFillMargin,
                               top + kFillMargin, kFillW * item.percent * progRatio,
                               height - 2 * kFillMargin);
    const double ix = right - 50, iy = y;
    const double iconScale = 1.1 + (hovered ? 0.1 : 0) + 0.5 * bumpScale;
    const bool met = item.unlocked && progRatio >= 1;
    // The card shows owned once the lock is met.
    gfx::DrawSpriteExt(kSprShopItemBgs, met ? kItemBgOwned : kItemBgPlain, ix, iy,
                       0.9 * iconScale, 0.9 * iconScale, 0, gfx::kWhite, 1);
    const gfx::SpriteId icon = item.sprite.Get();
    if (const gfx::SpriteInfo* info = gfx::SpriteGet(icon)) {
      const double s = (scale + bump) * iconScale;
      draw_sprite_origin_ext(icon, item.icon, info->width / 2.0, info->height / 2.0, ix, iy, s, s,
                             wobble, inactive ? kInactiveTint : gfx::kWhite, inactive ? 0.75 : 1);
    }
    gfx::SetColor(gfx::kWhite);
    gfx::SetHAlign(gfx::HAlign::Left);
    gfx::SetVAlign(gfx::VAlign::Bottom);
    draw_stroked_transformed(left + 20, y + 4, item.name, 0.66);
    gfx::SetVAlign(gfx::VAlign::Top);
    draw_stroked_transformed(left + 20, y - 4, NumberText(item.progress) + "/" + NumberText(item.value), 0.88);
    if (met) {
      // At scale 1 the mark appears at 1.7 and shrinks to 0.7 as the bump fades by 0.1 a frame.
      const double s = 0.7 * scale + bumpScale;
      gfx::DrawSpriteExt(kSprCheckmark, 0, ix + 40, iy - 40 * scale, s, s, 0,
                         gfx::kWhite, 1);
    } else {
      gfx::DrawSpriteExt(kSprLock, 0, ix + 50, iy - 50 * scale, scale, scale,
                         wobble, gfx::kWhite, 1);
    }
    gfx::SetVAlign(gfx::VAlign::Top);
  }
  StatUnlockItemAdvance(*this);
}

void StatUnlockItem::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["itemId"] = item.ID;
  out["progress"] = progress;
  out["progRatio"] = progRatio;
  out["progWait"] = progWait;
  out["bumped"] = bumped;
}
