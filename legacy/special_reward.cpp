/*
 * Shows a card that slides in from the left and offers coins for watching a rewarded advert, with
 * a larger one-time offer while that bonus is unused. OnStep moves the card and its press area,
 * and PressTake hides it and asks for the advert. The bonus is settled later through Config's
 * specialPending: SpecialDealRewardPaid records it as used, while SpecialDealRewardLost only
 * clears the flag.
 */
#include "legacy/special_reward.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/ads.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/settings.h"
#include "frame/sound.h"

namespace gfx = engine::gfx;
using engine::LengthDirX;
using engine::LengthDirY;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kCard("sprite_coin_deal_card");
const gfx::SpriteHandle kFirstCard("sprite_deal_label");
const gfx::SpriteHandle kBunny("sprite_deal_bunny");
const gfx::SpriteHandle kCoins("sprite_deal_coins");

constexpr double kShownOff = -64;  // offsets from the view's left edge
constexpr double kHiddenOff = -512;
constexpr double kBelowMiddle = 64;
constexpr double kAreaWidth = 372, kAreaAbove = 200, kAreaBelow = 100;
// Amount label, in the card's own turned frame.
constexpr double kAmountX = 120, kAmountY = -20, kAmountScale = 1.2;
constexpr gfx::Color kAmountColor = gfx::MakeColor(0xD4, 0x55, 0x00);

// Swings between -1 and 1, one full turn taking about 126 steps; it rests at 0 while there is no
// Misc.
double Sway() {
  const Misc* m = GetMisc();
  return std::sin(static_cast<double>(m ? m->step : 0) * 0.05);
}

}  // namespace

void SpecialRewardButton::OnCreate() {
  depth = -9999;
  SetSpecial(SpecialDealOpen());
  PlaySound("snd_fu");
}

// Sets the flag, coin value, sprite and label together, so the card can't show one amount and ask
// the advert for another.
void SpecialRewardButton::SetSpecial(bool special) {
  isSpecial = special;
  adValue = special ? kFirstDealCoins : kDealCoins;
  sprite = special ? kFirstCard.Get() : kCard.Get();
  // Formatted, not added: GCC 12 at -O2 misreads `"+" + string` as an overlapping copy.
  char text[16];
  // The longest 32-bit value takes 11 characters, so with the plus sign and the terminator 13 of
  // the 16 are used.
  std::snprintf(text, sizeof text, "+%d", adValue);
  amountText = text;
}

void SpecialRewardButton::OnStep() {
  const double sway = Sway();
  if (!hide) {
    angle = 2 * sway;
    // Covers a tenth of the remaining way each step: from -512 the first step reaches -467.2, and
    // later ones are shorter.
    xOff += (kShownOff - xOff) * 0.1;
    if (bunDelay > 0) --bunDelay;
    else bunLen += (bunLenMax - bunLen) * 0.2;
  } else {
    xOff += (kHiddenOff - xOff) * 0.15;
    // The easing only creeps towards -512, so the rounded value is compared. A card leaving from
    // -64 gets within half a unit after 42 steps and is destroyed.
    if (std::lround(xOff) == static_cast<long>(kHiddenOff)) {
      W().Destroy(this);
      return;
    }
  }
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + xOff;
  y = v.viewY + v.viewH / 2 + kBelowMiddle;
  // The bunny is placed from the card's previous position and the coins from the bunny, so bunX
  // and bunY must be worked out before camX and camY.
  bunX = xprevious + LengthDirX(bunLen, angle + 10) + 30;
  bunY = yprevious + LengthDirY(bunLen, angle + 10) - 50;
  camLen = camLenMax * sway;
  camX = bunX + LengthDirX(camLen, angle + 90) + 10;
  camY = bunY + LengthDirY(camLen, angle + 90) - 30;
  left = x;
  right = x + kAreaWidth;
  top = y - kAreaAbove;
  bot = y + kAreaBelow;
}

// A card on its way out takes no presses. The area is an upright rectangle, edges included, and
// doesn't turn with the card.
int SpecialRewardButton::PressHit(const PressPoint& p) const {
  if (hide) return 0;
  return p.worldX >= left && p.worldX <= right && p.worldY >= top && p.worldY <= bot ? 1 : 0;
}

void SpecialRewardButton::PressTake(int) {
  if (hide) return;
  // Set before the advert is asked for, so a second press returns at the check above. The card
  // leaves even if the request is turned down.
  hide = true;
  const bool asked = AdsShowRewarded(adIntent, adValue);
  // Spent by the reward callback, not here.
  if (asked && isSpecial) {
    if (Config* c = GetConfig()) c->specialPending = true;
  }
}

void SpecialRewardButton::OnDraw() {
  gfx::DrawSpriteExt(kBunny, 0, bunX, bunY, 1, 1, angle, gfx::kWhite, 1);
  gfx::DrawSpriteExt(sprite, 0, x, y, 1, 1, angle, gfx::kWhite, 1);
  // Turns the label's offset with the card: at angle 0 it lies at x + 120, y - 20, and it keeps
  // its place on the card as that sways.
  const double ax = x + LengthDirX(kAmountX, angle) + LengthDirX(kAmountY, angle - 90);
  const double ay = y + LengthDirY(kAmountX, angle) + LengthDirY(kAmountY, angle - 90);
  DrawNumber(amountText, ax, ay, kAmountScale, kAmountColor);
  gfx::DrawSpriteExt(kCoins, 0, camX, camY, 1, 1, angle + 2 * Sway(), gfx::kWhite, 1);
}

void SpecialRewardButton::DumpFields(Json& out) const {
  out["hide"] = hide;
  out["xOff"] = xOff;
  out["adIntent"] = adIntent;
  out["adValue"] = adValue;
  out["isSpecial"] = isSpecial;
  out["area"] = {left, top, right, bot};
}

// ---------------------------------------------------------------- one-time bonus

bool SpecialDealOpen() { return Cfg(CFG_SPECIAL_USED) != Json(true); }

void SpecialDealRewardPaid() {
  Config* c = GetConfig();
  // An ordinary card never sets the pending flag, so its reward ends here and leaves the one-time
  // bonus unspent.
  if (!c || !c->specialPending) return;
  c->specialPending = false;
  CfgSet(CFG_SPECIAL_USED, true, true);
  // A card still on screen must not offer it twice.
  W().Each<SpecialRewardButton>([](SpecialRewardButton& b) { b.SetSpecial(false); });
}

// Leaves CFG_SPECIAL_USED untouched, so the next card created offers the bonus again.
void SpecialDealRewardLost() {
  Config* c = GetConfig();
  if (!c || !c->specialPending) return;
  c->specialPending = false;
  engine::LogLine("coin deal: the advert paid nothing; the bonus is kept for later");
}

void SpecialRewardHideAll() {
  // Only sets the flag; each card then slides out and destroys itself in its own OnStep.
  W().Each<SpecialRewardButton>([](SpecialRewardButton& b) { b.hide = true; });
}

void SpecialDealDumpFields(Json& out) {
  const Config* c = GetConfig();
  out["coinDeal"] = {{"open", SpecialDealOpen()}, {"pending", c && c->specialPending}};
}
