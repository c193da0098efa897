/*
 * Draws an upgrade card, prices it and buys its next tier. Pricing reads the target's live tier
 * and the upgrade row and leaves the results on the card, where the drawing picks them up. A press
 * re-prices the card, asks for the level-up, pays, and then re-prices every card, because one
 * purchase changes the money the others are measured against. The row has to be set before
 * pricing, since the ID copied from it is the key for both tier and purchase. A card without a
 * buyer is drawn but neither priced nor sold.
 */
#include "ui/screens/upgrade_card.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/chef.h"
#include "progress/upgrades.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/utils.h"
#include "frame/game_object.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "frame/draw.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kCircles("sprite_button_circles");
const gfx::SpriteHandle kCheck("sprite_checkmark");
const gfx::SpriteHandle kStocks("sprite_icon_stocks");
const gfx::SpriteHandle kHand("sprite_cursor_hand_point_1");

// Colours hold blue in the high byte and red in the low one, the reverse of the web notation
// beside them: #FFD42A is written 0x2AD4FF.
constexpr gfx::Color kFill = 0x2AD4FF;        // #FFD42A
constexpr gfx::Color kBorder = 0x00AA88;      // #88AA00
constexpr gfx::Color kSilver = 0xC0C0C0;
constexpr gfx::Color kGrey = 0x808080;
constexpr gfx::Color kDarkGrey = 0x404040;
constexpr double kTitleOutlinePx = 4;
constexpr gfx::Color kStockBlue = 0xFCEBA7;   // #A7EBFC
constexpr gfx::Color kStockOutline = 0x2B2200;  // #00222B
constexpr gfx::Color kCoinOutline = 0x217867;   // #677821
constexpr gfx::Color kYellow = 0x00FFFF;
constexpr double kPriceArea = 140;

// Without the shared clock object the result is 0, so sway and pulse stand still instead of
// failing.
double Misc01(bool abs) {
  const Misc* m = GetMisc();
  return m ? (abs ? m->sin01abs : m->sin01) : 0;
}

// The buyer as the upgrade functions take it: null is the restaurant. False when the card has
// no buyer at all (a widget card, or a worker that is gone).
bool Holder(const UpgradeItem& card, GameObject*& holder) {
  engine::Instance* t = card.target.Get();
  holder = nullptr;
  if (!t) return false;
  // True with a null holder: the restaurant is a real buyer. Callers that must tell it from no
  // buyer have to test the result, not the pointer.
  if (t->IsA<Game>()) return true;
  if (!t->IsA<GameObject>()) return false;
  holder = static_cast<GameObject*>(t);
  return true;
}

bool TargetIsChef(const UpgradeItem& card) {
  const engine::Instance* t = card.target.Get();
  return t && t->IsA<Player>();
}

int PriceFor(const UpgradeItem& card, int tier) {
  // While the run stat is 0 a chef pays nothing, whatever the row says.
  if (TargetIsChef(card) && StatRun("cookUpgrades") == 0) return 0;
  const double base = engine::JsonNumber(card.upgrade, "basePrice", 50);
  const double per = engine::JsonNumber(card.upgrade, "pricePerTier", 50);
  // With the default 50 and 50, going from tier 0 costs 50 and going from tier 2 costs 50 + 2 * 50
  // = 150.
  return static_cast<int>(std::round(base + tier * per));
}

bool Covers(bool stocks, int price) {
  return stocks ? StockIsAvailable(price) : CoinsAvailable(price);
}

}  // namespace

bool UpgradeItem::IsStockPrice() const { return stockPrice; }

void UpgradeItem::OnCreate() {
  UiElement::OnCreate();
  depth = -9999999;
  selected = false;
}

void UpgradeItem::OnEndStep() {
  UiElement::OnEndStep();
  // A card drawn smaller is pressed where it is drawn.
  if (scale != 1) {
    left = x - width * scale / 2;
    right = x + width * scale / 2;
    top = y - height * scale / 2;
    bottom = y + height * scale / 2;
  }
  // Other cards stop here and leave x and y to whoever owns them.
  if (!standalone) return;
  // A card alone at the lower right, sliding in and out by itself.
  bump += std::clamp(-bump, -0.1, 0.1);
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW - width / 2 - 10;
  y = v.viewY + v.viewH - yOff;
  // The press comes on the step that brings the count to 0, and a count that starts at 0 never
  // fires. It pauses while the card is not interactive or is already selected, but it does run
  // during the wait below.
  if (autoclick > 0 && interactive && !selected && --autoclick == 0) UpgradeClickTest(*this);
  if (wait > 0) {
    --wait;
    return;
  }
  if (hide) {
    yOff += (-height - yOff) * 0.1;
    // Each step covers a tenth of the remaining way and so never quite arrives; being within 1 of
    // the goal is what ends the card. By then its centre is about a full height below the view's
    // lower edge.
    if (yOff <= -height + 1) engine::GetWorld().Destroy(this);
  } else {
    // For a card 520 high the goal is 165: the centre rests 165 above the view's lower edge and
    // the last 95 of the card hang below it.
    yOff += (height / 2 - 95 - yOff) * 0.1;
  }
}

void UpgradeItem::OnDrawEnd() {
  if (!customDraw) DrawCard();
}

void UpgradeItem::DrawCard() {
  if (!visible) return;
  const bool inactive = !interactive && !selected;
  // Every size and offset below is multiplied by this one factor, so a bump enlarges the whole
  // card evenly about its centre.
  const double s = scale + bump;
  const gfx::Color fill = inactive ? kSilver : kFill;
  const gfx::Color border = inactive ? kGrey : kBorder;
  const double w = width * s, h = height * s;
  const double l = x - w / 2, r = x + w / 2, t = y - h / 2, b = y + h / 2;
  const double priceArea = kPriceArea * s;
  const gfx::Color colorBefore = gfx::GetColor();
  TextStyleBase();  // whatever drew text before

  // Body; a thicker rim while pointed at, and a dark ring round the keys' focus.
  if (focused)
    DrawRoundedCorners(l - 14 * s, t - 14 * s, r + 14 * s, b - priceArea + 54 * s, kDarkGrey,
                       kDarkGrey, s);
  // Ring, rim and body are painted from largest to smallest, each covering the middle of the one
  // before. At s = 1 the ring shows out to 14 beyond the body and the rim out to 6.
  if (hovered || focused) DrawRoundedCorners(l - 6 * s, t - 6 * s, r + 6 * s, b - priceArea + 46 * s, border, border, s);
  DrawRoundedCorners(l, t, r, b - priceArea + 40 * s, fill, border, s);

  // Icon with its beams.
  const double iconY = t + (height - kPriceArea) * 0.42 * s;
  if (!inactive) {
    // The angle moves in the drawing itself, so the beams turn only while the card is drawn and
    // active.
    beamAngle += 0.5;
    const double grow = selected || hovered ? 1.15 : 1;
    DrawBeamsAt(beamAngle, x, iconY, 0.5 * s * grow);
  }
  const std::string& id = UpgradeId();
  GameObject* holder = nullptr;
  Holder(*this, holder);
  const double iconScale = (hovered ? 1.1 : 1) * s;
  const double sway = inactive ? 0 : 5 * Misc01(false);
  const gfx::Color tint = inactive ? kSilver : gfx::kWhite;
  const double iconAlpha = inactive ? 0.75 : 1;
  gfx::SpriteId outputIcon = gfx::kNoSprite;
  // This kind shows what the buyer makes: the first output that has an icon. With no holder or no
  // such output, the kind's own icon is drawn.
  if (id == "outputCap" && holder)
    for (const Output& o : holder->outputs)
      if (o.icon != gfx::kNoSprite) {
        outputIcon = o.icon;
        break;
      }
  if (outputIcon != gfx::kNoSprite) {
    // Three copies go upward in steps of 22, at +20, -2 and -24 from the icon's centre when s = 1.
    for (int i = 0; i < 3; ++i)
      gfx::DrawSpriteExt(outputIcon, 0, x, iconY + 20 * s - i * 22 * s, iconScale * 0.8, iconScale * 0.8,
                         sway, tint, iconAlpha);
  } else {
    gfx::DrawSpriteExt(icon.Get(), 0, x, iconY, iconScale, iconScale, sway, tint, iconAlpha);
  }

  // Tier marks, over the beams.
  const double pitch = 56 * s;
  const double markY = t + 48 * s;
  for (int i = 0; i < maxTiers; ++i) {
    // The row of marks is centred on the card: three tiers at a pitch of 56 stand at x - 56, x and
    // x + 56.
    const double mx = x - (maxTiers - 1) * pitch / 2 + i * pitch;
    // A white circle inside a disc of the border colour: a rim as thick as the card's.
    gfx::DrawSpriteExt(kCircles, 0, mx, markY, 0.8 * s, 0.8 * s, 0, border, 1);
    gfx::DrawSpriteExt(kCircles, 0, mx, markY, 0.64 * s, 0.64 * s, 0, gfx::kWhite, 1);
    if (i < tier) gfx::DrawSpriteExt(kCheck, 0, mx, markY, 0.4 * s, 0.4 * s, 0, gfx::kWhite, 1);
  }

  // Title.
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  // Dark grey round the white title, which the game's brown outline leaves hard to read on
  // the yellow card.
  gfx::SetTextOutline(kTitleOutlinePx, kDarkGrey);
  // The wrap width is given in unscaled text units, hence the division by 0.7: a card 280 wide
  // allows 250 / 0.7, about 357, which is 250 once drawn.
  gfx::DrawTextExt(x, t + (height - kPriceArea) * 0.78 * s, title, -1, (width - 30) / 0.7, 0.7 * s,
                   0.7 * s);
  TextStyleBase();

  // Price or MAX.
  const double pl = l + 24 * s, pr = r - 24 * s, pt = b - priceArea + 10 * s, pb = b - 20 * s;
  const double py = (pt + pb) / 2;
  if (tier < maxTiers) {
    const bool stocks = IsStockPrice();
    const gfx::Color boxFill = !affordable ? kSilver : (stocks ? kStockBlue : gfx::kWhite);
    DrawRoundedCorners(pl, pt, pr, pb, boxFill, affordable ? kBorder : kGrey, s);
    const double ps = priceScale * s * (affordable ? 1 + 0.05 * Misc01(true) : 1);
    gfx::SetColor(affordable ? kYellow : gfx::kWhite);
    const int outline = static_cast<int>(stocks ? kStockOutline : kCoinOutline);
    // A price of 0 reads FREE and goes to the other branch, without a stock icon.
    if (stocks && price > 0) {
      const double tw = gfx::TextWidth(priceString) * ps;
      const double iconW = 56 * s;
      // Icon, gap and number are centred as one group. For a number 40 wide at s = 1 the group is
      // 40 + 56 + 8 = 104, so it starts at x - 52 and the number at x + 12; that is a left edge,
      // hence the switch of alignment.
      const double startX = x - (tw + iconW + 8 * s) / 2;
      gfx::DrawSpriteExt(kStocks, 0, startX + iconW / 2, py, 0.45 * s, 0.45 * s, 0,
                         affordable ? gfx::kWhite : kGrey, 1);
      gfx::SetHAlign(gfx::HAlign::Left);
      draw_stroked(startX + iconW + 8 * s, py, priceString, ps, outline);
      gfx::SetHAlign(gfx::HAlign::Center);
    } else {
      draw_stroked(x, py, priceString, ps, outline);
    }
  } else {
    DrawRoundedCorners(pl, pt, pr, pb, gfx::kWhite, border, s);
    gfx::SetColor(kGrey);
    gfx::DrawTextExt(x, py, "MAX", -1, -1, 1.1 * s, 1.1 * s);
  }
  // The caller's colour is put back, since the drawing above has changed it several times.
  gfx::SetColor(colorBefore);

  if (pointer)
    gfx::DrawSpriteExt(kHand, 0, x, t - 20 * s - 20 * Misc01(true), 1, 1, 170, gfx::kWhite, 1);
  if (chosen) gfx::DrawSpriteExt(kCheck, 0, x, iconY, s, s, 0, gfx::kWhite, 1);
}

void UpgradeItem::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  const engine::Instance* t = target.Get();
  if (!t) {
    out["target"] = nullptr;
  } else if (t->IsA<Game>()) {
    out["target"] = "Game";
  } else {
    const auto& obj = static_cast<const GameObject&>(*t);
    out["target"] = obj.ID;
    out["targetUid"] = obj.uid;
  }
  out["upgrade"] = UpgradeId();
  out["tier"] = tier;
  out["maxTiers"] = maxTiers;
  out["price"] = price;
  // A full card still gets a price computed for the tier after its last, so the dump replaces that
  // text just as the drawing does.
  out["priceString"] = tier < maxTiers ? priceString : "MAX";
  out["currency"] = IsStockPrice() ? "stocks" : "coins";
  out["affordable"] = affordable;
  out["interactive"] = interactive;
  out["index"] = index;
}

void UpgradeItemSetRow(UpgradeItem& card, const engine::Json& upgrade) {
  card.upgrade = upgrade;
  card.icon = gfx::SpriteHandle::Named(engine::JsonString(upgrade, "icon"));
  card.kindId = engine::JsonString(upgrade, "ID");
  card.title = string_upper(engine::JsonString(upgrade, "title"));
  const engine::Json* stocks = engine::JsonFind(upgrade, "isStockPrice");
  // Only a real boolean true selects stocks; a missing key or a value of another type means coins.
  card.stockPrice = stocks && stocks->is_boolean() && stocks->get<bool>();
}

UpgradeItem* UpgradeItemCreate(const engine::Json& upgrade, double width, double height) {
  const gfx::ViewState& v = gfx::View();
  // The card starts a whole view height below the view's lower edge, out of sight until its owner
  // places it.
  auto* card = engine::GetWorld().Create<UpgradeItem>(v.viewX + v.viewW / 2, v.viewY + v.viewH * 2);
  UpgradeItemSetRow(*card, upgrade);
  card->width = width;
  card->height = height;
  card->callback = [](UiElement& e) { UpgradeClickTest(static_cast<UpgradeItem&>(e)); };
  card->onRelease = [](UiElement& e, bool) { UpgradeClickTest(static_cast<UpgradeItem&>(e)); };
  card->onEnter = nullptr;
  card->onConfirm = nullptr;
  card->isWaiting = false;
  card->popup = true;
  card->ignore = 30;
  card->group = -1;
  return card;
}

void UpgradeItemUpdate(UpgradeItem& card) {
  GameObject* holder = nullptr;
  Holder(card, holder);
  const std::string id = card.UpgradeId();
  // A card without a buyer keeps its defaults: nothing to price it against.
  if (!card.target.Get() || id.empty()) return;
  // The tier is read first because the price and the MAX test depend on it.
  card.tier = ObjUpgradeGetTier(holder, id);
  card.maxTiers = static_cast<int>(engine::JsonNumber(card.upgrade, "maxTiers", 3));
  card.price = PriceFor(card, card.tier);
  card.affordable = Covers(card.IsStockPrice(), card.price);
  if (card.price == 0) {
    card.priceString = "FREE";
    card.priceScale = 1;
  } else {
    card.priceString = std::to_string(card.price);
    card.priceScale = 1.2;
  }
  // This only switches a card off. Nothing here switches it on again if the tier count later
  // allows more.
  if (card.tier >= card.maxTiers) card.interactive = false;
}

void UpgradeItemUpdate() {
  engine::GetWorld().Each<UpgradeItem>([](UpgradeItem& card) { UpgradeItemUpdate(card); });
}

bool UpgradeClickTest(UpgradeItem& card) {
  GameObject* holder = nullptr;
  const std::string id = card.UpgradeId();
  bool bought = false;
  // A card with nobody behind it buys nothing.
  if (Holder(card, holder) && !id.empty()) {
    // The live tier and price, not what the card showed when it was last priced.
    UpgradeItemUpdate(card);
    const bool stocks = card.IsStockPrice();
    if (card.tier < card.maxTiers && Covers(stocks, card.price)) {
      // Kept aside so that the amount paid is the one checked above, even if the card is priced
      // anew during the level-up.
      const int price = card.price;
      if (CharUpgradeLevelUp(holder, id)) {
        // Paid only once the tier is there: a refused level-up costs nothing.
        if (price > 0) {
          if (stocks) StockChange(-price);
          else CoinsChange(-price);
        }
        card.bump = 0.5;
        // Selected cards are not drawn as inactive, so a card that has just bought its last tier
        // keeps its colours when re-pricing makes it non-interactive.
        card.selected = true;
        PlaySound("snd_kaching", 0.3);
        bought = true;
      }
    }
  }
  // Runs after a refused press too, so all cards show current tiers and prices either way.
  UpgradeItemUpdate();
  return bought;
}
