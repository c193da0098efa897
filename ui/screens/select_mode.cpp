/*
 * Runs the upgrade overlay: it darkens the view, then draws the zones, the chef, the upgrade cards
 * and a preview of the target on top. SelectOverlayOpen creates the SelectMode instance and fills
 * its refs; SelectOverlayAddCard then ties a card to a zone, and placing, buying and dumping find
 * the card through that zone's ref. Cards are refitted to the view in the step and again in the
 * draw. SelectOverlayClose removes the cards, moves the chef below the zone and destroys the
 * instance. The refs can come back empty, so they are tested before use.
 */
#include "ui/screens/select_mode.h"

#include <algorithm>
#include <vector>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "characters/rig.h"
#include "customers/minion.h"
#include "customers/select_mode.h"
#include "customers/zone_draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/draw.h"
#include "frame/game_object.h"
#include "frame/utils.h"
#include "kitchen/bag.h"
#include "kitchen/coins.h"
#include "kitchen/triggers.h"
#include "kitchen/zones.h"
#include "progress/upgrades.h"
#include "ui/screens/upgrade_card.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kCoin("sprite_item_coin");
const gfx::SpriteHandle kShadow("sprite_char_shadow");
const gfx::SpriteHandle kPanel("sprite_ui_rect_dark");

constexpr double kEdgeMargin = 100;
constexpr double kCardWidth = 300, kCardHeight = 450;
constexpr double kCardLift = 250;
constexpr double kViewMargin = 24;
constexpr double kHandRoom = 110;  // the pointing hand above a card
constexpr double kMinCardScale = 0.4;
constexpr gfx::Color kTitleOutline = 0x154162;  // #624115
constexpr gfx::Color kSilver = 0xC0C0C0;

engine::World& W() { return engine::GetWorld(); }

SelectMode* Overlay() { return W().First<SelectMode>(); }

// Null when the zone has no card, the card is gone, or the ref holds another kind of instance; the
// kind test is what makes the static_cast valid.
UpgradeItem* CardOf(const Zone& zone) {
  engine::Instance* c = zone.card.Get();
  return c && c->IsA<UpgradeItem>() ? static_cast<UpgradeItem*>(c) : nullptr;
}

// Cards float above their zones, inside the view: lower when the view's top is near (the
// camera stops at the map's edge), and smaller when even that would put them over their zones.
void PlaceCards() {
  const gfx::ViewState& v = gfx::View();
  W().Each<Zone>([&](Zone& z) {
    if (ZoneType(z) != kSelectZone) return;
    UpgradeItem* card = CardOf(z);
    if (!card) return;
    // A card with the pointing hand keeps 134 units free below the view's top edge, others 24.
    const double top = v.viewY + kViewMargin + (card->pointer ? kHandRoom : 0);
    // The lowest allowed bottom edge: where a full-size card ends when its centre is kCardLift
    // above the zone. For a height of 450 that is 25 above the zone's y.
    const double lowest = z.y - kCardLift + card->height / 2;
    // Example with the view's top at 0, a zone at y 400, height 450 and no hand: top is 24, lowest
    // 375, so the scale is 351 / 450 = 0.78. The centre then moves from 150 down to 199.5, and the
    // card spans 24 to 375. With the zone at y 600 the scale clamps to 1 and the centre stays at
    // 350.
    const double s = std::clamp((lowest - top) / card->height, kMinCardScale, 1.0);
    card->scale = s;
    card->x = z.x;
    card->y = std::max(z.y - kCardLift, top + card->height * s / 2);
    // The edges follow the scaled size, so they have to be set after scale, x and y.
    card->left = card->x - card->width * s / 2;
    card->right = card->x + card->width * s / 2;
    card->top = card->y - card->height * s / 2;
    card->bottom = card->y + card->height * s / 2;
  });
}

// The target's preview at the lower left: its rig facing right over a dark panel, its bag
// juggled above it and the title below.
void DrawPreview(SelectMode& mode) {
  engine::Instance* t = mode.target.Get();
  if (!t || !t->IsA<Character>()) return;
  auto& c = static_cast<Character&>(*t);
  // Only chefs and workers have a preview; for other targets the overlay shows none.
  const int type = CharTypeOf(c);
  if (type != kCharChef && type != kCharWorker) return;
  const gfx::ViewState& v = gfx::View();
  const double pw = 300, ph = 350;
  const double pl = v.viewX + 24, pt = v.viewY + v.viewH - ph - 24;
  const double cx = pl + pw / 2, cy = pt + ph / 2 + 25;
  gfx::DrawSpriteStretched(kPanel, 0, pl, pt, pw, ph, kSilver, 0.9);

  // The preview borrows the live character instead of a copy: its position and facing are saved
  // here, changed for the drawing and put back afterwards.
  const double ox = c.x, oy = c.y;
  const int odir = c.dir;
  c.dir = 1;
  c.angle = 0;
  c.x = cx;
  c.y = cy;
  RigAlignBodyParts(c);
  RigDraw(c);
  gfx::SpriteId icon = gfx::kNoSprite;
  if (c.IsA<Player>()) icon = static_cast<Player&>(c).mainItemIcon;
  if (c.IsA<Minion>()) icon = static_cast<Minion&>(c).mainItemIcon;
  // A capacity of 0 is drawn as 1. The last argument grows with the moveSpeed upgrade: a value of
  // 0.25 gives 1.25.
  DrawBagFake(c.bag, cx, cy - 125, std::max(1, c.bag.capacity), icon, true,
              1 + ObjUpgradeGetValue(&c, "moveSpeed"));
  c.x = ox;
  c.y = oy;
  c.dir = odir;
  // The body parts were laid out for the preview's position, so they are aligned again once the
  // real one is back.
  RigAlignBodyParts(c);

  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked_ext(cx, pt + ph - 44, mode.title, 0.6, static_cast<int>(kTitleOutline), -1, 9999);
}

}  // namespace

void SelectMode::OnCreate() {
  // One at a time.
  std::vector<SelectMode*> others;
  W().Each<SelectMode>([&](SelectMode& m) {
    if (&m != this) others.push_back(&m);
  });
  for (SelectMode* m : others) W().Destroy(m);
  // In front of the whole map (its objects sit at -10000 - y), behind the pop-ups.
  depth = -99999;
}

void SelectMode::OnStep() {
  engine::Instance* p = player.Get();
  if (!p) return;
  const gfx::ViewState& v = gfx::View();
  // Inside means at least kEdgeMargin from all four sides: in a view 1280 wide starting at x 0,
  // from 100 to 1180.
  const bool inside = p->x >= v.viewX + kEdgeMargin && p->x <= v.viewX + v.viewW - kEdgeMargin &&
                      p->y >= v.viewY + kEdgeMargin && p->y <= v.viewY + v.viewH - kEdgeMargin;
  // The camera may still be on its way from elsewhere: the edge counts only once the chef
  // has been seen well inside the view, or the mode would close as it opens.
  if (inside) {
    edgeArmed = true;
  } else if (edgeArmed) {
    ExitSelectMode();
    // Leaves at once, so no cards are placed after the exit has been requested.
    return;
  }
  PlaceCards();
}

// Draw order matters: what comes before the black rectangle is dimmed by it, and what follows
// stays bright. Hence the chef, already part of the scene, is drawn again here with his shadow,
// and his bag comes after the cards.
void SelectMode::OnDrawEnd() {
  const gfx::ViewState& v = gfx::View();
  const gfx::Color before = gfx::GetColor();
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(0.5);
  // Reaches 10 units past the view on each side, so no bright rim shows at the border.
  gfx::DrawRect(v.viewX - 10, v.viewY - 10, v.viewX + v.viewW + 10, v.viewY + v.viewH + 10, false);
  gfx::SetAlpha(1);
  gfx::SetColor(before);

  DrawZones();
  engine::Instance* p = player.Get();
  Character* chef = p && p->IsA<Character>() ? static_cast<Character*>(p) : nullptr;
  if (chef) {
    RigAlignBodyParts(*chef);
    const double shadow = 1.2 * chef->finalShadowSize;
    gfx::DrawSpriteExt(kShadow, 0, chef->basex, chef->ground, shadow, shadow, 0, gfx::kWhite, 1);
    RigDraw(*chef);
  }
  // Placed again because the view may have moved since the step.
  PlaceCards();
  W().Each<UpgradeItem>([](UpgradeItem& card) { card.DrawCard(); });
  if (chef) DrawBag(*chef);
  DrawPreview(*this);
}

void SelectMode::DumpFields(engine::Json& out) const {
  out["title"] = title;
  out["edgeArmed"] = edgeArmed;
  const engine::Instance* t = target.Get();
  // A missing target, or one that is no GameObject, is dumped as a null id and uid 0.
  out["target"] = t && t->IsA<GameObject>() ? engine::Json(static_cast<const GameObject*>(t)->ID)
                                             : engine::Json();
  out["targetUid"] = t && t->IsA<GameObject>() ? static_cast<const GameObject*>(t)->uid : 0;
  engine::Json zones = engine::Json::array();
  W().Each<Zone>([&](const Zone& z) {
    if (ZoneType(z) != kSelectZone) return;
    engine::Json row = {{"targetId", z.targetId}, {"col", z.col}, {"row", z.row},
                        {"x", z.x}, {"y", z.y}};
    // Zones without a card still get a row, just without tier and price.
    if (const UpgradeItem* card = CardOf(z)) {
      row["tier"] = card->tier;
      row["price"] = card->price;
      row["priceString"] = card->tier < card->maxTiers ? card->priceString : "MAX";
    }
    zones.push_back(std::move(row));
  });
  out["zones"] = std::move(zones);
}

bool SelectOverlayIsOpen() { return Overlay() != nullptr; }

void SelectOverlayOpen(Character& chr, GameObject& target, GameObject& zone, double x,
                       double y) {
  // OnCreate runs for the new instance and removes an earlier overlay, so Overlay() finds this one
  // afterwards.
  SelectMode* mode = W().Create<SelectMode>(x, y);
  mode->zone = engine::Ref<engine::Instance>(&zone);
  mode->player = engine::Ref<engine::Instance>(&chr);
  mode->target = engine::Ref<engine::Instance>(&target);
  mode->title = "UPGRADE\n" + string_upper(target.name);
}

// Target, index and flags are filled in before UpgradeItemUpdate runs, and the zone gets its ref
// last. Keyboard focus is turned off, as the chef picks a card through its zone.
void SelectOverlayAddCard(Zone& zone, const engine::Json& row, GameObject& target, int index,
                          bool pointer) {
  UpgradeItem* card = UpgradeItemCreate(row, kCardWidth, kCardHeight);
  card->target = engine::Ref<engine::Instance>(&target);
  card->ignoreKbFocus = true;
  card->focusable = false;
  card->interactive = true;
  card->pointer = pointer;
  card->index = index;
  card->customDraw = true;  // the overlay draws it over its zone
  UpgradeItemUpdate(*card);
  zone.card = engine::Ref<engine::Instance>(card);
}

void SelectOverlayPlaceCards() { PlaceCards(); }

void SelectOverlayBuy(Zone& zone, Character& chr) {
  UpgradeItem* card = CardOf(zone);
  if (!card) return;
  // Refreshed before tier and price are read, so the decision does not rest on values from an
  // earlier purchase.
  UpgradeItemUpdate(*card);
  if (card->tier >= card->maxTiers) return;
  const bool covered =
      card->IsStockPrice() ? StockIsAvailable(card->price) : CoinsAvailable(card->price);
  if (covered) {
    UpgradeClickTest(*card);
  } else {
    CharShowBubble(chr, kCoin, 120);
  }
}


void SelectOverlayClose() {
  SelectMode* mode = Overlay();
  std::vector<UpgradeItem*> cards;
  // Takes every UpgradeItem in the world, even when no overlay is open, and collects them before
  // destroying any.
  W().Each<UpgradeItem>([&](UpgradeItem& c) { cards.push_back(&c); });
  for (UpgradeItem* c : cards) W().Destroy(c);

  if (mode) {
    engine::Instance* p = mode->player.Get();
    engine::Instance* z = mode->zone.Get();
    if (p && p->IsA<Character>() && z) {
      auto& chef = static_cast<Character&>(*p);
      // Base and drawn position are set together, 200 below the zone the mode was opened from.
      // This needs the mode's refs, so the mode is destroyed last.
      chef.basex = chef.x = z->x;
      chef.basey = z->y + 200;
      chef.y = chef.basey;
      KnockbackChar(chef, 0, 0, 5);
    }
    W().Destroy(mode);
  }
}
