/*
 * Runs a small shop in the fight room: ShopCountersShow filters the item catalogue into a pool,
 * draws one item per slot and sets up a stand with its panel and counters. A press goes through
 * ShopItemPress, which checks the coins, to ShopBuyItem, which pays, equips and records the item,
 * then to ShopClose. Closing destroys nothing at once; it clears itemsDisplayed, and the stand's
 * own step counts down before it hides its counters and removes itself. Counters find their stand
 * through owner, so that link must be set when they are made.
 */
#include "legacy/shop_counter.h"

#include <algorithm>
#include <cmath>

#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/equip.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/log.h"
#include "frame/particles.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "kitchen/coins.h"
#include "legacy/fight_panel.h"
#include "wardrobe/global_shop.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kBgs("sprite_shop_item_bgs");
const gfx::SpriteHandle kCoin("sprite_icon_coin");

constexpr int kBgNormal = 2, kBgUnavailable = 1;
constexpr int kCoinBurst = 12;
constexpr int kHideAfterClose = 60;  // frames a closed shop keeps its counters on show
constexpr double kCounterSide = 128;
constexpr double kClosePop = 0.8;

// Takes the list of instances before calling fn, so fn may destroy or create instances without
// disturbing the walk. Exists() skips those an earlier call has destroyed.
template <typename T, typename F>
void EachOf(F&& fn) {
  std::vector<T*> all;
  W().Each<T>([&](T& t) { all.push_back(&t); });
  for (T* t : all)
    if (t->Exists()) fn(*t);
}

}  // namespace

// ---------------------------------------------------------------- stand

void ShopStand::OnStep() {
  if (itemsDisplayed) return;
  // Steps 1 to 59 after closing return here; the 60th hides the counters and removes the panel and
  // stand.
  if (++closedFor < kHideAfterClose) return;
  EachOf<ShopItem>([&](ShopItem& c) {
    // Compares owners, so counters belonging to another stand stay as they are.
    if (c.owner.Get() == this) c.hide = true;
  });
  if (FightPanel* p = panel.Get()) W().Destroy(p);
  W().Destroy(this);
}

void ShopStand::DumpFields(Json& out) const {
  out["active"] = active;
  out["itemsDisplayed"] = itemsDisplayed;
}

// ---------------------------------------------------------------- counter

void ShopItem::OnCreate() {
  Button::OnCreate();
  type = kShopButton;
  ID = "btnShopItem";
  toggler = false;
  customPos = true;
  width = height = kCounterSide;
  scaleMax = 1;
  scale = 0.1;
  depth = -1000;
  // The cast holds because the callback is set on this ShopItem and receives the element it is set
  // on.
  callback = [](UiElement& e) { ShopItemPress(static_cast<ShopItem&>(e)); };
}

// Copies the record and resolves its art, but leaves price alone: whoever sets up a counter must
// set the price too. A record without an icon set gets an empty handle, and the draw then shows
// the counter without art.
void ShopItemSet(ShopItem& counter, const Json& record) {
  counter.item = record;
  const std::string set = engine::JsonString(record, "itemIconSet");
  counter.icon = set.empty() ? gfx::SpriteHandle() : gfx::SpriteHandle::Named(set);
  counter.iconFrame = static_cast<int>(engine::JsonNumber(record, "itemIcon", 0));
  counter.iconScale = engine::JsonNumber(record, "itemIconScale", 1);
}

void ShopItem::OnDrawEnd() {
  if (!InDrawPass() || !visible) return;
  double dx = x, dy = y;
  if (shake > 0) {
    dx += engine::Rng().Real(shake) - shake / 2.0;
    dy += engine::Rng().Real(shake) - shake / 2.0;
  }
  const double s = scale + bump + (focused || hovered ? 0.1 : 0);
  const double alpha = active ? 1 : 0.6;
  // Asked again on every draw, so the background and price colour follow the coins as they change.
  const bool payable = CoinsAvailable(price);
  gfx::DrawSpriteExt(kBgs, payable ? kBgNormal : kBgUnavailable, dx, dy, s, s, 0, gfx::kWhite,
                     alpha);
  const gfx::SpriteId sprite = icon.Get();
  // Item art stands on the rig's anchor; its canvas is centred on the counter.
  if (const gfx::SpriteInfo* info = sprite != gfx::kNoSprite ? gfx::SpriteGet(sprite) : nullptr) {
    const double is = s * 0.8 * iconScale;
    // Shifts the sprite by its origin's distance from the canvas centre. With a width of 200, an
    // xorigin of 60 and a scale of 0.8, cx is (60 - 100) * 0.8 = -32, which puts the middle of the
    // canvas at dx.
    const double cx = (info->xorigin - info->width / 2.0) * is;
    const double cy = (info->yorigin - info->height / 2.0) * is;
    gfx::DrawSpriteExt(sprite, iconFrame, dx + cx, dy + cy, is, is, 0, gfx::kWhite, alpha);
  }
  // The price under the counter, a coin before it. The price is a plain field anyone may set,
  // so its text follows it here rather than going stale.
  const std::string& text = priceText_.Of(price);
  const double ts = 0.8 * s;
  const double tw = gfx::TextWidth(text) * ts;
  const double py = dy + 90 * s;
  // The 20 between the coin's offset and the text's keeps them apart: for a text 40 wide the coin
  // is drawn at dx - 26 and the text runs from dx - 6 to dx + 34.
  gfx::DrawSpriteExt(kCoin, 0, dx - tw / 2 - 6, py, 0.5 * s, 0.5 * s, 0, gfx::kWhite, alpha);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(payable ? gfx::kWhite : gfx::MakeColor(0xDE, 0x87, 0x87));
  draw_stroked(dx - tw / 2 + 14, py, text, ts);
  // Colour and horizontal alignment are shared drawing state, so they are set back for whatever
  // draws next.
  gfx::SetColor(gfx::kWhite);
  gfx::SetHAlign(gfx::HAlign::Center);
}

void ShopItem::DumpFields(Json& out) const {
  Button::DumpFields(out);
  out["type"] = type;
  out["item"] = engine::JsonString(item, "itemId");
  out["slot"] = engine::JsonString(item, "itemSLot");
  out["price"] = price;
  out["refused"] = refused;
  out["owned"] = item.is_object() && GlobalShopItemInStash(item);
}

// ---------------------------------------------------------------- functions

void ShopBuyItem(ShopItem& counter) {
  PartCircle("psPlayerFront", counter.x, counter.y, "coinParticle", kCoinBurst);
  CoinsChange(-counter.price);
  StatInc("itemsBought");
  StatChange("coinsSpent", counter.price);
  PlaySoundAtGain("snd_kaching", 0.5);
  const std::string id = engine::JsonString(counter.item, "itemId");
  // The catalogue's record is preferred to the counter's copy, as marking it owned must change the
  // catalogue. Without one, the players still wear the copy and the owned step is skipped.
  Json* rec = ItemGetById(id);
  const Json& worn = rec ? *rec : counter.item;
  EachOf<Player>([&](Player& p) {
    ItemEquip(p, &worn);
    InventoryUpdate(p);
  });
  // Owned as a wardrobe purchase is (bought, kept in the data file); the price is paid above.
  if (rec) {
    ItemItemShowOwned(*rec);
    // Takes the record again after it was marked owned, since the counter holds its own copy.
    ShopItemSet(counter, *rec);
  }
  ItemMarkUnlock(id, 3);
  ItemsCheckUnlocks();
  // Closing makes the counters inactive, so a further press stops at the check in ShopItemPress
  // and can't charge twice.
  ShopClose(counter);
}

void ShopClose(ShopItem& counter) {
  if (auto* stand = dynamic_cast<ShopStand*>(counter.owner.Get())) {
    stand->active = false;
    // Starts the countdown in ShopStand::OnStep.
    stand->itemsDisplayed = false;
  }
  counter.scale += kClosePop;
  counter.hold = 0;
  // Reaches every shop counter in the world, not just this stand's, so one purchase ends the whole
  // offer.
  EachOf<ShopItem>([](ShopItem& c) {
    if (c.type == kShopButton) c.active = false;
  });
  EachOf<Player>([](Player& p) {
    p.state = kCharStateIdle;
    p.target.Reset();
  });
}

std::string ShopPoolForSlot(const std::vector<Json>& list, const std::string& slot) {
  std::vector<std::string> ids;
  for (const Json& rec : list)
    if (engine::JsonString(rec, "itemSLot") == slot) ids.push_back(engine::JsonString(rec, "itemId"));
  if (ids.empty()) return "itemNone";
  // Shuffling and taking the front gives each entry the same chance; an id listed twice has two
  // chances.
  engine::Rng().Shuffle(ids);
  return ids.front();
}

bool ShopItemPress(ShopItem& counter) {
  // An inactive counter ignores the press silently: refused counts only presses that lacked the
  // coins.
  if (!counter.active) return false;
  if (!CoinsAvailable(counter.price)) {
    ++counter.refused;
    PlaySound("snd_buzz", 0.3);
    counter.shake = 10;
    Chat(counter, Str("info_collect_more_coins"));
    return false;
  }
  ShopBuyItem(counter);
  return true;
}

// ---------------------------------------------------------------- the fight room's shop

namespace {
constexpr const char* kShopSlots[] = {"head", "pants", "glasses"};
constexpr double kFirstCounterX = 440, kCounterGap = 200, kCounterY = 290;
constexpr double kPanelLeft = 320, kPanelTop = 150, kPanelRight = 960, kPanelBottom = 440;
}  // namespace

// Removes counters, panels and stands at once, with none of the delay a purchase leaves.
void ShopCountersHide() {
  EachOf<ShopItem>([](ShopItem& c) { W().Destroy(&c); });
  EachOf<ShopStand>([](ShopStand& s) {
    if (FightPanel* p = s.panel.Get()) W().Destroy(p);
    W().Destroy(&s);
  });
}

ShopStand* ShopCountersShow() {
  ShopCountersHide();
  const Config* c = GetConfig();
  // For sale: what is priced in coins and neither owned nor locked.
  std::vector<Json> pool;
  if (c && c->items.is_array()) {
    for (const Json& rec : c->items) {
      const Json* p = engine::JsonFind(rec, "itemPrice");
      // A price of 1 or less, or one that isn't a number, keeps an item out. A price of 1.5 gets
      // in and is rounded to 2 coins on the counter.
      if (p && p->is_number() && p->get<double>() > 1 && !GlobalShopItemInStash(rec) &&
          !ItemIsLocked(rec))
        pool.push_back(rec);
    }
  }
  auto* stand = W().Create<ShopStand>(640, kCounterY);
  stand->panel = FightPanelShow(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, "SHOP");
  double x = kFirstCounterX;
  for (const char* slot : kShopSlots) {
    const std::string id = ShopPoolForSlot(pool, slot);
    const Json* rec = ItemGetById(id);
    if (!rec) {
      Log("shop: nothing left to sell for the slot " + std::string(slot));
      continue;
    }
    auto* counter = W().Create<ShopItem>(x, kCounterY);
    counter->owner = stand;
    ShopItemSet(*counter, *rec);
    counter->price = static_cast<int>(std::lround(engine::JsonNumber(*rec, "itemPrice", 0)));
    // Moves on only after a counter is made, so a skipped slot leaves no gap: with no pants to
    // sell, the head counter stands at 440 and the glasses at 640.
    x += kCounterGap;
  }
  return stand;
}
