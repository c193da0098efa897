/*
 * Builds a ring of slot buttons round the first player, opens a paged grid for the chosen slot,
 * and previews, buys or wears what is picked there. The overlay's alarm makes the ring; button
 * presses and focus previews then meet in ItemSelectActivated, which opens the grid, dresses the
 * character or closes the grid again. The open slot is held twice, in the overlay's slotSelected
 * and in the ring button's selected flag, so opening and closing change both. Buttons and pagers
 * are found by walking the world, not from a kept list. The two price helpers near the end work on
 * records alone.
 */
#include "legacy/item_select.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/equip.h"
#include "characters/rig.h"
#include "engine/core/angle.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "frame/ads.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "kitchen/coins.h"
#include "legacy/mission_panel.h"
#include "legacy/weapon.h"
#include "ui/element.h"
#include "wardrobe/global_shop.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kBgs("sprite_shop_item_bgs");
const gfx::SpriteHandle kButtonIcons("sprite_button_icons");
const gfx::SpriteHandle kTypeIcons("sprite_item_type_icons");
const gfx::SpriteHandle kBubbles("sprite_ui_bubbles");
const gfx::SpriteHandle kRing("sprite_selected_circle");
const gfx::SpriteHandle kLock("sprite_lock");
const gfx::SpriteHandle kArrow("sprite_next");

constexpr int kIconEmptySlot = 15;  // frames of the button icons
constexpr int kIconBack = 2;
constexpr int kIconAdvert = 17;
constexpr int kBgNormal = 0, kBgUnavailable = 1, kBgEmpty = 2;
constexpr gfx::Color kPriceOutline = 0x009BFF;  // #FF9B00
constexpr double kButtonSide = 110;  // press rectangle: 128-px cells keep a gap between them
// The pager's press area about its centre.
constexpr double kPagerHalfWidth = 144, kPagerAbove = 48, kPagerBelow = 64;
constexpr double kGridTop = 288;     // the first row, above the character
constexpr double kPagerGap = 100;    // from the last row down to the pager

// The slot ring: slot and angle (degrees, counter-clockwise from the right), left to right.
struct RingSlot {
  const char* slot;
  double angle;
};
// The first entry gets the focus when the ring opens. At radius 164, 170 degrees puts pants about
// 162 pixels left of the character's base and 28 above it.
constexpr RingSlot kRing4[] = {{"pants", 170}, {"head", 115}, {"glasses", 65}, {"neck", 10}};

bool IsWeaponSlot(const std::string& slot) { return slot == "weapon1" || slot == "weapon2"; }

double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0;
}

// Null when the owner is gone or is no Character, so callers test the result.
Character* OwnerOf(const ItemSelectButton& b) {
  return dynamic_cast<Character*>(b.owner.Get());
}

ItemSelectUI* Overlay() { return W().First<ItemSelectUI>(); }

// Collects first and calls afterwards, because fn may destroy or create buttons. The Exists check
// skips a button that an earlier call destroyed, and buttons made meanwhile are not visited.
template <typename F>
void EachButton(F&& fn) {
  std::vector<ItemSelectButton*> all;
  W().Each<ItemSelectButton>([&](ItemSelectButton& b) { all.push_back(&b); });
  for (ItemSelectButton* b : all)
    if (b->Exists()) fn(*b);
}

// True for the back, none and item cells. The advert cell has another type, so code that means the
// whole grid must test for its ID as well.
bool IsGridButton(const ItemSelectButton& b) { return b.type == kTypeItemSelect; }

void DestroyPagers() {
  std::vector<ItemSelectPager*> all;
  W().Each<ItemSelectPager>([&](ItemSelectPager& p) { all.push_back(&p); });
  for (ItemSelectPager* p : all) W().Destroy(p);
}

void RefreshPlayers() {
  std::vector<Player*> all;
  W().Each<Player>([&](Player& p) { all.push_back(&p); });
  for (Player* p : all) ItemsUpdate(*p);
}

std::string Upper(std::string s) {
  // The cast to unsigned char matters: toupper is undefined for a negative char, which bytes
  // beyond ASCII can be.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The focus moved onto an item: a preview by keys or pad. A press focuses too, and then
// activates the button itself; that one activation is the press's.
void FocusPreview(engine::Ref<ItemSelectButton> ref) {
  // The callback holds a Ref, not a pointer, so a button destroyed since it was set up is passed
  // over here.
  ItemSelectButton* b = ref.Get();
  if (!b) return;
  const Config* c = GetConfig();
  if (c && c->lastInput == kLastInputPointer) return;
  ItemSelectActivated(*b);
}

ItemSelectButton* MakeButton(double x, double y, const std::string& id, const std::string& type,
                             Character& owner) {
  auto* b = W().Create<ItemSelectButton>(x, y);
  b->ID = id;
  b->type = type;
  b->owner = &owner;
  return b;
}

}  // namespace

// ---------------------------------------------------------------- overlay

void ItemSelectUI::OnCreate() { alarm[0] = 2; }

void ItemSelectUI::OnAlarm(int n) {
  if (n != 0) return;
  Player* fighter = W().First<Player>();
  if (!fighter) {
    Log("ItemSelectUI: no fighter to dress; the overlay closes");
    W().Destroy(this);
    return;
  }
  hookTo = fighter;
  ItemsUpdate(*fighter);  // the ring shows what the saved outfit dresses
  ItemSelectButton* first = nullptr;
  for (const RingSlot& r : kRing4) {
    ItemSelectButton* b = MakeButton(fighter->basex + engine::LengthDirX(kRingRadius, r.angle),
                                     fighter->basey + engine::LengthDirY(kRingRadius, r.angle),
                                     r.slot, kTypeItemSlot, *fighter);
    b->slot = r.slot;
    const std::string worn = ItemIdInSlotOfChar(*fighter, r.slot);
    const Json* rec = ItemGetById(worn);
    // An empty slot gets the JSON string "itemNone" instead of an object; is_object() is what
    // later tells a worn item from an empty slot.
    b->SetItem(rec ? *rec : Json("itemNone"));
    b->available = true;
    b->index = 1;
    b->hookTo = fighter;
    b->hookDist = kRingRadius;
    b->hookAngle = r.angle;
    if (!first) first = b;
  }
  if (first) UiFocusItem(first);
}

// Hiding takes several steps: each one passes hide on to the buttons still there, including any
// made since, and the overlay destroys itself on the first step that finds none.
void ItemSelectUI::OnStep() {
  if (!hide) return;
  bool any = false;
  EachButton([&](ItemSelectButton& b) {
    b.hide = true;
    any = true;
  });
  if (!any) W().Destroy(this);
}

// The grid stands where the mission column would: the bars keep out of its way.
void ItemSelectUI::OnEndStep() { MissionItemsTempHide(); }

void ItemSelectUI::OnDestroy() {
  // OnStep hides buttons only, so a pager still open has to be removed here.
  DestroyPagers();
  RefreshPlayers();
}

void ItemSelectUI::DumpFields(Json& out) const {
  out["slotSelected"] = slotSelected;
  out["hide"] = hide;
  out["hookTo"] = hookTo.Id();
}

// ---------------------------------------------------------------- buttons

void ItemSelectButton::OnCreate() {
  Button::OnCreate();
  // A press or the confirm key: the player's own choice.
  callback = [](UiElement& e) {
    auto* b = dynamic_cast<ItemSelectButton*>(&e);
    if (!b) return;
    // Set before the activation so that ItemSelectActivated can tell a deliberate choice from a
    // focus preview; after an item or none is picked, only the deliberate choice closes the grid.
    b->userAction = true;
    ItemSelectActivated(*b);
  };
  selectOnFocus = false;
  lockedMsg.reset();
  type = kTypeItemSlot;
  scaleMax = 0.8;
  scale = 0;
  page = 0;
  paged = false;
  toggler = false;
  customPos = true;
  width = height = kButtonSide;
  // The creator assigns ID, type, slot and item only after Create returns, so reading them is left
  // to the alarm.
  alarm[0] = 1;
}

// Derives icon, price, background and availability from the record. ItemSelect arms this alarm
// again when a ring button gets another item.
void ItemSelectButton::OnAlarm(int n) {
  if (n != 0) return;
  if (item.is_object()) {
    icon = static_cast<int>(engine::JsonNumber(item, "itemIcon", 0));
    level = static_cast<int>(engine::JsonNumber(item, "itemLevel", 1));
    if (slot.empty()) slot = engine::JsonString(item, "itemSLot");
    title = engine::JsonString(item, "itemTitle");
    const Json* p = engine::JsonFind(item, "itemPrice");
    // A missing or non-numeric price reads as 0, which ItemSelectActivated takes as nothing to
    // pay.
    price = p && p->is_number() ? static_cast<int>(std::lround(p->get<double>())) : 0;
    bg = kBgNormal;
    popup = true;
    const Config* c = GetConfig();
    if (GlobalShopItemInStash(item) || (c && c->unlockAll)) {
      // Price 0 marks an item that needs no purchase: no price is drawn and choosing it wears it.
      // The record's lock is not read on this path.
      price = 0;
    } else {
      confirmPurchase = true;
      confirmed = false;
      locked = engine::JsonBool(item, "itemLocked");
      // The coins that pay: an item shown affordable can be bought.
      available = CoinsAvailable(price) && !locked;
      if (!available) bg = kBgUnavailable;
    }
  } else if (ID == "itemNone") {
    icon = -1;
    bg = kBgNormal;
  } else if (type != "btnTypeNpc") {
    // Reached by an empty ring slot, whose ID is the slot's name, and by the back button. The
    // advert cell matches no branch and keeps the icon its creator gave it.
    icon = 0;
    bg = kBgEmpty;
  }
  typeIcon = std::max(0, ItemGetSlotIcon(slot));
}

void ItemSelectButton::OnStep() {
  Character* c = hookTo.Get();
  // Only ring buttons are given a hookTo, so they follow the character while grid cells stay where
  // they were placed.
  if (!c) return;
  x = c->basex + engine::LengthDirX(hookDist, hookAngle);
  y = c->basey + engine::LengthDirY(hookDist, hookAngle);
}

void ItemSelectButton::OnEndStep() {
  Button::OnEndStep();  // grows in, shrinks away once hidden
}

std::string ItemSelectButton::ItemId() const {
  if (item.is_object()) return engine::JsonString(item, "itemId");
  return ID;
}

void ItemSelectButton::SetItem(const Json& record) {
  item = record;
  const Json* set = engine::JsonFind(item, "itemIconSet");
  // A record that is no object, such as "itemNone", has no icon set, so the old sheet is dropped
  // along with hasItem.
  itemIcons = set && set->is_string() ? gfx::SpriteHandle::Named(set->get_ref<const std::string&>())
                                      : gfx::SpriteHandle();
  hasItem = item.is_object();
  itemIconScale = hasItem ? engine::JsonNumber(item, "itemIconScale", 1) : 1;
}

void ItemSelectButton::OnDrawEnd() {
  if (!visible) return;
  double dx = x, dy = y;
  if (shake > 0) {
    dx += engine::Rng().Real(shake) - shake / 2.0;
    dy += engine::Rng().Real(shake) - shake / 2.0;
  }
  double s = scale + bump;
  if (selected && available) s += 0.2 + 0.025 * Sin01();
  if (focused) gfx::DrawSpriteExt(kRing, 0, dx, dy, s, s, 0, gfx::kWhite, 1);
  gfx::DrawSpriteExt(kBgs, bg, dx, dy, s, s, 0, gfx::kWhite, 1);
  if (hasItem) {
    const gfx::SpriteId sprite = itemIcons.Empty() ? gfx::kNoSprite : itemIcons.Get();
    const double is = s * itemIconScale;
    // Item art stands on the rig's anchor; the icon shows its canvas centred on the button.
    if (const gfx::SpriteInfo* info = sprite != gfx::kNoSprite ? gfx::SpriteGet(sprite) : nullptr) {
      // Example: a sheet 200 pixels wide with xorigin 50 gives cx = -50 at scale 1. The origin is
      // drawn 50 pixels left of the button, which puts the middle of the canvas on it.
      const double cx = (info->xorigin - info->width / 2.0) * is;
      const double cy = (info->yorigin - info->height / 2.0) * is;
      gfx::DrawSpriteExt(sprite, icon, dx + cx, dy + cy, is, is, 0, gfx::kWhite, 1);
    }
  } else if (ID == "btnBack") {
    gfx::DrawSpriteExt(kButtonIcons, kIconBack, dx, dy, 0.9 * s, 0.9 * s, 0, gfx::kWhite, 1);
  } else if (ID == "btnAdRewardVideo") {
    gfx::DrawSpriteExt(kButtonIcons, kIconAdvert, dx, dy, 0.9 * s, 0.9 * s, 0, gfx::kWhite, 1);
  } else {
    // An empty slot, and the none button, which empties one.
    gfx::DrawSpriteExt(kButtonIcons, kIconEmptySlot, dx, dy, 0.9 * s, 0.9 * s, 0, gfx::kWhite,
                       ID == "itemNone" ? 0.6 : 1);
  }
  if (locked) gfx::DrawSpriteExt(kLock, 0, dx, dy - 6, s, s, 0, gfx::kWhite, 1);
  // Ring buttons show their slot's badge in place of a price. Elsewhere a price of 0 draws
  // nothing, and the advert cell shows its 50.
  if (type == kTypeItemSlot) {
    const double bx = dx + 44 * s, by = dy - 44 * s;
    gfx::DrawSpriteExt(kBubbles, 1, bx, by, s, s, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kTypeIcons, typeIcon, bx, by, 0.4 * s, 0.4 * s, 0, gfx::kWhite, 1);
  } else if (price != 0) {
    gfx::SetHAlign(gfx::HAlign::Center);
    gfx::SetVAlign(gfx::VAlign::Middle);
    gfx::SetColor(gfx::kWhite);
    // The price changes as the item is set up or bought, so its text follows it here.
    draw_stroked(dx, dy + 40 * s, priceText_.Of(price), (selected ? 1.2 : 1) * 0.7 * s,
                 kPriceOutline);
  }
}

void ItemSelectButton::DumpFields(Json& out) const {
  Button::DumpFields(out);
  out["type"] = type;
  out["slot"] = slot;
  out["item"] = ItemId();
  out["price"] = price;
  out["available"] = available;
  out["confirm"] = confirmPurchase;
  out["confirmed"] = confirmed;
  out["bg"] = bg;
  out["page"] = page;
  out["paged"] = paged;
  out["nav"] = {navCol, navRow};
}

// ---------------------------------------------------------------- pager

void ItemSelectPager::OnCreate() {
  UiElement::OnCreate();
  ID = "itemPager";
  type = kTypeControl;
  focusable = false;  // keys turn the page by moving the focus across it
  width = 2 * kPagerHalfWidth;
  height = kPagerAbove + kPagerBelow;
  depth = -99999;
  page = 0;
  // The press's side, as the hit test found it, turns back or forward.
  callback = [](UiElement& e) {
    auto* p = dynamic_cast<ItemSelectPager*>(&e);
    if (!p) return;
    const bool back = p->hoverHorDir < 0;
    p->arrowScales[back ? 0 : 1] = 2;
    PlaySoundAtGain("snd_click", 1);
    PlaySoundAtGain("snd_whoosh", 0.7);
    // May ask for page -1 or one past the last; ItemChangePage does the wrapping.
    ItemChangePage(p->page + (back ? -1 : 1));
  };
}

void ItemSelectPager::OnEndStep() {
  UiElement::OnEndStep();
  // Set after the base call so that these edges stand: the press area is lopsided, 48 above the
  // centre and 64 below, which height alone cannot express.
  top = y - kPagerAbove;
  bottom = y + kPagerBelow;
  // A pressed arrow starts at scale 2 and is back at 1 after about 20 steps.
  for (double& s : arrowScales) s = std::max(1.0, s - 0.05);
}

void ItemSelectPager::OnDrawEnd() {
  // The negative x scale mirrors the one arrow sprite for the left side.
  gfx::DrawSpriteExt(kArrow, 0, x - 64, y, -arrowScales[0], arrowScales[0], 0, gfx::kWhite, 1);
  gfx::DrawSpriteExt(kArrow, 0, x + 64, y, arrowScales[1], arrowScales[1], 0, gfx::kWhite, 1);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked(x, y, pageStr, 0.8);
}

void ItemSelectPager::DumpFields(Json& out) const {
  UiElement::DumpFields(out);
  out["page"] = page;
  out["pageCount"] = pageCount;
  out["pageStr"] = pageStr;
}

// ---------------------------------------------------------------- the grid

bool ItemSelectSlot(Character& character, const std::string& slot) {
  if (slot.empty() || slot == "-1") return false;
  ItemSelectUI* ui = Overlay();
  Character* target = ui && ui->hookTo ? ui->hookTo.Get() : &character;
  ItemsUpdate(*target);
  // The previous grid is destroyed outright, not shrunk, so its cells cannot mix with the new
  // ones. Ring buttons stay.
  EachButton([](ItemSelectButton& b) {
    if (IsGridButton(b) || b.ID == "btnAdRewardVideo") W().Destroy(&b);
  });

  // Pointers into the config's own array, used only within this call. Records whose itemBiome is
  // "none" are left out.
  std::vector<Json*> candidates;
  if (Config* c = GetConfig(); c && c->items.is_array())
    for (Json& rec : c->items)
      if (rec.is_object() && engine::JsonString(rec, "itemSLot") == slot &&
          engine::JsonString(rec, "itemBiome") != "none")
        candidates.push_back(&rec);

  const double x0 = target->x + kGridLeft, y0 = target->y - kGridTop;
  int cell = 0;
  // Gives the next free cell to the button. Cell 21 lands on page 1 at place 5, so column 1, row
  // 1, with navRow 1 * 4 + 1 = 5. Using kGridColumns as the rows per page holds only while a page
  // is square, as 16 cells in 4 columns are.
  auto place = [&](ItemSelectButton& b) {
    const int pg = cell / kGridCellsPerPage, at = cell % kGridCellsPerPage;
    const int col = at % kGridColumns, row = at / kGridColumns;
    b.x = x0 + col * kGridCell;
    b.y = y0 + row * kGridCell;
    b.page = pg;
    b.paged = true;
    b.group = 1;
    b.navGrid = true;
    b.navCol = col;
    b.navRow = pg * kGridColumns + row;  // a column walks on across the pages
    b.slot = slot;
    ++cell;
  };

  if (!Mobile()) place(*MakeButton(x0, y0, "btnBack", kTypeItemSelect, *target));
  // Weapon slots get no none cell, so the grid can swap a weapon but not take it away; they get no
  // advert cell either.
  if (!IsWeaponSlot(slot)) {
    ItemSelectButton* none = MakeButton(x0, y0, "itemNone", kTypeItemSelect, *target);
    none->SetItem("itemNone");
    place(*none);
    // Focused before onFocus is assigned, so this call cannot run FocusPreview. Activating the
    // none cell really empties the slot, which merely opening the grid must not do.
    UiFocusItem(none);
    none->onFocus = [ref = engine::Ref<ItemSelectButton>(none)] { FocusPreview(ref); };
    if (AdsHasRewardedVideo()) {
      ItemSelectButton* ad = MakeButton(x0, y0, "btnAdRewardVideo", "btnTypeNpc", *target);
      ad->callback = nullptr;  // the button table shows the advert
      ad->price = 50;
      ad->icon = kIconAdvert;
      ad->selectable = false;
      ad->bounce = true;
      ad->scaleMax = 0.9;
      ad->scale = 0.1;
      place(*ad);
    }
  }
  const int fixed = cell;
  const int total = fixed + static_cast<int>(candidates.size());
  // Rounds up: 16 cells make 1 page and 33 make 3. The lower bound of 1 covers a grid with no
  // cells at all.
  const int pages = std::max(1, (total + kGridCellsPerPage - 1) / kGridCellsPerPage);

  const std::string worn = ItemIdInSlotOfChar(*target, slot);
  int startPage = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string id = engine::JsonString(*candidates[i], "itemId");
    ItemSelectButton* b = MakeButton(x0, y0, id, kTypeItemSelect, *target);
    b->SetItem(*candidates[i]);
    b->index = static_cast<int>(i);
    place(*b);
    // Hidden until the ItemChangePage call at the end shows the cells of the starting page.
    b->visible = false;
    b->onFocus = [ref = engine::Ref<ItemSelectButton>(b)] { FocusPreview(ref); };
    // The worn item takes the focus over from the none cell and decides which page opens.
    if (id == worn) {
      b->selected = true;
      startPage = b->page;
      UiFocusItem(b);
    }
  }

  if (ui) ui->slotSelected = slot;
  DestroyPagers();
  if (pages > 1) {
    // Centres the pager under the four columns: 3 * 128 / 2 is 192 right of the first cell's
    // centre. The line below again counts rows by kGridColumns.
    const double px = x0 + (kGridColumns - 1) * kGridCell / 2;
    const double py = y0 + (kGridColumns - 1) * kGridCell + kPagerGap;
    auto* pager = W().Create<ItemSelectPager>(px, py);
    pager->pageCount = pages;
  }
  // Keys and pad move in the grid now: the ring keeps its selection, not the focus.
  EachButton([&](ItemSelectButton& b) {
    if (b.type != kTypeItemSlot) return;
    b.selected = b.slot == slot;
    b.focused = false;
  });
  // Has to come last: it writes the new pager's label and sets the visibility of the cells placed
  // above.
  ItemChangePage(startPage);
  return true;
}

void ItemSelect(Character& c, const std::string& itemId, const std::string& slot, bool preview) {
  if (itemId != "itemNone") {
    const Json* rec = ItemGetById(itemId);
    if (!rec) {
      Log("ItemSelect: no item \"" + itemId + "\"; nothing is worn");
      return;
    }
    ItemEquip(c, rec, preview);
  } else {
    InventoryUnequipSlot(c, slot, !preview);
    if (!preview && dynamic_cast<const Player*>(&c)) {
      InvSaveItem(c.index, slot, "itemNone");
      InventorySave(c.index);
    }
  }
  // A preview stops here, so the ring button goes on showing the item chosen before.
  if (preview) return;
  const Json* rec = ItemGetById(itemId);
  EachButton([&](ItemSelectButton& b) {
    if (b.type != kTypeItemSlot || b.slot != slot) return;
    b.SetItem(rec ? *rec : Json("itemNone"));
    // SetItem changes just the record, sheet and icon scale; the alarm brings icon frame, price
    // and background into line.
    b.alarm[0] = 1;
  });
}

void ItemSelectActivated(ItemSelectButton& b) {
  // The calls below can destroy buttons, this one included. Once self is null, b must not be
  // touched.
  engine::Ref<ItemSelectButton> self(&b);
  Character* owner = OwnerOf(b);
  if (b.type == kTypeControl) {
    if (b.ID == "btnClose") W().Each<ItemSelectUI>([](ItemSelectUI& ui) { ui.hide = true; });
    PlaySound("snd_click");
  } else if (b.type == kTypeItemSlot) {
    // A selected ring button already has its grid open, so pressing it again does not rebuild the
    // grid.
    if (!b.selected && owner) {
      ItemSelectSlot(*owner, b.slot);
      if (self) {
        owner->bdir = b.x < owner->x ? -1 : 1;
        RigJump(*owner, -3, 0);
        WeaponDoStrike(*owner, 0, 0);
      }
    }
  } else if (b.type == kTypeItemSelect && b.ID == "btnBack") {
    ItemSelectBack();
  } else if (b.type == kTypeItemSelect && !b.item.is_object()) {
    // The none button.
    PlaySound("snd_whoosh");
    EachButton([&](ItemSelectButton& o) {
      if (&o == &b || !IsGridButton(o)) return;
      o.selected = false;
      // Dropping confirmed too means an item that was waiting for its second choice asks again.
      o.confirmed = false;
    });
    b.selected = true;
    // Preview is false even when only the focus came here, so the slot is emptied at once; the
    // grid closes only after a press.
    if (owner) ItemSelect(*owner, "itemNone", b.slot, false);
    ChatHide();
    if (self && b.userAction) ItemSelectBack();
  } else if (b.type == kTypeItemSelect) {
    const std::string id = b.ItemId();
    // Set when a locked or unaffordable item is refused. Cells that need no purchase then keep
    // their selected mark, so the worn item stays marked.
    bool keepOthers = false;
    if (b.locked) {
      Chat(b, Upper(engine::JsonString(b.item, "itemLockString")));
      keepOthers = true;
    } else if (b.price > 0) {
      if (!b.available) {
        Chat(b, Str("info_collect_more_coins"));
        // The first choice only asks. A focus preview counts as that first choice, so after moving
        // onto the item by keys, the next confirm goes on to the purchase.
        keepOthers = true;
      } else if (b.confirmPurchase && !b.confirmed) {
        b.confirmed = true;
        b.selected = true;
        Chat(b, _s("info_unlock_this_item_for_x_coins", b.price), -1);
      } else if (Json* rec = ItemGetById(id); rec && GlobalShopBuyItem(*rec)) {
        b.price = 0;
        EachButton([](ItemSelectButton& o) {
          if (o.ID == "btnAdRewardVideo" || !IsGridButton(o)) return;
          o.available = o.price == 0 || CoinsAvailable(o.price);
          if (!o.available) o.bg = kBgUnavailable;
        });
      }
    }
    if (!self) return;
    // Judged after the purchase, so an item bought just now is worn at once. Whatever is not
    // wearable is put on as a preview.
    const bool wearable = b.price == 0 && b.available;
    if (owner) ItemSelect(*owner, id, b.slot, !wearable);
    if (wearable) {
      b.selected = true;
      ChatHide();
      PlaySound("snd_whoosh");
    }
    EachButton([&](ItemSelectButton& o) {
      if (&o == &b || !IsGridButton(o)) return;
      // Cells that ask before a purchase lose both marks whenever another item is activated, so
      // coming back to one asks anew.
      if (o.confirmPurchase) {
        o.confirmed = false;
        o.selected = false;
      } else if (!keepOthers) {
        o.selected = false;
      }
    });
    if (wearable && b.userAction) {
      b.userAction = false;
      ItemSelectBack();
    }
  }
  if (!self) return;
  // Cleared so that a later focus preview on this button is not taken for a press.
  b.userAction = false;
  b.shake = 10;
}

void ItemSelectBack() {
  // The advert cell belongs to the grid too, or it would stay behind alone.
  EachButton([](ItemSelectButton& b) {
    if (IsGridButton(b) || b.ID == "btnAdRewardVideo") b.hide = true;
  });
  ItemSelectButton* slotButton = nullptr;
  EachButton([&](ItemSelectButton& b) {
    if (!slotButton && b.type == kTypeItemSlot && b.selected) slotButton = &b;
  });
  if (slotButton) {
    // Without this the slot could not be opened again, as ItemSelectActivated builds no grid for a
    // ring button that is still selected.
    slotButton->selected = false;
    slotButton->ignore = 5;
    UiFocusItem(slotButton);
  }
  if (ItemSelectUI* ui = Overlay()) ui->slotSelected.clear();
  // Run again because the last item put on may have been only a preview.
  RefreshPlayers();
  DestroyPagers();
}

// Destroying the overlay runs its OnDestroy, which removes the pagers too; the Exists check then
// passes over those already gone.
void ItemSelectHideAll() {
  std::vector<engine::Instance*> all;
  W().Each<ItemSelectUI>([&](ItemSelectUI& i) { all.push_back(&i); });
  W().Each<ItemSelectButton>([&](ItemSelectButton& i) { all.push_back(&i); });
  W().Each<ItemSelectPager>([&](ItemSelectPager& i) { all.push_back(&i); });
  for (engine::Instance* i : all)
    if (i->Exists()) W().Destroy(i);
}

bool ItemChangePage(int pageNumber) {
  ChatHide();
  W().Each<ItemSelectPager>([&](ItemSelectPager& p) {
    if (p.pageCount <= 0) return;
    // Wraps both ways: with 3 pages, 3 becomes 0 and -1 becomes 2. The lambda changes the
    // parameter itself, so the button loop below uses the wrapped number and must come second.
    // Without a pager nothing wraps, and a single-page grid needs page 0.
    if (pageNumber >= p.pageCount) pageNumber = 0;
    if (pageNumber < 0) pageNumber = p.pageCount - 1;
    p.page = pageNumber;
    p.pageStr = std::to_string(pageNumber + 1) + "/" + std::to_string(p.pageCount);
  });
  EachButton([&](ItemSelectButton& b) {
    if (b.paged) b.visible = b.page == pageNumber;
  });
  return true;
}

void ItemSelectPreview() {}

double ItemBuffValue(const Json& buff, int level) {
  const Json* base = buff.is_object() ? engine::JsonFind(buff, "itemPropBaseValue") : nullptr;
  if (!base || !base->is_number()) return 0;  // "ability" and anything not a number
  const double v = base->get<double>();
  if (!CanScale(engine::JsonString(buff, "itemProp"))) return v;
  // Rounded up: a base of 10 at level 3 gives 10 + 4.5, so 15. A property that does not scale is
  // returned above, unrounded.
  return std::ceil(v + v * 0.15 * level);
}

double ItemPrice(const Json& item, int level) {
  // The sum starts at the level itself. At level 2, a buff priced 100 brings it to 2 + 100 + 20 =
  // 122 if its property scales, or 112 if not; buffs without a price add nothing.
  double result = level;
  const Json* buffs = item.is_object() ? engine::JsonFind(item, "itemBuffs") : nullptr;
  if (!buffs || !buffs->is_array()) return result;
  for (const Json& buff : *buffs) {
    const std::string prop = engine::JsonString(buff, "itemProp");
    const std::optional<double> p = BuffPrice(prop);
    if (!p) continue;
    result += *p + *p * (CanScale(prop) ? 0.10 : 0.05) * level;
  }
  return result;
}

ItemSelectUI* ItemSelectOpen() {
  // Keeps to one overlay: a second call answers the one already there, even while it is hiding.
  if (ItemSelectUI* open = Overlay()) return open;
  return W().Create<ItemSelectUI>(0, 0);
}
