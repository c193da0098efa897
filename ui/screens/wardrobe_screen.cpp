/*
 * Opens the wardrobe sheet over the game, fills it with one slot's items and carries out what the
 * player does with a cell. An opening function creates the sheet, hangs the slot tabs on it and
 * focuses the first; a tab passes its slot through ItemGroupClicked to WidgetShowItems, which
 * rebuilds the cells. ItemItemSelected then equips, buys, shows an ad or explains a lock. Spending
 * coins or watching an ad takes two calls: the first sets the cell's confirm flag and raises a
 * pop, the second acts, and PopsHide clears the flag. WidgetHideItems puts back the state kept on
 * the sheet.
 */
#include "ui/screens/wardrobe_screen.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/rig.h"
#include "characters/services.h"
#include "ui/screens/dialogs.h"
#include "progress/level_control.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "ui/hud.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "ui/button.h"
#include "ui/confirm.h"
#include "ui/nav.h"
#include "ui/services.h"
#include "characters/equip.h"
#include "wardrobe/global_shop.h"
#include "ui/screens/item_sheet.h"
#include "ui/count_bubble.h"
#include "wardrobe/items.h"
#include "wardrobe/shop.h"
#include "wardrobe/slot_queries.h"
#include "wardrobe/unlocks.h"
#include "wardrobe/widgets.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kSlotIcons("sprite_item_type_icons");

constexpr int kTooPoorColor = 0x3737C8;  // #C83737

struct Tab {
  const char* titleKey;
  const char* slot;
};
constexpr Tab kClothingTabs[] = {
    {"slot_head", "head"}, {"slot_eyes", "glasses"}, {"slot_neck", "neck"}, {"slot_body", "pants"}};
constexpr Tab kWeaponTabs[] = {
    {"label_melee", "weapon1"}, {"label_ranged", "weapon2"}, {"label_grenade", "nade"}};

// The slot travels as the button's value, which ItemGroupClicked reads back as a string; the close
// button carries an empty value instead.
void AddTabs(WidgetItems& sheet, std::span<const Tab> tabs, bool close) {
  for (const Tab& t : tabs)
    WidgetGroupButtonAdd<GroupItem>(sheet, "btnGroupItem", Str(t.titleKey), t.slot,
                                    [](UiElement& e) { ItemGroupClicked(e); });
  if (close)
    WidgetGroupButtonAdd<CloseButton>(sheet, "btnClose", Str("label_close"), Json(),
                                      [](UiElement& e) { WidgetHideItems(&e); });
}

// The advice line of a weapon or skill slot; empty for the others.
std::string SlotAdvice(const std::string& slot) {
  if (slot == "weapon1") return Str("info_shop_melee");
  if (slot == "weapon2") return Str("info_shop_ranged");
  if (slot == "nade") return Str(IsMobile() ? "info_shop_grenades_mobile" : "info_shop_grenades");
  if (slot == "skill1") return Str("info_shop_active_skills");
  if (slot == "passive") return Str("info_shop_passive_skills");
  return {};
}

bool IsClothing(const std::string& slot) {
  return slot == "head" || slot == "glasses" || slot == "neck" || slot == "pants";
}

void TooPoor(ItemItem& b) {
  CoinBgFlash(WardrobeCoinBg(), kTooPoorColor, 2, 10);
  b.shake = 20;
}

ConfirmPop* InfoPop(UiElement& b, const std::string& text) { return ShowUnlockPop(b, text); }

bool Debug() {
  const Config* c = GetConfig();
  return c && c->debug;
}

void Buy(ItemItem& b, WidgetItems& sheet) {
  W().Each<ConfirmPop>([](ConfirmPop& p) { p.scale += 0.8; });
  // Clears confirm on the pops' owners, this cell included, so a failed payment has to be
  // confirmed anew.
  PopsHide();
  Json* rec = ItemGetById(b.itemId);
  // Coins spent since the cell was armed are counted now, at the moment of paying.
  if (rec && ShopHasCoins(b.itemPrice) && GlobalShopBuyItem(*rec)) {
    // Ownership must be set before the call below, which then takes the owned branch and equips
    // the item; with the flag still false it would run into the price branch again.
    b.itemOwned = true;
    b.isSecret = false;
    ItemItemSelected(b, false);
    b.shake = 20;
    b.priceScale = 2;
    b.purchaseBump = true;
    b.yPrice = 0;
    for (Character* c : sheet.Targets()) {
      RigJump(*c, -6, 0);
      RigRoll(*c, 360, engine::Rng().IntRange(0, 1) ? 16 : -16);
    }
    return;
  }
  CoinBgFlash(WardrobeCoinBg(), kTooPoorColor, 2, 10);
  PlaySoundAtGain("snd_buzz", 0.3);
  b.shake = 10;
}

}  // namespace

CoinBg& WardrobeCoinBg() {
  if (GetCamera()) return Hud().coinFlash;
  // Without a camera nothing draws the counter; the flash still has somewhere to go.
  static CoinBg unseen;
  return unseen;
}

void OutfitButtonClicked() { WidgetShowClothingSelect(nullptr, PlayerByIndex(0)); }

bool WidgetShowClothingSelect(engine::Instance* hook, Character* target) {
  if (PopupIsActive()) return false;
  // Opening for one player with no player 0 there does nothing.
  if (!hook && !target) return false;
  MenuHideAll();
  StatInc("shopOpens");
  const gfx::ViewState& v = gfx::View();
  auto* sheet = W().Create<WidgetItems>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2);
  sheet->hookTo = hook;
  sheet->allPlayers = target == nullptr;
  if (target) {
    sheet->owner = target;
    sheet->player = target;
  }
  for (Character* c : sheet->Targets()) {
    if (auto* p = dynamic_cast<Player*>(c)) p->mSpeedTarget = 0;
    c->mSpeed = 0;
  }
  AddTabs(*sheet, kClothingTabs, true);
  GroupItemsUpdateSprites(sheet->Target());
  GroupFocusFirst();
  // GamePauseSilent stands first so that it is called in either case; QeloGameplayStop follows
  // only when it returned true and the level is not on hold.
  if (GamePauseSilent() && !LevelControlOnHold()) QeloGameplayStop();
  return true;
}

void WidgetShowItemSelect(int) {
  Player* target = PlayerGetEngaged();
  if (!target) return;
  WidgetItemsDestroyAll();
  const gfx::ViewState& v = gfx::View();
  auto* sheet = W().Create<WidgetItems>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2);
  sheet->hookTo = target;
  sheet->player = target;
  AddTabs(*sheet, kClothingTabs, !IsMobile() && !IsMobileWeb());
  GroupFocusFirst();
  GroupItemsUpdateSprites(target);
}

void WidgetShowWeaponSelect(engine::Instance* hook, Character* character) {
  // Unlocks are brought up to date before a tab fills the sheet, since each cell copies its record
  // and would keep an old lock.
  ItemsCheckUnlocks();
  WidgetItemsDestroyAll();
  const gfx::ViewState& v = gfx::View();
  auto* sheet = W().Create<WidgetItems>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2);
  sheet->ID = "weapons";
  sheet->hookTo = hook;
  AddTabs(*sheet, kWeaponTabs, !IsMobile() && !IsMobileWeb());
  GroupFocusFirst();
  GroupItemsUpdateSprites(character);
}

void GroupFocusFirst() {
  std::vector<GroupItem*> tabs;
  W().Each<GroupItem>([&](GroupItem& g) {
    if (g.value == "head" || g.value == "skill1" || g.value == "weapon1") tabs.push_back(&g);
  });
  for (GroupItem* g : tabs) UiFocusItem(g);
}

void ItemGroupClicked(UiElement& tab) {
  auto* g = dynamic_cast<GroupItem*>(&tab);
  WidgetItems* sheet = WidgetGetCurrent();
  if (!g || !sheet || !g->value.is_string()) return;
  WidgetShowItems(*sheet, g->value.get<std::string>());
}

void GroupItemEnter(GroupItem& tab) {
  // The tab is held by a Ref because the click may remove it; focus moves on to the next group
  // only if the tab is still there and focused.
  engine::Ref<GroupItem> keep(&tab);
  ItemGroupClicked(tab);
  if (keep && tab.focused) UiChangeGroup(&tab, 1);
}

bool WidgetShowItems(WidgetItems& sheet, const std::string& slot) {
  W().Each<GroupItem>([&](GroupItem& g) {
    if (g.value == slot) g.bump = 0.4;
  });
  // The tab bumps even when its slot is already shown, but the cells are left as they are and the
  // result is false.
  if (sheet.filter && *sheet.filter == slot) return false;
  // The cells are gathered first, as destroying them inside Each could alter the list being
  // walked.
  std::vector<ItemItem*> old;
  W().Each<ItemItem>([&](ItemItem& b) { old.push_back(&b); });
  for (ItemItem* b : old) W().Destroy(b);
  sheet.scrollTarget = sheet.scroll = sheet.itemBottom = 0;
  sheet.items.clear();
  sheet.filter = slot;

  const Character* target = sheet.Target();
  const std::string worn = target ? ItemIdInSlotOfChar(*target, slot) : "";
  ItemItem* empty = nullptr;
  // Melee and ranged get no empty cell, so those slots cannot be cleared from this list.
  if (slot != "weapon1" && slot != "weapon2") {
    empty = WidgetAddEmpty(sheet, "itemNone", slot);
    empty->iconSprite = kSlotIcons;
    empty->iconIndex = std::max(0, ItemGetSlotIcon(slot));
    empty->forceBgIndex = kItemBgPlain;
    empty->showCheckMark = true;
    empty->scaleMax = 0.7;
    empty->iconScaleMod = 1.2;
  }
  if (IsClothing(slot) && AdsHasRewardedVideo()) WidgetAddAd(sheet);
  if (const std::string advice = SlotAdvice(slot); !advice.empty()) sheet.infoText = advice;
  WidgetAddListBreak(sheet);

  for (Json* rec : ItemsBySlotForList(slot)) {
    auto* b = W().Create<ItemItem>(sheet.x, sheet.y);
    // Must run before the copy on the next line: a locked cell later shows itemLockString from its
    // own record.
    ItemUpdateUnlockStr(*rec);
    b->record = *rec;
    b->slot = slot;
    b->showCheckMark = true;
    const std::string icon = engine::JsonString(*rec, "itemIconSet");
    b->iconSprite = icon.empty() ? gfx::kNoSprite : gfx::SpriteFind(icon);
    b->iconIndex = static_cast<int>(engine::JsonNumber(*rec, "itemIcon", 0));
    b->iconScaleMod = engine::JsonNumber(*rec, "itemIconScale", 1);
    b->itemPercent = static_cast<int>(std::floor(ItemCountUnlockPercent(*rec)));
    b->isSecret = engine::JsonBool(*rec, "itemSecret");
    b->itemId = engine::JsonString(*rec, "itemId");
    b->itemName = engine::JsonString(*rec, "itemTitle");
    b->groupDir = kGroupGrid;
    b->navBreak = kDirLeft;
    // The marks land on the button itself (bubble and its text).
    const ItemMark mark = ItemShowItemBubbles(*b, b->itemId);
    b->isFreshUnlock = mark == ItemMark::FreshUnlock;
    b->isUnseen = mark == ItemMark::Unseen;
    sheet.items.emplace_back(b);
  }
  bool anyWorn = false;
  // List breaks and the empty cell are skipped. The test for an empty worn id keeps a cell without
  // an id from matching a bare slot.
  W().Each<ItemItem>([&](ItemItem& b) {
    if (b.listBreak || b.itemId == "itemNone") return;
    b.equipped = b.selected = !worn.empty() && b.itemId == worn;
    anyWorn = anyWorn || b.equipped;
  });
  if (empty) empty->equipped = empty->selected = !anyWorn;
  WidgetItemsUpdate();
  // Comes after the cells have read their unseen marks; clearing earlier would lose them.
  ItemsClearUnreadSlot(slot);
  return true;
}

void ItemItemSelected(ItemItem& b, bool confirmed, bool mayAsk) {
  // Spares this cell's own pop: hiding it would clear confirm, and the second press could never
  // act.
  PopsHide(&b);
  ChatHide();
  WidgetItems* sheet = WidgetGetCurrent();
  if (!sheet) return;
  engine::Ref<ItemItem> keep(&b);
  b.bump = 0.3;
  const std::vector<Character*> targets = sheet->Targets();
  // Arming: the first call arms; a confirmed call on an armed cell acts; others wait.
  const bool arming = !b.confirm && mayAsk;
  const bool acting = b.confirm && confirmed;

  // The order of the branches matters: special cells first, then owned before locked before price,
  // so an owned item is worn again without paying even though it still has a price.
  if (b.ID == "playerSwitch") {
    const Character* cur = sheet->Target();
    // From player 0 it goes to player 1 and the value becomes 2; when there is no next index it
    // wraps to player 0.
    Player* next = PlayerByIndex(cur ? cur->index + 1 : 0);
    if (!next) next = PlayerByIndex(0);
    if (next) {
      b.value = next->index + 1;
      sheet->player = next;
      sheet->allPlayers = false;
    }
  } else if (b.ID == "rewardedAd") {
    if (arming) {
      b.confirm = true;
      b.shake = 10;
      ShowAdPop(b, Str("info_ad_to_coins"));
    } else if (acting) {
      // Disarmed first, so another video needs a fresh confirmation.
      b.confirm = false;
      if (AdsHasRewardedVideo()) {
        InfoPop(b, Str("info_getting_coins"));
        AdsShowRewarded("coins", kWardrobeAdCoins);
      } else if (Debug()) {
        AdsRewardFinished("coins", kWardrobeAdCoins);
      } else {
        InfoPop(b, Str("info_no_ads_available"));
        AdsReload();
      }
    }
  } else if (b.itemId == "itemNone") {
    for (Character* c : targets) InventoryUnequipSlot(*c, b.slot);
    ItemWasEquipped("itemNone");
  } else if (b.itemOwned) {
    b.iconScale = 1.4;
    if (const Json* rec = ItemGetById(b.itemId))
      for (Character* c : targets) ItemEquip(*c, rec);
    ItemWasEquipped(b.itemId);
    StatInc("outfitsChanged");
  } else if (b.itemLocked) {
    if (!ItemHasPop(b)) InfoPop(b, engine::JsonString(b.record, "itemLockString"));
    b.shake = 20;
  } else if (b.itemPrice == 1) {
    // A price of exactly 1 stands for a rewarded video, not for one coin.
    if (arming) {
      b.confirm = true;
      b.shake = 10;
      ShowAdPop(b, Str("info_ad_to_unlock"));
    } else if (acting) {
      if (AdsHasRewardedVideo()) {
        AdsShowRewarded("item", b.itemId);
      } else if (Debug()) {
        AdsRewardFinished("item", b.itemId);
      } else {
        InfoPop(b, Str("info_no_ads_available"));
        AdsReload();
      }
    }
  } else if (b.itemPrice > 1) {
    if (arming) {
      if (CanAfford(b.itemPrice)) {
        b.confirm = true;
        PopConfirm(b, Str("label_purchase") + "?");
      } else {
        TooPoor(b);
      }
    } else if (acting) {
      Buy(b, *sheet);
    }
  }
  // The branches above may have destroyed the cell or closed the sheet, and both are used below.
  if (!keep || !WidgetGetCurrent()) return;
  GroupItemsUpdateSprites(sheet->Target());
  WidgetUpdateScrollPositionForItem(*sheet, b);
}

void ItemItemEnter(ItemItem& b) {
  b.bump = 0.3;
  // On an item already worn, Enter moves on to the next group instead of equipping it again.
  if (b.focused && b.equipped) {
    UiChangeGroup(&b, 1);
    return;
  }
  // Passing confirmed as true makes a second Enter on an armed cell pay or start the video.
  ItemItemSelected(b, true);
}

void ItemItemClicked(ItemItem&) {}

namespace {
ConfirmPop* MakePop(UiElement& b, const std::string& text, int type, bool interactive) {
  ConfirmPop* p = ConfirmPopCreate(b, text);
  if (!p) return nullptr;
  p->type = type;
  p->interactive = interactive;
  // The one-line kind keeps the size and colours ConfirmPopCreate gave it.
  if (type == kConfirmWrapped240) {
    p->width = 240;
    p->bgColor = p->hoverColor = gfx::MakeColor(0x2A, 0x7F, 0xFF);
  } else if (type == kConfirmWrapped256) {
    p->width = 256;
    p->bgColor = p->hoverColor = gfx::MakeColor(0x80, 0x80, 0x80);
    p->textColor = gfx::kWhite;
  }
  return p;
}
}  // namespace

ConfirmPop* PopConfirm(UiElement& b, const std::string& text) {
  return MakePop(b, text, kConfirmOneLine, true);
}
ConfirmPop* ShowAdPop(UiElement& b, const std::string& text) {
  return MakePop(b, text, kConfirmWrapped240, false);
}
ConfirmPop* ShowUnlockPop(UiElement& b, const std::string& text) {
  return MakePop(b, text, kConfirmWrapped256, false);
}

bool ItemHasPop(const UiElement& b) {
  bool has = false;
  W().Each<ConfirmPop>([&](ConfirmPop& p) { has = has || p.owner.Get() == &b; });
  return has;
}

void PopsHide(const UiElement* except) {
  W().Each<ConfirmPop>([&](ConfirmPop& p) {
    // Pops already hiding are passed over; otherwise an old one on its way out could disarm a cell
    // that has just been armed again.
    if (p.hide || (except && p.owner.Get() == except)) return;
    p.hide = true;
    if (UiElement* o = p.owner.Get()) o->confirm = false;
  });
}

void WidgetHideItems(UiElement* button) {
  if (button) UiFocusItem(button);
  WidgetItems* sheet = WidgetGetCurrent();
  // A sheet already closing is left alone, so ShopClosed and the state change run once per sheet.
  if (!sheet || sheet->hide) return;
  sheet->hide = true;
  if (auto* spot = dynamic_cast<Shop*>(sheet->hookTo.Get())) ShopClosed(*spot);
  // Copied out of the sheet, because the calls below may close or destroy it while the string is
  // still needed.
  const std::string state = sheet->prevState;
  GameSetContext(sheet->prevContext);
  // A running game closes every panel, this sheet too.
  GameSetState(state);
  CameraTrackPlayer();
}
