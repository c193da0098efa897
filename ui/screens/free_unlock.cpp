/*
 * Builds the pop-up of free item cards and handles the choice of one. Each id is looked up, and
 * its record gives the card its title and icon. A press on a card goes through its callback to the
 * unlocking and equipping, then starts a delayed close of the pop-ups. The cards start invisible
 * and get their reveal countdown separately, from the index given at creation.
 */
#include "ui/screens/free_unlock.h"

#include <vector>

#include "characters/chat.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/game_restart.h"
#include "frame/log.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "ui/popup.h"
#include "characters/equip.h"
#include "ui/screens/item_sheet.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace gfx = engine::gfx;

namespace {
constexpr double kCardSize = 128;
}  // namespace

ItemItem* FreeUnlockCardCreate(const std::string& itemId, int index, double x, double y) {
  const Json* rec = ItemGetById(itemId);
  if (!rec) return nullptr;
  auto* card = engine::GetWorld().Create<ItemItem>(x, y);
  card->value = itemId;
  card->itemId = itemId;
  card->text = engine::JsonString(*rec, "itemTitle");
  card->record = *rec;
  WidgetSetSpritesFromItem(*card, *rec);
  card->callback = [](UiElement& e) { FreeUnlockChosen(e); };
  card->onSelect = nullptr;
  card->onRelease = nullptr;
  card->onEnter = nullptr;
  card->onConfirm = nullptr;
  // Not a list cell: a plain press picks it.
  card->isScrollable = false;
  card->draw = true;
  card->visible = false;
  card->appearIn = 0;
  card->alarm[0] = -1;
  card->selected = card->equipped = card->popup = card->selectable = true;
  card->index = index;
  return card;
}

void WidgetSetSpritesFromItem(ItemItem& b, const Json& rec) {
  const std::string set = engine::JsonString(rec, "itemIconSet");
  b.iconSprite = set.empty() ? engine::gfx::kNoSprite : engine::gfx::SpriteFind(set);
  b.iconIndex = static_cast<int>(engine::JsonNumber(rec, "itemIcon", 0));
  b.iconScaleMod = engine::JsonNumber(rec, "itemIconScale", 1);
}

void FreeUnlockChosen(UiElement& card) {
  auto* b = dynamic_cast<ItemItem*>(&card);
  if (!b || !b->interactive) return;
  b->bump = 0.7;
  b->shake = 10;
  PartCircle("psFront", b->x, b->y, "cloudParticle", 3);
  // The value is JSON of any type, so the item id stands in when it does not hold a string.
  const std::string id = b->value.is_string() ? b->value.get<std::string>() : b->itemId;
  ItemUnlock(id, true, false);
  static const char* const kChats[] = {"chat_love_it", "chat_good_choice", "chat_my_favorite"};
  // The phrase is drawn inside the loop, so two players can say different things about the same
  // item.
  engine::GetWorld().Each<Player>([&](Player& p) {
    ItemEquip(p, ItemGetById(id));
    RigJump(p, -6, 0);
    RigRoll(p, 360, 16);
    Chat(p, Str(kChats[engine::Rng().IntRange(0, 2)]));
  });
  CameraShake(20);
  // Every pop-up closes in a few frames and its cards stop answering at once, so only one
  // item is chosen.
  HideDelayed(5);
}

MenuPopup* PopupShowFreeUnlock(const std::vector<std::string>& itemIds) {
  const gfx::ViewState& v = gfx::View();
  auto* p = engine::GetWorld().Create<MenuPopup>(v.viewX + v.viewW / 2, v.viewY + v.viewH * 2);
  p->ID = "freeItem";
  p->title = Str("label_free_item");
  p->info = string_upper(Str("info_free_hat"));
  p->onHide = [] { GameQuickStart(); };
  // Room for the three lines of the offer above the cards.
  p->width = 720;
  p->height = 440;
  // The hidden offset counts from the view's middle: in a view 1080 high it is 540 + 440 = 980,
  // which puts the whole box below the edge.
  p->yOffHide = v.viewH / 2 + p->height;
  p->yOff = p->yOffHide;
  p->itemHeight = kCardSize;
  int index = 0;
  for (const std::string& id : itemIds) {
    ItemItem* card = FreeUnlockCardCreate(id, index, p->x, p->y);
    if (!card) {
      Log("free unlock: no item " + id);
      continue;
    }
    p->items.emplace_back(card);
    // The index moves on only when a card was made, so an id without a record leaves no gap in the
    // reveal: of three ids with the second unknown, the cards get 0 and 1.
    ++index;
  }
  return p;
}

void ItemItemsAppear() {
  // The count starts at one, so the first card also waits: indexes 0, 1 and 2 give 8, 16 and 24.
  engine::GetWorld().Each<ItemItem>([](ItemItem& c) { c.appearIn = (c.index + 1) * 8; });
}
