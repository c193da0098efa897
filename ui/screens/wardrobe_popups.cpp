/*
 * Slides unlock banners and text notices through the view and sets up large floating texts. A
 * creator function makes a banner above the view and then fills in its fields; one tick later
 * OnAlarm turns an item record into title, icon and width, so the fields must be set right after
 * creation. OnStep waits out mDelay, eases the banner down, runs the arrival once, holds, eases it
 * back up and destroys it, while OnDrawEnd paints from the edges OnStep worked out. There is no
 * queue object: banners take turns only through the delays their creators give them.
 */
#include "ui/screens/wardrobe_popups.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "frame/pop_text.h"
#include "frame/draw.h"
#include "progress/task_codes.h"
#include "wardrobe/items.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/font_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprParticleStar("sprite_particle_star");
}  // namespace

namespace gfx = engine::gfx;

namespace {

constexpr gfx::Color kBannerBorder = gfx::MakeColor(0xE9, 0xAF, 0xC6);
constexpr gfx::Color kBannerLabel = gfx::MakeColor(0xAA, 0xD4, 0x00);
constexpr gfx::Color kBannerTitle = gfx::MakeColor(0xFF, 0x9B, 0x00);
constexpr gfx::Color kPopStroke = gfx::MakeColor(0x62, 0x41, 0x15);
constexpr double kAboveView = 128;
constexpr double kTitleScale = 0.9;  // banners are made this far above the view's top

double ViewTop() {
  const Camera* cam = GetCamera();
  return cam ? cam->vTop : 0;
}
double ViewBottom() {
  const Camera* cam = GetCamera();
  return cam ? cam->vBottom : 0;
}
double ViewCentreX() {
  const Camera* cam = GetCamera();
  return cam ? (cam->vLeft + cam->vRight) / 2 : 0;
}
double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0;
}

const gfx::FontHandle kBoldFont("bold");
gfx::FontId Font() { return kBoldFont; }

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string WithoutPercent(std::string s) {
  std::erase(s, '%');
  return s;
}

// The sprite drawn with its centre (not its origin) on the point, turned about that centre.
void DrawCentred(gfx::SpriteId s, double frame, double cx, double cy, double scale, double angle,
                 double alpha) {
  const gfx::SpriteInfo* info = gfx::SpriteGet(s);
  if (!info) return;
  // Half the size replaces the sprite's own origin: a 64 by 48 sprite turns about (32, 24).
  draw_sprite_origin_ext(s, frame, info->width / 2.0, info->height / 2.0, cx, cy, scale, scale,
                         angle, gfx::kWhite, alpha);
}

template <class T>
T* MakeBanner() {
  return engine::GetWorld().Create<T>(ViewCentreX(), ViewTop() - kAboveView);
}

int BannerCount() { return engine::GetWorld().Count<PopupUnlock>(); }

// The centred and sticky texts still showing make way for a new one.
void HideCentredTexts() {
  engine::GetWorld().Each<PopDmgText>([](PopDmgText& t) {
    if (t.stick || t.center) t.hide = true;
  });
}

PopDmgText* BigText(double x, double y, const std::string& text) {
  auto* t = engine::GetWorld().Create<PopDmgText>(x, y);
  t->txt = text;
  t->scaleMax = 1.5;
  t->strokeColor = kPopStroke;
  t->mDelay = 300;
  t->pop = false;
  t->stroked = true;
  return t;
}

// The runes of the earlier game; no rune exists in the restaurant.
Json RuneGet(const std::string& id) {
  // Logged once per id; the empty object makes the later field reads fall back to their defaults.
  engine::LogOnce("rune:" + id, "ShowBoostPopup: no rune \"" + id + "\"");
  return Json::object();
}

}  // namespace

// ---------------------------------------------------------------- banners

void PopupUnlock::OnCreate() {
  label = WithoutPercent(Str("info_unlocked_X"));
  alarm[0] = 1;
}

void PopupUnlock::OnAlarm(int n) {
  if (n != 0) return;
  // The creator has set its fields by now.
  if (data.is_object()) {
    title = engine::JsonString(data, "itemTitle");
    // Titles up to 12 bytes keep the 400 box and each further byte adds 20, so 20 bytes give 400 +
    // 8 * 20 = 560.
    width = 400 + (std::max<double>(12, static_cast<double>(title.size())) - 12) * 20;
    icon = engine::JsonNumber(data, "itemIcon", 0);
    iconSet = gfx::SpriteHandle::Named(engine::JsonString(data, "itemIconSet", iconSet.Name()));
    iconScaleMod = engine::JsonNumber(data, "itemIconScale", 1);
  }
  width = std::max(width, gfx::TextWidth(label, Font()) + 64);
  // The rule above counts characters; a wide title would still run past the box's edge.
  width = std::max(width, kTitleScale * gfx::TextWidth(title, Font()) + TextInset() + 32);
}

void PopupUnlock::OnStep() {
  // Placed from the view's top every step, even while waiting, so the banner keeps its place when
  // the camera moves.
  y = ViewTop() + yOff;
  x = ViewCentreX();
  top = y - height / 2;
  bott = top + height;
  left = x - width / 2;
  right = left + width;
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  if (!hide) {
    if (labelHeight == 0) labelHeight = 0.7 * gfx::TextHeight(label, Font());
    // Each step covers 15% of what is left: from -128 towards 192 the first moves 48 to -80, and
    // the rounded offset meets 192 after about 40 steps. yPos must be a whole number, or the
    // comparison never holds.
    yOff += (yPos - yOff) * 0.15;
    if (std::round(yOff) == yPos) {
      // The rounded test stays true for the whole hold, so this flag keeps the sound and the ring
      // from repeating each step.
      if (!iconBumped) {
        iconBumped = true;
        if (showParts) parts = engine::GetWorld().Create<ParticleCircle>(left + 64, y);
        if (!grantSound.empty()) PlaySoundAtGain(grantSound, 0.7);
        tShake = 15;
        iconScale = 1.6;
      }
      if (--hold <= 0) {
        // A leaving banner gets a depth closer to zero than the creators give, so newcomers are
        // drawn over it.
        depth = -800;
        hide = true;
      }
    }
    if (iconScale > 1) iconScale -= 0.05;
    else iconBump = 0.1 * Sin01();
    iconAngle += (360 - iconAngle) * 0.1;
  } else {
    // Slower than the way in: 7% a step takes about 90 steps to come back to -128.
    yOff += (yStart - yOff) * 0.07;
    if (std::round(yOff) == yStart) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  // The ring has no motion of its own, so it is carried along here; it stays one depth below the
  // banner, also after the change to -800.
  if (parts) {
    parts->x = left + 64;
    parts->y = y;
    parts->depth = depth - 1;
  }
  if (tShake > 0) {
    --tShake;
    auto& rng = engine::Rng();
    // Subtracting half centres the shake on zero; with tShake at 14 the offset runs from about -7
    // to 7, and it shrinks as the count falls.
    shakeX = static_cast<double>(rng.IntRange(0, tShake)) - tShake / 2.0;
    shakeY = static_cast<double>(rng.IntRange(0, tShake)) - tShake / 2.0;
  } else {
    shakeX = shakeY = 0;
  }
}

void PopupUnlock::DrawBox() const {
  DrawRoundedCorners(left, top, right, bott, gfx::kWhite, kBannerBorder);
}

void PopupUnlock::OnDrawEnd() {
  if (mDelay > 0) return;
  const double a = hide ? 0.7 : 1;
  gfx::SetAlpha(a);
  DrawBox();
  gfx::SetFont(Font());
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(kBannerLabel);
  gfx::DrawTextExt(left + TextInset() + shakeX, top + 6 + shakeY, label, -1, -1, 0.7, 0.7);
  gfx::SetColor(kBannerTitle);
  gfx::DrawTextExt(left + TextInset() + shakeX, top + labelHeight - 8 + shakeY, title, -1, -1,
                   kTitleScale, kTitleScale);
  gfx::SetColor(gfx::kWhite);
  DrawCentred(iconSet, icon, left + 64, y, iconScale * iconScaleMod + iconBump,
              iconAngle + 2 * iconBump, a);
  TextStyleBase();
  // Alpha is shared drawing state; left at 0.7 by a leaving banner, it would make later drawing
  // faint.
  gfx::SetAlpha(1);
}

void PopupUnlock::OnDestroy() {
  // The ring is a separate instance with no end of its own, so it has to go with its banner,
  // however that is destroyed.
  if (parts) engine::GetWorld().Destroy(parts.Get());
}

void PopupUnlock::DumpFields(Json& out) const {
  out["label"] = label;
  out["title"] = title;
  out["mDelay"] = mDelay;
  out["hold"] = hold;
  out["yOff"] = yOff;
  out["width"] = width;
  out["hide"] = hide;
  if (data.is_object()) out["itemId"] = engine::JsonString(data, "itemId");
}

void PopupText::OnCreate() {
  // The base call is needed for the alarm that sizes the box; without it the width would stay 400.
  PopupUnlock::OnCreate();
  showParts = false;
}

void PopupText::OnDrawEnd() {
  if (mDelay > 0) return;
  gfx::SetAlpha(hide ? 0.7 : 1);
  DrawBox();
  gfx::SetFont(Font());
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(kBannerLabel);
  gfx::DrawTextExt(x + shakeX, top + 6 + shakeY, label, -1, -1, 0.7, 0.7);
  if (!title.empty()) {
    gfx::SetColor(kBannerTitle);
    gfx::DrawTextExt(x + shakeX, top + labelHeight + shakeY - 8, title, -1, -1, kTitleScale,
                     kTitleScale);
  }
  gfx::SetColor(gfx::kWhite);
  gfx::SetHAlign(gfx::HAlign::Left);
  TextStyleBase();
  gfx::SetAlpha(1);
}

void ParticleCircle::OnCreate() {}

void ParticleCircle::OnStep() { ++step; }

// A ring of stars that widens and fades, again every second; drawn after the banner's box.
void ParticleCircle::OnDrawEnd() {
  constexpr int kStars = 8, kPeriod = 60;
  const gfx::SpriteId star = kSprParticleStar;
  const double t = static_cast<double>(step % kPeriod) / kPeriod;
  // Halfway through, at step 30, t is 0.5: radius 58, scale 0.75, alpha 0.5 and the ring turned by
  // 20 degrees.
  const double radius = 36 + 44 * t;
  for (int i = 0; i < kStars; ++i) {
    const double a = (360.0 / kStars * i + 40 * t) * engine::kDegToRad;
    gfx::DrawSpriteExt(star, 0, x + radius * std::cos(a), y - radius * std::sin(a), 1 - 0.5 * t,
                       1 - 0.5 * t, 90 * t, gfx::kWhite, 1 - t);
  }
}

PopupUnlock* PopUnlockItem(const std::string& id) {
  const Json* item = ItemGetById(id);
  if (!item) return nullptr;
  auto* b = MakeBanner<PopupUnlock>();
  const int count = BannerCount();
  b->data = *item;
  // With a count of 2 the banner waits 1 + 140 = 141 frames; the lower depth puts it in front of
  // those before it.
  b->mDelay = 1 + 70 * count;
  b->depth = -99999 - count;
  return b;
}

void PopUnlocks(const Json& records) {
  if (!records.is_array()) return;
  for (std::size_t i = 0; i < records.size(); ++i) {
    auto* b = MakeBanner<PopupUnlock>();
    // Spaced by position in the list, not by banners alive, so the record at index 2 starts at 180
    // even if others are showing.
    b->mDelay = static_cast<int>(90 * i);
    b->data = records[i];
    b->depth = -static_cast<double>(i) - 999999;
  }
}

void PopMissionCompleted(const MissionRecord& mission) {
  const Json* rewards = mission.Rewards();
  if (!rewards) return;
  for (const Json& r : *rewards) {
    auto* b = MakeBanner<PopupUnlock>();
    const int count = BannerCount();
    b->mDelay = 10 + 40 * count;
    b->depth = -9999 - count;
    // These defaults stand for a reward of another type, which still gets a banner.
    b->label = Upper(Str("label_mission_reward"));
    b->title = mission.title.get();
    const Json* value = engine::JsonFind(r, "value");
    switch (static_cast<int>(engine::JsonNumber(r, "type"))) {
      case kRewardItemSet:
        b->label = Upper(Str("label_mission_completed"));
        b->iconSet = gfx::SpriteHandle("sprite_checkmark");
        break;
      // The value is either an item id or the whole record. Setting data makes OnAlarm replace the
      // mission title with the item's; an unknown id leaves the mission title.
      case kRewardItem:
        if (value && value->is_string()) {
          if (const Json* item = ItemGetById(value->get<std::string>())) b->data = *item;
        } else if (value && value->is_object()) {
          b->data = *value;
        }
        break;
      case kRewardCoins:
        b->title = _s("label_x_coins", value && value->is_number() ? NumberText(value->get<double>()) : "0");
        b->iconSet = gfx::SpriteHandle("sprite_boost_icons");
        b->icon = 5;
        b->grantSound = "snd_coin_drop2";
        break;
      default:
        break;
    }
  }
}

PopupUnlock* TestUnlockPop() {
  static const std::vector<std::string> ids = {"aviatorHat",   "weaponBazooka",   "weaponBat",
                                               "santaCoat",    "propellerHat",    "weaponDrumstick",
                                               "weaponScythe", "weaponChainsaw"};
  auto* b = MakeBanner<PopupUnlock>();
  b->mDelay = 0;
  b->depth = -99999;
  if (const Json* item = ItemGetById(engine::Rng().Choose(ids))) b->data = *item;
  return b;
}

PopupText* PopMessage(const std::string& label, const std::string& title, bool quiet) {
  auto* b = MakeBanner<PopupText>();
  const int count = BannerCount();
  b->label = label;
  b->title = title;
  b->mDelay = 10 + 70 * count;
  b->depth = -9999 - count;
  if (quiet) b->grantSound.clear();
  return b;
}

PopupText* PopQuickInfo(const std::string& label, const std::string& title) {
  PopupText* b = PopMessage(label, title, true);
  // Overrides the spacing set by PopMessage, so the notice does not wait for banners still in
  // place.
  b->mDelay = 1;
  return b;
}

// ---------------------------------------------------------------- centred text pops

PopDmgText* PopUnlock(const std::string& text, double x) {
  HideCentredTexts();
  PopDmgText* t = BigText(x, ViewBottom() + 256, text);
  t->depth = -999;
  t->center = true;
  return t;
}

PopDmgText* PopUnlock(const std::string& text) { return PopUnlock(text, ViewCentreX()); }

PopDmgText* PopUnlockTop(const std::string& text, int wave, int waveCount) {
  HideCentredTexts();
  PopDmgText* t = BigText(ViewCentreX(), ViewTop() - 256, text);
  t->wave = wave;
  t->waveMax = waveCount;
  t->depth = -99999;
  t->showOnTop = true;
  // A wave of -1 and the last wave show no counter: wave 3 of 10 does, 10 of 10 does not. With the
  // counter the delay grows from 300 to 360.
  t->showWaves = wave != -1 && wave < waveCount;
  if (t->showWaves) t->mDelay += 60;
  return t;
}

PopDmgText* ShowBoostPopup(const std::string& runeId, double seconds) {
  static const std::vector<std::pair<std::string, std::string>> keys = {
      {"runeCritical", "boost_x_critical_chance"}, {"runeDodge", "boost_x_dodge_chance"},
      {"runeDamage", "boost_x_all_damage"},        {"runeMeleeDamage", "boost_x_melee_damage"},
      {"runeRangedDamage", "boost_x_ranged_damage"}};
  const Json rune = RuneGet(runeId);
  std::string text;
  for (const auto& [id, key] : keys)
    if (id == runeId) text = _s(key, NumberText(engine::JsonNumber(rune, "itemValue", 0)));
  if (seconds < 0) seconds = engine::JsonNumber(rune, "itemUses", 0);
  PopDmgText* t = engine::GetWorld().Create<PopDmgText>(ViewCentreX(), ViewBottom() - 256);
  t->depth = -9999;
  t->scaleMax = 1;
  t->strokeColor = kPopStroke;
  t->mDelay = 300;
  t->pop = false;
  t->center = true;
  t->stroked = true;
  t->rune = true;
  t->txt = text;
  // Whole minutes, rounded down: 150 seconds read as 2, and anything under a minute as 0.
  t->subTitle = _s("label_x_minutes", NumberText(std::floor(seconds / 60)));
  return t;
}
