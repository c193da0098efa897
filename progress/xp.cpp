/*
 * Converts XP to levels and plays the bar that shows XP being gained. The caller sets a and b, the
 * XP before and after, and OnUser(0) turns them into a start, an end and a speed. OnEndStep then
 * slides the bar in and fills it level by level, and it is this animation that pays the coins and
 * unlocks the item for each level passed. OnDrawEnd paints the state left by the last step.
 */
#include "progress/xp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/gfx/sprite_info.h"
#include "frame/particles.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "kitchen/coins.h"
#include "frame/draw.h"
#include "frame/ui_hooks.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace {

using engine::gfx::Color;

constexpr Color Rgb(unsigned hex) {
  return engine::gfx::MakeColor(static_cast<int>(hex >> 16), static_cast<int>(hex >> 8),
                                static_cast<int>(hex));
}

// The table of the running game, or the same formula before one exists.
double Threshold(int level) {
  // Levels outside the table read as its first or last entry, so callers may ask for level + 1
  // without a check.
  const Game* g = GetGame();
  if (g && !g->xpLevels.empty()) {
    const int last = static_cast<int>(g->xpLevels.size()) - 1;
    return g->xpLevels[static_cast<std::size_t>(std::clamp(level, 0, last))];
  }
  // Level 1 needs 50 XP and level 2 needs 152 (151.57 rounded up).
  return std::ceil(50 * std::pow(std::clamp(level, 0, 29), 1.6));
}

// The fallback of 30 matches the 0 to 29 range of the formula in Threshold; the two must change
// together.
int LevelCount() {
  const Game* g = GetGame();
  return g && !g->xpLevels.empty() ? static_cast<int>(g->xpLevels.size()) : 30;
}

// The lock's stat: the lock record keeps it under "key"; an older lock form named it "stat".
std::string LockStat(const engine::Json& lock) {
  std::string stat = engine::JsonString(lock, "key");
  return stat.empty() ? engine::JsonString(lock, "stat") : stat;
}

// Moves towards the target without passing it: from 0.95 to 1 by 0.1 stops at 1.
double Reach(double v, double target, double by) {
  return v < target ? std::min(v + by, target) : std::max(v - by, target);
}

}  // namespace

double XpForLevel(int level) { return Threshold(level); }

int XpLevelFromXp(double xp) {
  // Searching from the top finds the highest level reached; XP below the first threshold, negative
  // included, falls through to 0.
  for (int i = LevelCount() - 1; i > 0; --i)
    if (xp >= Threshold(i)) return i;
  return 0;
}

double XpLevelProgress(double xp) {
  const int level = XpLevelFromXp(xp);
  if (level >= LevelCount() - 1) return level + 1;  // the top level shows full
  // With the formula's thresholds, 101 XP is level 1 and (101 - 50) / (152 - 50) = 0.5, so the
  // result is 1.5. Above level 0 the divisor is positive, because XP has reached one threshold but
  // not the next.
  const double from = Threshold(level), to = Threshold(level + 1);
  return level + std::clamp((xp - from) / (to - from), 0.0, 1.0);
}

// Returns the first item in itemIds order whose lock value equals the level exactly; a second item
// for the same level is not found.
const engine::Json* ItemFindByXpLevel(int level) {
  const Config* c = GetConfig();
  if (!c || !c->itemIds.is_array()) return nullptr;
  for (const engine::Json& id : c->itemIds) {
    if (!id.is_string()) continue;
    const engine::Json* item = ItemGetById(id.get<std::string>());
    const engine::Json* lock = item ? engine::JsonFind(*item, "itemLock") : nullptr;
    if (!lock || !lock->is_object() || LockStat(*lock) != "statXpLevel") continue;
    const engine::Json* value = engine::JsonFind(*lock, "value");
    if (value && value->is_number() && value->get<double>() == level) return item;
  }
  return nullptr;
}

void WidgetSetUnlockItem(WidgetXpBar& bar, int level) {
  const engine::Json* item = ItemFindByXpLevel(level);
  if (!item) {
    bar.hasUnlock = false;
    bar.unlockId.clear();
    bar.nextUnlockSprite = engine::gfx::kNoSprite;
    bar.nextUnlockIndex = -1;
    return;
  }
  bar.unlockId = engine::JsonString(*item, "itemId");
  const std::string icons = engine::JsonString(*item, "itemIconSet");
  bar.nextUnlockSprite = icons.empty() ? engine::gfx::kNoSprite : engine::gfx::SpriteFind(icons);
  bar.nextUnlockIndex = static_cast<int>(engine::JsonNumber(*item, "itemIcon", 0));
  bar.hasUnlock = true;
  // Only the next icon is set above. OnEndStep shrinks the current one first and swaps them when
  // it is too small to be drawn.
  bar.unlockSwitch = true;
}

void WidgetXpBar::OnCreate() {
  depth = -900;
  colorBg = Rgb(0xAAD400);
  colorBar = Rgb(0x44AA00);
  unlockBg = engine::gfx::SpriteFind("sprite_shop_item_bgs");
}

void WidgetXpBar::OnUser(int n) {
  if (n == 0) {
    // The fill runs over levels with their share: the XP within a level, not whole levels,
    // so the fill starts where the last showing left it and the top level ends full.
    spd = 2;
    // With the formula's thresholds, going from 50 to 200 XP gives 1.0 and about 2.35: lvl starts
    // at 2 with step 0, lvlEnd is 3 and stepEnd 34. The bar fills once, pays, then stops at 34.
    const double from = XpLevelProgress(a), to = XpLevelProgress(b);
    lvlStart = static_cast<int>(std::floor(from));
    lvlNext = lvlStart + 1;
    // A level just reached ends its fill at the next level's start, so its coins are paid.
    const int top = LevelCount();
    lvlEnd = std::max(1, to >= top ? top : static_cast<int>(std::floor(to)) + 1);
    lvl = lvlNext;
    step = std::floor(100 * (from - lvlStart));
    stepEnd = std::floor(100 - 100 * (lvlEnd - to));
    if (a == b) spd = 0;
    OnUser(1);
  } else if (n == 1) {
    // lvl is the level being filled towards, so the title shows the one below it, already reached.
    title = _s("label_xp_level", lvl - 1);
    // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
    // outside ASCII can be.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  }
}

void WidgetXpBar::OnEndStep() {
  const Camera* cam = GetCamera();
  const Misc* misc = GetMisc();
  if (cam) {
    x = (cam->vLeft + cam->vRight) / 2;
    y = cam->vTop + yoff;
  }
  if (shake > 0) --shake;
  if (mDelay > 0) {
    --mDelay;
  } else {
    // Covers a tenth of the remaining distance each step; from 100 away, the filling starts after
    // 34 steps, when less than 3 remains.
    yoff += (targetOffset - yoff) * 0.1;
    if (std::abs(yoff - targetOffset) < 3) wait = false;
  }
  if (!wait) {
    if (freeze > 0) {
      // The full bar is held while freeze runs down, then emptied for the next level.
      if (--freeze == 0) step = 0;
    } else {
      step += spd;
      if (spd > 0) {
        shake = 2;
        if (misc && misc->step % 7 == 0) {
          PlaySound("snd_click", 0.5);
          unlockScale += 0.1;
        }
      }
      // Tested before the level-up branch, so a last fill that ends at 100 stops there and pays
      // nothing.
      if (lvl == lvlEnd) {
        if (step >= stepEnd) {
          step = stepEnd;
          if (spd > 0) {
            spd = 0;
            shake = 5;
            CameraShake(10);
          }
        }
      } else if (step >= 100) {
        CoinsChange(10);
        PlaySound("snd_coin");
        PopCoins(x, cam ? (cam->vTop + cam->vBottom) / 2 : y, 10);
        ++lvl;
        barFlash = false;
        if (unlockSprite != engine::gfx::kNoSprite) unlockScale += 0.7;
        // Grants the item held for the level just reached, so it must run before
        // WidgetSetUnlockItem replaces unlockId with the next level's. OnUser(0) does not set the
        // first item.
        if (hasUnlock && !unlockId.empty()) {
          ItemUnlock(unlockId);
          UiPopUnlockItem(unlockId);
        }
        WidgetSetUnlockItem(*this, lvl);
        CameraShake(30);
        shake = 20;
        step = 100;
        freeze = 10;
        OnUser(1);
      }
    }
    const double sin01 = misc ? misc->sin01 : 0;
    if (barFlash) {
      barAlpha = 0.7 + 0.3 * sin01;
    } else {
      barAlpha = 0.4 + 0.006 * step;
      // Pulsing starts only once the fill has come to rest above 80.
      if (spd == 0 && freeze == 0 && step > 80) barFlash = true;
    }
  }
  const double sin01 = misc ? misc->sin01 : 0;
  unlockAngle = 2 * sin01;
  if (unlockSwitch) {
    unlockScale = Reach(unlockScale, 0, 0.075);
    if (unlockScale <= 0.1) {
      unlockSwitch = false;
      unlockSprite = nextUnlockSprite;
      unlockIndex = nextUnlockIndex;
      PartCircle("psFront", x + width / 2, y + height / 2, "cloudParticle", 5);
    }
  } else {
    // Grows a new icon to full size, and also brings it back to 1 after the kicks from ticks and
    // level-ups push it higher.
    unlockScale =
        Reach(unlockScale, unlockSprite != engine::gfx::kNoSprite ? 1.0 : 0.0,
              unlockSprite != engine::gfx::kNoSprite ? 0.1 : 0.075);
  }
}

void WidgetXpBar::OnDrawEnd() {
  using namespace engine::gfx;
  // The jitter shrinks as shake counts down: a shake of 20 moves the bar up to about 10 pixels
  // each way.
  const double half = shake / 2;
  const double ox = half > 0 ? (RandInt(100) / 50.0 - 1) * half : 0;
  const double oy = half > 0 ? (RandInt(100) / 50.0 - 1) * half : 0;
  const double left = x - width / 2 + ox, top = y + oy;
  DrawRoundedCorners(left - 10, top - 10, left + width + 10, top + height + 10,
                     static_cast<long>(colorBg), static_cast<long>(colorBar));
  if (step > 0) {
    SetColor(colorBar);
    SetAlpha(barAlpha);
    // Five pixels per step, so a full bar is 500 wide and width has to leave room for that plus
    // both borders.
    DrawRect(left + bord, top + bord, left + bord + 5 * step, top + height - bord, false);
    SetAlpha(1);
  }
  // The swelling reaches its limit of 0.3 at a shake of 5; the tilt stops growing at 10.
  const double scale = textScale + std::min(0.3, 0.06 * shake);
  const double angle = shake > 0 ? (RandInt(1) ? 1 : -1) * std::min(10.0, shake) : 0;
  SetHAlign(HAlign::Center);
  SetVAlign(VAlign::Middle);
  SetColor(Rgb(0x111111));
  DrawTextExt(x + ox + 2, top + height / 2 + 2, title, -1, -1, scale, scale, angle);
  SetColor(colorTxt);
  DrawTextExt(x + ox, top + height / 2, title, -1, -1, scale, scale, angle);
  SetColor(kWhite);
  // The same 0.1 at which OnEndStep swaps icons, so the change itself is not seen.
  if (unlockScale > 0.1 && unlockSprite != kNoSprite) {
    const double ix = left + width + 10, iy = top + height / 2;
    DrawSpriteExt(unlockBg, kItemBgOwned, ix, iy, unlockScale, unlockScale, unlockAngle, kWhite, 1);
    DrawSpriteExt(unlockSprite, unlockIndex, ix, iy, unlockScale, unlockScale, unlockAngle, kWhite,
                  1);
  }
}

void WidgetXpBar::DumpFields(engine::Json& out) const {
  out["a"] = a;
  out["b"] = b;
  out["lvl"] = lvl;
  out["lvlEnd"] = lvlEnd;
  out["step"] = step;
  out["stepEnd"] = stepEnd;
  out["title"] = title;
}
