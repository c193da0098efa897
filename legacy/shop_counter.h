#pragma once
// The earlier game's shop counters: a stand shows a row of counters, each offering one item
// drawn at random from a slot's pool. A press buys the counter's item when the coins cover its
// price (else the counter refuses): the price is paid, every player wears the item, it is
// recorded owned like a wardrobe purchase, and the shop closes.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/price_text.h"
#include "ui/button.h"

using Json = engine::Json;
class FightPanel;

inline constexpr const char* kShopButton = "shopButton";

// The stand the counters belong to: open while active, showing them while itemsDisplayed.
class ShopStand : public engine::Instance {
  FD_KIND(ShopStand, engine::Instance)

 public:
  bool active = true;
  bool itemsDisplayed = true;
  int closedFor = 0;  // frames since it stopped showing its counters
  engine::Ref<FightPanel> panel;

  void OnStep() override;
  void DumpFields(Json& out) const override;
};

// A counter. Of the button's fields it reads owner (the stand), item (the record), price (in
// coins), type, active, scale and hold.
class ShopItem : public Button {
  FD_KIND(ShopItem, Button)

 public:
  // Presses the counter refused for want of coins, for the dump.
  int refused = 0;
  // What the draw shows of the item, read from its record once, when the item is set
  // (ShopItemSet), not each frame.
  engine::gfx::SpriteHandle icon;
  int iconFrame = 0;
  double iconScale = 1;

  void OnCreate() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;

 private:
  PriceText priceText_;  // the price as drawn
};

// The counter sells this item record (its art is named once, here).
void ShopItemSet(ShopItem& counter, const Json& record);
// Buys the counter's item; the coins are not checked here (the counter's press does).
void ShopBuyItem(ShopItem& counter);
// Closes the counter's shop: the stand stops, every counter goes inactive, the players let go.
void ShopClose(ShopItem& counter);
// One id of the list's records of that slot, each equally likely; "itemNone" when there is none.
std::string ShopPoolForSlot(const std::vector<Json>& list, const std::string& slot);
// A press on the counter: buys when the coins cover the price, else refuses (false).
bool ShopItemPress(ShopItem& counter);

// The fight room's door to the shop: a stand with a counter for a hat, an outfit and glasses,
// each drawn from the items of its slot not yet owned. Replaces a stand already shown.
ShopStand* ShopCountersShow();
void ShopCountersHide();
