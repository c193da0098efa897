/*
 * Draws the character and weapon cards and lays out a demonstration panel of both. CardsShowDemo
 * clears the old cards, creates new ones, and fills each through its Set function and a few plain
 * fields. From then on the OnDrawEnd methods work from those fields alone, sizing everything by
 * scale plus bump so that a card grows about its centre. Text alignment is shared drawing state,
 * which a method changes for its own text and sets again before it ends.
 */
#include "legacy/cards.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "characters/kinds.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/clocks.h"
#include "frame/draw.h"
#include "kitchen/coins.h"
#include "legacy/fight_panel.h"
#include "wardrobe/items.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kBeam("sprite_beam");
const gfx::SpriteHandle kCrates("sprite_upgrade_crates");

constexpr gfx::Color kYellow = 0x00FFFF;
constexpr double kPistolCardSide = 100;
constexpr double kIconAbove = 50;      // the icon and the rays' root above the card's centre
constexpr double kPanelInset = 15;     // the price panel inside the card's sides and bottom
constexpr double kPanelHeight = 95;
constexpr double kPriceAbove = 60;     // price line above the card's bottom
constexpr double kBeamSpin = 0.5;      // degrees a frame
constexpr double kBeamWidth = 0.8;
constexpr double kTextMargin = 12;     // between the price panel's sides and its text

double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0;
}

// The frame drawn with its canvas centred on the point: item art stands on its own anchor.
void DrawCentred(gfx::SpriteId sprite, int frame, double x, double y, double s, double angle) {
  // The size is needed to find the canvas centre, so a sprite without a record is passed over.
  const gfx::SpriteInfo* info = sprite != gfx::kNoSprite ? gfx::SpriteGet(sprite) : nullptr;
  if (!info) return;
  draw_sprite_origin_ext(sprite, frame, info->width / 2.0, info->height / 2.0, x, y, s, s, angle);
}

template <typename T>
void DestroyAll() {
  // The instances are collected first and destroyed afterwards, so the world isn't changed while
  // Each is still walking it.
  std::vector<T*> all;
  W().Each<T>([&](T& t) { all.push_back(&t); });
  for (T* t : all) W().Destroy(t);
}

}  // namespace

// ---------------------------------------------------------------- character card

void CharacterPistolItem::OnCreate() {
  Button::OnCreate();
  width = height = kPistolCardSide;
  value = 1;
  group = 3;
  color = kYellow;
  ID = "btnCharacter";
  customPos = true;
  // An empty callback gives a click something harmless to call.
  callback = [](UiElement&) {};
  // Filling the card here gives it a sprite and a title even before a caller sets its character.
  CharacterPistolItemSet(*this, charId);
}

void CharacterPistolItem::OnDestroy() {
  // A portrait goes with its card.
  profileSprite = gfx::kNoSprite;
}

void CharacterPistolItem::OnDrawEnd() {
  if (!InDrawPass() || !visible) return;
  const double s = scale + bump;
  const double hw = width / 2 * s, hh = height / 2 * s;
  // The corner factor stops at 1, so a bump enlarges the card but not its rounding. At s = 1.1 the
  // half side is 55 and the factor stays 1.
  DrawRoundedCorners(x - hw, y - hh, x + hw, y + hh, gfx::kWhite, color, std::min(1.0, s));
  if (pistolSprite != gfx::kNoSprite) DrawCentred(pistolSprite, pistolIcon, x, y, s, 0);
  // The character's name under its card.
  if (!title.empty()) {
    gfx::SetHAlign(gfx::HAlign::Center);
    gfx::SetVAlign(gfx::VAlign::Top);
    gfx::SetColor(gfx::kWhite);
    draw_stroked(x, y + hh + 8 * s, title, 0.6 * s);
    // Middle is put back because the alignment outlasts this call and would shift text drawn
    // later.
    gfx::SetVAlign(gfx::VAlign::Middle);
  }
}

void CharacterPistolItem::DumpFields(Json& out) const {
  Button::DumpFields(out);
  out["charId"] = charId;
  out["pistol"] = pistol;
  const gfx::SpriteInfo* info = gfx::SpriteGet(pistolSprite);
  out["pistolSprite"] = info ? Json(info->name) : Json();
}

void CharacterPistolItemSet(CharacterPistolItem& card, const std::string& charId) {
  card.charId = charId;
  card.charRecord = PigById(charId);
  // No character record names a pistol: the card shows the default weapon.
  card.pistol = nullptr;
  card.pistolSprite = gfx::SpriteFind(kDefaultPistolSprite);
  card.pistolIcon = 0;
  card.title = charId;
  // toupper is undefined for negative values, hence the step through unsigned char. The id "pig"
  // becomes the title "PIG".
  for (char& ch : card.title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

// ---------------------------------------------------------------- weapon card

gfx::Color WeaponItemBorder(bool affordable, bool hovered) {
  if (affordable) return hovered ? kCardGreen : kCardGold;
  return hovered ? kCardPaleRed : kCardSilver;
}

void WeaponItem::OnCreate() {
  Button::OnCreate();
  depth = -999999;
  customPos = true;
  callback = [](UiElement&) {};
}

void WeaponItem::OnDrawEnd() {
  if (!InDrawPass() || !visible) return;
  // Offsets and text sizes below are multiplied by s, so the parts keep their places relative to
  // each other as the card grows.
  const double s = scale + bump;
  const double l = x - width / 2 * s, r = x + width / 2 * s;
  const double t = y - height / 2 * s, b = y + height / 2 * s;
  const double box = std::min(1.0, s);
  DrawRoundedCorners(l, t, r, b, kCardGold, WeaponItemBorder(affordable, hovered), box);

  const double ix = x, iy = y - kIconAbove * s;
  // The rays reach the card's sides and no further: at their full length they would cross the
  // cards beside it and the screen.
  const gfx::SpriteInfo* beam = gfx::SpriteGet(kBeam);
  // This is the ray's length as a factor of the beam's height, before s is applied. A card 240
  // wide leaves 120 - 15 = 105, so a beam 256 high is drawn at about 0.41. The height test also
  // keeps a zero out of the division.
  const double reach = (width / 2 - kPanelInset) / (beam && beam->height > 0 ? beam->height : 256);
  // Six rays 60 degrees apart fill the circle.
  for (int i = 0; i < 6; ++i)
    gfx::DrawSpriteExt(kBeam, 0, ix, iy, kBeamWidth * s, reach * s, beamAngle + 60 * i,
                       gfx::kWhite, 1);
  // The angle advances per draw, not per step. At half a degree each time the pattern looks the
  // same again after 120 draws.
  beamAngle += kBeamSpin;
  // A card without a weapon still shows its frame and turning rays. Leaving here is fine for later
  // text, as no alignment has been changed yet.
  if (!hasWeapon) return;

  DrawCentred(icon.Get(), iconFrame, ix + xShake, iy + yShake, 1.3 * s, 5 * Sin01());

  // At s = 1 a card 240 wide gets a panel 210 wide that runs from 110 to 15 above the card's
  // bottom.
  const double pl = l + kPanelInset * s, pr = r - kPanelInset * s;
  const double pb = b - kPanelInset * s, pt = pb - kPanelHeight * s;
  const double ly = b - kPriceAbove * s;
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  if (wpnLocked) {
    DrawRoundedCorners(pl, pt, pr, pb, gfx::kWhite, affordable ? kCardGreen : kCardPaleRed, box);
    const gfx::SpriteInfo* crate = gfx::SpriteGet(kCrates);
    // The price is a plain field anyone may set, so its text follows it here.
    const std::string& text = priceText_.Of(price);
    const double crateW = crate ? crate->width : 128;
    const double gap = 8;
    // Crate and price together inside the panel: a long price makes both smaller.
    const double natural = crateW * 0.5 + gap + gfx::TextWidth(text) * 1.2;
    // fit already contains s, so it replaces s in the sizes below. With 186 of room at s = 1, a
    // crate 128 wide and text 120 wide need 64 + 8 + 144 = 216, which gives a fit of about 0.86.
    // Text 60 wide needs only 144 and keeps the full size.
    const double fit = std::min(1.0, (pr - pl - 2 * kTextMargin * s) / (natural * s)) * s;
    const double cw = crateW * 0.5 * fit, ts = 1.2 * fit;
    // Half the final width is taken off the card's centre, so crate and price are centred as one
    // group.
    const double left = x - (cw + gap * fit + gfx::TextWidth(text) * ts) / 2;
    gfx::DrawSpriteExt(kCrates, 0, left + cw / 2, ly, 0.5 * fit, 0.5 * fit, 0, gfx::kWhite, 1);
    gfx::DrawTextExt(left + cw + gap * fit, ly, text, -1, -1, ts, ts);
  } else {
    DrawRoundedCorners(pl, pt, pr, pb, gfx::kWhite, kCardGreen, box);
    // The flag changes while drawing, so an unlocked card stops being interactive from its first
    // drawn frame.
    interactive = false;
    gfx::SetHAlign(gfx::HAlign::Center);
    const char* text = "UNLOCKED!";
    // The text stays at 0.8 unless the room is too small: a width of 300 in 186 gives 0.62. The
    // lower limit of 1 prevents a division by zero.
    const double ts =
        std::min(0.8 * s, (pr - pl - 2 * kTextMargin * s) / std::max(1.0, gfx::TextWidth(text)));
    gfx::DrawTextExt(x, ly, text, -1, -1, ts, ts);
  }
  // The locked branch aligns to the left, so centring is set again for whatever draws next.
  gfx::SetHAlign(gfx::HAlign::Center);
}

// A record that isn't an object counts as no weapon and clears the icon too. Price, lock and
// affordable are not taken from the record: the caller sets them on the card, as CardsShowDemo
// does.
void WeaponItemSet(WeaponItem& card, const Json& record) {
  card.weapon = record;
  card.hasWeapon = record.is_object();
  const std::string set = card.hasWeapon ? engine::JsonString(record, "itemIconSet") : "";
  card.icon = set.empty() ? gfx::SpriteHandle() : gfx::SpriteHandle::Named(set);
  card.iconFrame = card.hasWeapon ? static_cast<int>(engine::JsonNumber(record, "itemIcon", 0)) : 0;
}

void WeaponItem::DumpFields(Json& out) const {
  Button::DumpFields(out);
  out["weapon"] = weapon.is_object() ? Json(engine::JsonString(weapon, "itemId")) : Json();
  out["wpnLocked"] = wpnLocked;
  out["affordable"] = affordable;
  out["price"] = price;
  out["interactive"] = interactive;
  // The angle is reported as it has built up, without wrapping at 360.
  out["beamAngle"] = beamAngle;
}

// ---------------------------------------------------------------- the fight room's cards

namespace {
constexpr double kPanelL = 220, kPanelT = 108, kPanelR = 1060, kPanelB = 664;
constexpr double kCharRowY = 222, kWeaponRowY = 484;
constexpr double kWeaponW = 240, kWeaponH = 320;

struct Offer {
  const char* id;
  const char* sprite;
  int price;
  bool owned;
};
// The owned sword comes up as unlocked, so its price is stored on the card but not drawn.
constexpr Offer kOffers[] = {{"weaponSword", "sprite_weapon_sword", 60, true},
                             {"weaponAxe", "sprite_projectile_forest_axe", 80, false},
                             {"weaponGun", "sprite_box_icon_gun", 2500, false}};
constexpr const char* kChars[] = {"pig", "bunny", "bear"};
}  // namespace

// Every card of both kinds in the world goes, not only those made by CardsShowDemo.
void CardsHide() {
  DestroyAll<CharacterPistolItem>();
  DestroyAll<WeaponItem>();
  FightPanelsClear();
}

void CardsShowDemo() {
  // Clearing first makes a repeated call replace the cards instead of stacking a second set on
  // them.
  CardsHide();
  FightPanelShow(kPanelL, kPanelT, kPanelR, kPanelB, "CARDS");
  // The panel's middle is x = 640, so the three characters stand at 500, 640 and 780, with 40
  // between cards 100 wide.
  double x = 640 - 140;
  for (const char* id : kChars) {
    auto* card = W().Create<CharacterPistolItem>(x, kCharRowY);
    CharacterPistolItemSet(*card, id);
    x += 140;
  }
  // The weapons stand at 360, 640 and 920. At 240 wide they span 240 to 1040, inside the panel's
  // 220 to 1060.
  x = 640 - 280;
  for (const Offer& o : kOffers) {
    auto* card = W().Create<WeaponItem>(x, kWeaponRowY);
    // WeaponItem's OnCreate chooses no size of its own, so the size is given here, before the card
    // is drawn.
    card->width = kWeaponW;
    card->height = kWeaponH;
    WeaponItemSet(*card, {{"itemId", o.id},
                          {"itemSLot", "weapon1"},
                          {"itemIconSet", o.sprite},
                          {"itemIcon", 0},
                          {"itemPrice", o.price}});
    card->price = o.price;
    card->wpnLocked = !o.owned;
    // This is worked out once, from the coins held when the cards are shown.
    card->affordable = CoinsAvailable(o.price);
    x += 280;
  }
}
