/*
 * Lays out, updates and draws the heads-up display: buttons, coin and stock counters, boost offer,
 * XP bar and player notices. Its state sits in one static HudRecord, and Hud hands out a spare one
 * while there is no camera. GuiUpdateRare decides which buttons may appear, GuiUpdateClickables
 * turns that into places and active flags, and HudClickableAt, HudClickablePress and DrawGui work
 * from the result, so a press is tested against the last layout. GuiUpdate advances the coin flash
 * and the notice timer, GuiAnimate the XP bar.
 */
#include "ui/hud.h"

#include <algorithm>
#include <cmath>

#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/rig.h"
#include "ui/screens/game_menu.h"
#include "characters/spawn.h"
#include "customers/services.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/player_notice.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "frame/draw.h"
#include "ui/popup.h"
#include "ui/screens/pause.h"
#include "ui/screens/restart.h"
#include "ui/screens/sound.h"
#include "ui/screens/wardrobe_screen.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kSprPause("sprite_btn_pause");
const gfx::SpriteHandle kSprClothing("sprite_btn_clothing");
const gfx::SpriteHandle kSprCoop("sprite_btn_coop");
const gfx::SpriteHandle kSprMusic("sprite_btn_music");
const gfx::SpriteHandle kSprSound("sprite_btn_sound");
const gfx::SpriteHandle kSprBoost("sprite_boost_btn");
const gfx::SpriteHandle kSprBoostFire("sprite_boost_fire");
const gfx::SpriteHandle kSprCoins100("sprite_ad_100_coins");
const gfx::SpriteHandle kSprZoomMinus("sprite_btn_zoom_minus");
const gfx::SpriteHandle kSprZoomPlus("sprite_btn_zoom_plus");
const gfx::SpriteHandle kSprTagStocks("sprite_tag_stocks");
const gfx::SpriteHandle kSprRectDark("sprite_ui_rect_dark");
const gfx::SpriteHandle kSprIconCoin("sprite_icon_coin");
const gfx::SpriteHandle kSprIconStocks("sprite_icon_stocks");
const gfx::SpriteHandle kSprClapper("sprite_ad_clapper");
const gfx::SpriteHandle kSprXpBar("sprite_xp_bar");
const gfx::SpriteHandle kSprXpFill("sprite_xp_bar_fill");
const gfx::SpriteHandle kSprXpIcon("sprite_xp_bar_icon");

constexpr double kStockTagDrop = 38;
// A player notice stays six seconds on screen, fading in and out at its ends.
constexpr int kNoticeFrames = 6 * 60;
constexpr int kNoticeFadeInFrames = 12, kNoticeFadeOutFrames = 30;
constexpr gfx::Color kNoticeFill = gfx::kWhite;
// Colours keep blue in the high byte and red in the low one, the reverse of the web notation
// beside them.
constexpr gfx::Color kNoticeBorder = 0x3737C8;  // #C83737
constexpr gfx::Color kNoticeText = 0x2C2CA0;    // #A02C2C, the pop-up body text
constexpr double kNoticeTextScale = 0.4;
constexpr double kNoticeWidth = 720;
// The boost icons fill only the middle of their frames: this fills the offer's disc.
constexpr double kBoostIconScale = 0.75;
constexpr double kZoomStep = 0.2, kZoomMin = -0.4, kZoomMax = 0.6;
constexpr gfx::Color kCoinGold = 0x2AD4FF;    // #FFD42A
constexpr gfx::Color kStockBlue = 0xFFDD55;   // #55DDFF

// Takes the writes made while there is no camera, so callers of Hud need no null check. Nothing
// here is copied to the real record later.
HudRecord& Spare() {
  static HudRecord record;
  return record;
}

// The HUD's own record; a camera's creation lays it out afresh.
HudRecord& Record() {
  static HudRecord record;
  return record;
}

int Context() { return GetGame() ? GetGame()->context : 0; }

double Sin01Abs() { return GetMisc() ? GetMisc()->sin01abs : 0; }

// The type is tested first, so a setting that is not a number counts as not zero and its button
// stays fully opaque.
bool SettingIsZero(const char* key) {
  const engine::Json v = Cfg(key);
  return v.is_number() && v.get<double>() == 0;
}

// The player hears why nothing happened.
void NoAdvertNotice() {
  if (engine::Instance* chef = GameGetPlayer()) Chat(*chef, _s("info_no_ads_available"));
}

}  // namespace

HudRecord& Hud() {
  Camera* cam = GetCamera();
  return cam ? Record() : Spare();
}

// Goes to Record directly rather than through Hud, so the real record is laid out even while
// GetCamera still gives null.
void GuiReset() { Record() = GuiSetup(HudRecord{}); }

void SetupClickables(HudRecord& r) {
  r.clicks[kClickPause] = Clickable(kSprPause, 0, 0.85, ClickablePause);
  r.clicks[kClickOutfits] = Clickable(kSprClothing, 0, 0.5, [](Clickable&) { OutfitButtonClicked(); });
  r.clicks[kClickCoop] = Clickable(kSprCoop, 0, 0.5, CoopClickableClicked);
  r.clicks[kClickBoost] = Clickable(kSprBoost, 0, 1, ClickableBoostClicked);
  // Holds only until GuiUpdateClickables copies the flag from boostOffer, which is the one to set.
  r.clicks[kClickBoost].canBeActive = false;
  r.clicks[kClickMusic] = Clickable(kSprMusic, 0, 0.85, [](Clickable&) { SoundMusicToggle(); });
  r.clicks[kClickSound] = Clickable(kSprSound, 0, 0.85, [](Clickable&) { SoundToggle(); });
  r.clicks[kClickZoom] = Clickable(kSprZoomMinus, 0, 0.85, ZoomToggle);
  r.clicks[kClickCoins] = Clickable(kSprCoins100, 0, 1, ClickableShowCoinAd);
  // Replaces the default size, so the press area is a wide box: centred on x = 68 it spans 8 to
  // 128.
  r.clicks[kClickCoins].width = 120;
  r.clicks[kClickCoins].height = 60;
}

HudRecord GuiSetup(HudRecord record) {
  // Whatever the caller passed in is dropped; each layout starts from the defaults.
  record = HudRecord{};
  const gfx::ViewState& v = gfx::View();
  record.isPortrait = IsPortrait();
  // In portrait GuiDrawXpBar lays the bar across the top of the screen, so everything below moves
  // down by 64 and top becomes 112 instead of 48.
  record.topPush = record.isPortrait ? 64 : 0;
  record.top = 48 + record.topPush;
  record.width = v.guiW;
  record.height = v.guiH;
  SetupClickables(record);
  return record;
}

void GuiUpdateClickables(Camera& cam) {
  HudRecord& r = Record();
  const Game* g = GetGame();
  const bool running = GameRunning();
  const int ctx = Context();
  const bool shop = ctx == kContextShop, select = ctx == kContextSelect;
  const double W = r.width, T = r.topPush;
  auto& c = r.clicks;

  // The one-second tick arms the offer; the button takes it over here.
  GuiBoostOffer& offer = r.boostOffer;
  Clickable& boost = c[kClickBoost];
  // Copied on each update, so clearing the flag on the button alone would not last;
  // ClickableBoostClicked clears it on the offer as well.
  boost.canBeActive = offer.canBeActive;
  boost.arg = offer.arg;
  boost.altIcon = offer.icon.Empty() ? gfx::kNoSprite : offer.icon.Get();
  if (offer.bump > 0) {
    // The bump is handed over once and zeroed on the offer; otherwise it would restart on each
    // update and never fade.
    boost.scaleBump = offer.bump;
    offer.bump = 0;
  }

  // In this order: the outfit button's place depends on the co-op button.
  c[kClickPause].x = W - 36;
  c[kClickPause].y = 48 + T;
  c[kClickPause].active = !shop && !select;
  c[kClickPause].drawSpecial = running && g && g->canAffordStock;
  c[kClickCoop].x = W - 36;
  c[kClickCoop].y = 48 + T + 85;
  c[kClickCoop].active = c[kClickCoop].canBeActive && !shop && !select && running;
  c[kClickOutfits].x = W - 36;
  // With co-op showing, the button sits below it; without it, it moves up into the co-op place. In
  // landscape that is y = 213 or 133.
  c[kClickOutfits].y = 48 + T + (c[kClickCoop].active ? 165 : 85);
  c[kClickOutfits].active = c[kClickOutfits].canBeActive && !shop && !select && running;
  c[kClickCoins].x = 68;
  c[kClickCoins].y = r.top + 55;
  c[kClickCoins].active = c[kClickCoins].canBeActive && !shop && !ReleaseIs(kReleaseDesktopStore);
  boost.x = 48;
  boost.y = r.top + 165;
  boost.scaleBase = 1.05 + 0.05 * Sin01Abs();
  boost.active = boost.canBeActive && !shop && !ReleaseIs(kReleaseDesktopStore) && running && !select;
  c[kClickMusic].x = W - 106;
  c[kClickMusic].y = 48 + T;
  c[kClickMusic].active = !shop && !select;
  c[kClickZoom].x = W - 176;
  c[kClickZoom].y = 48 + T;
  c[kClickZoom].active = !shop && !select && running;
  // Shares its place with the zoom button. Zoom needs a running game and sound a stopped one, so
  // the two are never active together.
  c[kClickSound].x = W - 176;
  c[kClickSound].y = 48 + T;
  c[kClickSound].active = !shop && !select && !running;

  const double px = engine::input::PointerGuiX(0), py = engine::input::PointerGuiY(0);
  bool any = false;
  for (Clickable& k : c) {
    k.left = k.x - k.width / 2;
    k.right = k.x + k.width / 2;
    k.top = k.y - k.height / 2;
    k.bottom = k.y + k.height / 2;
    k.hovered = px >= k.left && px <= k.right && py >= k.top && py <= k.bottom;
    // The scale is taken before the bump shrinks, so a press's 0.2 shows in full on the first
    // update and fades by 0.05 on each one after.
    k.scale = k.scaleBase + (k.hovered ? 0.05 : 0) + k.scaleBump;
    if (k.scaleBump > 0) k.scaleBump = std::max(0.0, k.scaleBump - 0.05);
    // A press therefore stays visible to HudDumpFields only until the next update.
    k.pressed = false;
    any = any || k.hovered;
  }
  cam.uiHovered = any;
}

// Gives the lowest index whose active rectangle holds the point, or -1. Skipping inactive buttons
// is what tells sound and zoom apart, as their rectangles coincide.
int HudClickableAt(double gx, double gy) {
  if (!GetCamera()) return -1;
  const auto& c = Record().clicks;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Clickable& k = c[i];
    if (k.active && k.callback && gx >= k.left && gx <= k.right && gy >= k.top && gy <= k.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

// Accepts the -1 of HudClickableAt and does nothing with it. The active flag is checked again
// because it may have changed since the index was found.
void HudClickablePress(int index) {
  if (index < 0 || index >= kClickCount || !GetCamera()) return;
  Clickable& k = Record().clicks[static_cast<std::size_t>(index)];
  if (!k.callback || !k.active) return;
  k.pressed = true;
  // Runs from a copy, since the callback may lead to a fresh layout that replaces the stored
  // function. The reference k stays valid, as the record is static.
  const ClickableCallback run = k.callback;
  run(k);
  k.scaleBump = 0.2;
}

void GuiUpdate(Camera& cam) {
  HudRecord& r = Record();
  // GuiUpdateAfterScale changes topPush but not top, so a turn of the screen reaches top here.
  r.top = 48 + r.topPush;
  r.inShopContext = Context() == kContextShop;
  const Player* chef = engine::GetWorld().First<Player>();
  r.isPlayerDead = chef && chef->dead;
  r.clothBounce = r.pointToClothes ? 0.02 * Sin01Abs() : 0;
  // Opens in about ten updates but drops to 0 at once when the background goes off, so the next
  // opening slides in from the start.
  r.coinBgAnim = r.coinBg ? std::min(1.0, r.coinBgAnim + 0.1) : 0;
  CoinFlashing(r.coinFlash);
  GuiUpdateNotice(r);
}

void GuiUpdateNotice(HudRecord& r) {
  PlayerNotice* n = PlayerNoticeFront();
  if (!n) {
    r.noticeKey.clear();
    return;
  }
  if (!r.shouldDraw) return;  // waits until the HUD shows
  // The text is looked up once per notice, not on each update.
  if (r.noticeKey != n->key) {
    r.noticeKey = n->key;
    r.noticeText = _s(n->key);
  }
  // Reached only while the HUD shows, so a notice does not use up its time unseen. After the pop n
  // is not touched again.
  if (++n->shownFrames >= kNoticeFrames) {
    PlayerNoticePop();
    r.noticeKey.clear();
  }
}

void GuiAnimate(Camera& cam) {
  HudRecord& r = Record();
  // A target below the shown progress restarts the bar from empty instead of running it backwards:
  // from 0.9 with a target of 0.3, one call sets 0 and about fifteen more climb to 0.3.
  if (r.xpProgressTarget < r.xpProgress) r.xpProgress = 0;
  else r.xpProgress = std::min(r.xpProgressTarget, r.xpProgress + 0.02);
  // The 0.15 that GuiUpdateXp adds fades in about six calls. The bounce is capped at 1 there, so
  // the star's scale stays between 0.75 and 1.75.
  r.xpStarBounce = std::max(0.0, r.xpStarBounce - 0.025);
  r.xpStarAngle -= 0.5;
  r.xpStarScale = 0.75 + r.xpStarBounce;
}

void GuiUpdateAfterScale(Camera& cam) {
  HudRecord& r = Record();
  const gfx::ViewState& v = gfx::View();
  r.isPortrait = IsPortrait();
  r.topPush = r.isPortrait ? 64 : 0;
  r.width = v.guiW;
  r.height = v.guiH;
}

void GuiUpdateXpBar(Camera& cam) {
  const Player* chef = engine::GetWorld().First<Player>();
  const Game* g = GetGame();
  Record().xpBarHasInfo = (chef && chef->xpCount > 0) || (g && g->hasUpgrades);
}

void GuiUpdateXp(double target) {
  HudRecord& r = Hud();
  r.xpProgressTarget = std::clamp(target, 0.0, 1.0);
  r.xpStarBounce = std::min(1.0, r.xpStarBounce + 0.15);
  r.xpStarAngle -= 10;
}

// Sets the slow-changing permissions from run statistics and settings. GuiUpdateClickables
// combines them with the context and the running state, so a permitted button can still be
// inactive.
void GuiUpdateRare() {
  HudRecord& r = Hud();
  const int ctx = Context();
  const bool firstPlay = IsFirstPlay();
  r.coins().canBeActive = StatRun("coinsCollected") > 0 || ctx == kContextShop;
  // On a first play the advert button needs more than ten completed orders, so it comes with the
  // eleventh, and never before the coin counter itself may show.
  r.clicks[kClickCoins].canBeActive =
      r.coins().canBeActive && (!firstPlay || StatRun("ordersCompleted") > 10);
  r.clicks[kClickOutfits].canBeActive = !firstPlay || StatRun("workersHired") > 0;
  const Game* g = GetGame();
  r.clicks[kClickCoop].canBeActive =
      (g && g->isCoop) || (!IsTouchDevice() && StatRun("timePlayed") < 15);
  // Only dims the button; it can still be pressed to turn the music back on.
  r.clicks[kClickMusic].alpha = SettingIsZero("cfgMusicLevel") ? 0.5 : 1;
  r.clicks[kClickSound].alpha = SettingIsZero("cfgSoundLevel") ? 0.5 : 1;
}

GuiString& GuiStringUpdate(int index, double value, int lead) {
  // An index outside 0 to 2 lands on the nearest counter instead of reading past the array.
  GuiString& s = Hud().elements[static_cast<std::size_t>(std::clamp(index, 0, 2))];
  s.lead = lead;
  s.value = value;
  s.text = StringLeadingZeroes(value, lead);
  s.width = gfx::TextWidth(s.text);
  // The box grows with the text but has a least size: a width of 32 would give 2.7 and becomes
  // 3.5, while 64 gives 3.7.
  s.rectScale = std::max(3.5, s.width / 32 + 1.7);
  s.draw = value > 0;
  return s;
}

std::array<GuiString, 3>& GuiCounters() { return Hud().elements; }

void GuiValueUpdate(int, double, double) {}

GuiBoostOffer& GuiBoostButton() { return Hud().boostOffer; }

void HudSetContext(int context) {
  HudRecord& r = Hud();
  r.shouldDraw = context != kContextGuiHidden;
}

void ClickablePause(Clickable&) {
  if (!GamePaused()) GamePause();
  else GameUnpause();
}

// Does one of two things: in a co-op game it opens the cards menu, otherwise it sets the player
// count to two and then spawns the players.
void CoopClickableClicked(Clickable&) {
  const Game* g = GetGame();
  if (g && g->isCoop) {
    MenuHideAll();
    ShowGameMenu(kGameMenuCards);
  } else {
    GameSetupPlayerCount(2);
    SpawnPlayers(2);
  }
}

void ClickableBoostClicked(Clickable& c) {
  // Leaves before anything is changed, so the offer and the boost rotation stay as they were when
  // no video is ready.
  if (!AdsHasRewardedVideo()) {
    NoAdvertNotice();
    return;
  }
  AdsShowRewarded("boost", c.arg);
  c.canBeActive = false;
  Hud().boostOffer.canBeActive = false;
  QeloEvent("rewarded", "boost-" + c.arg);
  if (Game* g = GetGame()) {
    g->timeSinceBoost = 0;
    const int n = static_cast<int>(g->boostRotation.size());
    // Steps to the next boost and wraps: with three entries, index 2 goes to 0. An empty rotation
    // would divide by zero, hence the test.
    g->lastBoostIndex = n > 0 ? (g->lastBoostIndex + 1) % n : 0;
  }
}

void ClickableShowCoinAd(Clickable&) {
  // Sent before the availability check, so presses that find no video are counted too, unlike
  // those on the boost button.
  QeloEvent("rewarded", "coin-100-main");
  if (!AdsHasRewardedVideo()) {
    NoAdvertNotice();
    return;
  }
  AdsShowRewarded("coins", 100);
}

// Each press moves one step and the direction turns at either end: going up from 0 the zoom runs
// 0.2, 0.4, 0.6, then back through 0.4 down to -0.4.
void ZoomToggle(Clickable& c) {
  Camera* cam = GetCamera();
  if (!cam) return;
  // Whole steps, so many presses never drift off the ends.
  const double z = std::round((cam->playerZoom + kZoomStep * cam->playerZoomDir) * 5) / 5;
  cam->playerZoom = std::clamp(z, kZoomMin, kZoomMax);
  // The rounded value equals the limits exactly at the ends, so the turn is not missed by a
  // rounding error. The sprite changes only here.
  if (cam->playerZoom <= kZoomMin || cam->playerZoom >= kZoomMax) {
    cam->playerZoomDir = -cam->playerZoomDir;
    c.sprite = cam->playerZoomDir > 0 ? kSprZoomMinus.Get() : kSprZoomPlus.Get();
  }
}

namespace {

// Does not read k.scale: the caller passes the scale, which lets DrawGui add clothBounce for some
// buttons.
void DrawClickable(const Clickable& k, double scale, double alpha = 1) {
  gfx::DrawSpriteExt(k.sprite, k.icon, k.x, k.y, scale, scale, 0, gfx::kWhite, alpha);
}

// Centres the row vertically on top. Colour goes back to white afterwards, but the left and middle
// alignment stays set for later drawing.
void DrawCounter(const GuiString& s, double x, double top, gfx::SpriteId icon, double iconScale,
                 double textScale, gfx::Color color) {
  gfx::DrawSpriteExt(kSprRectDark, 0, x, top, s.rectScale, 1.6, 0, gfx::kWhite, 1);
  gfx::DrawSpriteExt(icon, 0, x + 30, top, iconScale, iconScale, 0, gfx::kWhite, 1);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(color);
  draw_stroked(x + 55, top, s.text, textScale);
  gfx::SetColor(gfx::kWhite);
}

}  // namespace

void DrawGuiNotice(const HudRecord& r) {
  const PlayerNotice* n = PlayerNoticeFront();
  // The keys must match, because noticeText still belongs to the previous notice until
  // GuiUpdateNotice has looked up the new one.
  if (!r.shouldDraw || !n || r.noticeKey.empty() || n->key != r.noticeKey) return;
  // The smaller of the two ramps wins: frame 6 gives 6 / 12 = 0.5 on the way in, and frame 345
  // gives 15 / 30 = 0.5 on the way out.
  const double in = std::min(1.0, n->shownFrames / static_cast<double>(kNoticeFadeInFrames));
  const double out = std::min(1.0, (kNoticeFrames - n->shownFrames) /
                                       static_cast<double>(kNoticeFadeOutFrames));
  const double alpha = std::clamp(std::min(in, out), 0.0, 1.0);
  const double boxW = std::min(r.width - 80, kNoticeWidth);
  // The wrap width is measured before scaling, so it is divided by the text scale: a 720 box less
  // 24 on each side gives 672 / 0.4 = 1680. The height below is multiplied back.
  const double wrap = (boxW - 48) / kNoticeTextScale;
  const double textH = gfx::TextHeight(r.noticeText, -1, -1, wrap) * kNoticeTextScale;
  // The bottom edge is fixed and longer text grows the box upwards, with 18 of space above and
  // below the text.
  const double bottom = r.height - 32, top = bottom - textH - 36;
  const double cx = r.width / 2;
  const double before = gfx::GetAlpha();
  gfx::SetAlpha(alpha);
  DrawRoundedCorners(cx - boxW / 2, top, cx + boxW / 2, bottom, kNoticeFill, kNoticeBorder, 0.75);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(kNoticeText);
  gfx::DrawTextExt(cx, (top + bottom) / 2, r.noticeText, -1, wrap, kNoticeTextScale,
                   kNoticeTextScale);
  gfx::SetColor(gfx::kWhite);
  gfx::SetAlpha(before);
}

namespace {

// The upgrade dialog's green band behind the counters, sliding in from the left.
void DrawCoinBackground(const HudRecord& r) {
  if (!r.coinBg) return;
  // Quick at first and slow at the end: at a coinBgAnim of 0.5 the band is already 0.875 of the
  // way. Its right edge travels from -20, outside the screen, to w.
  const double ease = 1 - std::pow(1 - r.coinBgAnim, 3);
  const double w = (r.coins().width + 64) * 0.8 + r.coins().rectScale * 32 + 40;
  const double x2 = -20 + (w + 20) * ease;
  DrawRoundedCorners(-40, r.top - 38, x2, r.top + 38, r.coinFlash.coinBgColor, 0x1B304D);
}

}  // namespace

void DrawGui(HudRecord& r) {
  if (!r.shouldDraw) return;
  const auto& c = r.clicks;
  const int ctx = Context();
  if (!r.isPlayerDead && ctx != kContextShop && ctx != kContextSelect) {
    // The stock tag peeks out from under the pause button.
    if (c[kClickPause].drawSpecial)
      gfx::DrawSprite(kSprTagStocks, 0, c[kClickPause].x, c[kClickPause].y + kStockTagDrop);
    DrawClickable(c[kClickPause], c[kClickPause].scale);
    if (c[kClickOutfits].active)
      DrawClickable(c[kClickOutfits], c[kClickOutfits].scale + r.clothBounce);
    if (c[kClickCoop].active) DrawClickable(c[kClickCoop], c[kClickCoop].scale + r.clothBounce);
    if (c[kClickMusic].active) DrawClickable(c[kClickMusic], c[kClickMusic].scale, c[kClickMusic].alpha);
    if (c[kClickSound].active) DrawClickable(c[kClickSound], c[kClickSound].scale, c[kClickSound].alpha);
    if (c[kClickZoom].active) DrawClickable(c[kClickZoom], c[kClickZoom].scale);
  }
  // Drawn before the counters so that they lie on top of the band.
  DrawCoinBackground(r);
  if (r.coins().canBeActive) {
    DrawCounter(r.coins(), 10, r.top, kSprIconCoin, 0.55, 0.8, kCoinGold);
    if (r.stocks().draw)
      DrawCounter(r.stocks(), 10 + r.coins().width + 64, r.top, kSprIconStocks, 0.3, 0.7,
                  kStockBlue);
  }
  // This button and the boost stand outside the block above, so a dead player does not hide them;
  // their active flags alone decide.
  if (c[kClickCoins].active) DrawClickable(c[kClickCoins], c[kClickCoins].scale);
  const Clickable& b = c[kClickBoost];
  if (b.active) {
    DrawClickable(b, b.scale);
    // The offsets follow the button's scale, so the fire and the clapper keep their places on the
    // disc while it pulses, though their own size is fixed.
    gfx::DrawSpriteExt(kSprBoostFire, 0, b.x - 25 * b.scale, b.y - 20 * b.scale, 0.8, 0.8, 0,
                       gfx::kWhite, 1);
    if (b.altIcon != gfx::kNoSprite)
      gfx::DrawSpriteExt(b.altIcon, 0, b.x, b.y, b.scale * kBoostIconScale,
                         b.scale * kBoostIconScale, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kSprClapper, 0, b.x + 20 * b.scale, b.y + 20 * b.scale, 0.5, 0.5, 15,
                       gfx::kWhite, 1);
  }
}

void GuiDrawXpBar(HudRecord& r) {
  if (r.isPortrait) {
    const double x = 15, y = 15, w = r.width - 30, h = r.xpBarSize;
    // The frame takes 6 on each side, so full progress fills w - 12 and the star rides on the end
    // of the fill.
    const double fill = (w - 12) * r.xpProgress;
    gfx::DrawSpriteStretched(kSprXpBar, 0, x, y, w, h);
    gfx::DrawSpriteStretched(kSprXpFill, 0, x + 6, y + 6, fill, h - 12);
    gfx::DrawSpriteExt(kSprXpIcon, 0, x + 6 + fill, y + h / 2, r.xpStarScale, r.xpStarScale,
                       r.xpStarAngle, gfx::kWhite, 1);
    r.rightSize = 0;
    return;
  }
  const double top = 170, h = r.height - 2 * 10 - 170, w = r.xpBarSize;
  const double x = r.width - r.xpBarSize - 10 + r.xpBarOffset;
  const double fill = (h - 12) * r.xpProgress;
  gfx::DrawSpriteStretched(kSprXpBar, 0, x, top, w, h);
  // Grows from the bottom up: the top edge moves up as the fill gets taller, while the lower edge
  // stays 6 above the frame's end.
  gfx::DrawSpriteStretched(kSprXpFill, 0, x + 6, top + h - 6 - fill, w - 12, fill);
  gfx::DrawSpriteExt(kSprXpIcon, 0, x + w / 2, top + h - 6 - fill, r.xpStarScale, r.xpStarScale,
                     r.xpStarAngle, gfx::kWhite, 1);
  // With no offset this comes to twice the bar's size plus 30. Portrait sets 0, as the bar then
  // takes no room at the side.
  r.rightSize = r.width - x + r.xpBarSize + 20;
}

void HudDumpFields(const HudRecord& r, engine::Json& out) {
  // Paired with the buttons by index, so the names must keep the order of the kClick constants.
  static const char* const kNames[kClickCount] = {"pause", "outfits", "coop",  "music",
                                                  "sound", "boost",   "coins", "zoom"};
  out["shouldDraw"] = r.shouldDraw;
  out["top"] = r.top;
  out["size"] = {r.width, r.height};
  out["coinBg"] = r.coinBg;
  out["coinBgColor"] = r.coinFlash.coinBgColor;
  out["coinFlashes"] = r.coinFlash.flashTimes;
  for (int i = 0; i < 2; ++i) {
    const GuiString& s = r.elements[static_cast<std::size_t>(i)];
    out[i == 0 ? "coins" : "stocks"] = {{"text", s.text},         {"value", s.value},
                                        {"draw", s.draw},         {"canBeActive", s.canBeActive},
                                        {"rectScale", s.rectScale}};
  }
  engine::Json& clicks = out["clicks"];
  for (int i = 0; i < kClickCount; ++i) {
    const Clickable& k = r.clicks[static_cast<std::size_t>(i)];
    // An unknown sprite gives null and is written as an empty name.
    const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(k.sprite);
    clicks.push_back(engine::Json{{"name", kNames[i]},
                      {"x", k.x},
                      {"y", k.y},
                      {"active", k.active},
                      {"canBeActive", k.canBeActive},
                      {"hovered", k.hovered},
                      {"pressed", k.pressed},
                      {"scale", k.scale},
                      {"alpha", k.alpha},
                      {"sprite", info ? info->name : std::string()}});
  }
  out["xp"] = {{"progress", r.xpProgress}, {"target", r.xpProgressTarget},
               {"hasInfo", r.xpBarHasInfo}};
  out["notice"] = r.noticeKey.empty() ? engine::Json() : engine::Json(r.noticeText);
}

void CoinBgFlash(CoinBg& bg, int colour, int times, int frames) {
  bg.coinBgFlash = colour;
  bg.flashTimes = times;
  bg.flashDur = frames;
  bg.flashStep = 0;
  // The flash colour shows at once, so the first flash needs no step of CoinFlashing.
  bg.coinBgColor = colour;
}

// Swaps the two colours every flashDur steps and counts down when a flash would begin. With 2
// flashes of 5 steps, the colour is on for steps 0 to 4, off to 9, on to 14 and off from 15; at
// step 20 the count reaches 0 and the default stays.
void CoinFlashing(CoinBg& bg) {
  if (bg.flashTimes <= 0) {
    bg.coinBgColor = bg.coinBgDef;
    return;
  }
  ++bg.flashStep;
  // The lower bound of 1 keeps a duration of 0 from dividing by zero; the colour then swaps on
  // each step.
  if (bg.flashStep % std::max(1, bg.flashDur) != 0) return;
  if (bg.coinBgColor == bg.coinBgDef) {
    bg.coinBgColor = bg.coinBgFlash;
    if (--bg.flashTimes <= 0) bg.coinBgColor = bg.coinBgDef;
  } else {
    bg.coinBgColor = bg.coinBgDef;
  }
}
