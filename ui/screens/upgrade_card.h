#pragma once
// The upgrade card: one upgrade kind for one buyer (a chef, a worker or the restaurant), with
// its tiers as check marks and the next tier's price in coins or stocks, or "MAX". The dialog,
// select mode and the upgrade widget make them; every coin or stock change re-prices them all.
#include <string>

#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "ui/element.h"

class GameObject;

class UpgradeItem : public UiElement {
  FD_KIND(UpgradeItem, UiElement)

 public:
  int index = 0;
  int day = 1;
  engine::Json upgrade;                 // the kind's row; null: none
  engine::gfx::SpriteHandle icon;        // the row's icon (UpgradeItemSetRow)
  std::string kindId;                    // the row's ID (UpgradeItemSetRow)
  std::string title;                     // the row's title in capitals (UpgradeItemSetRow)
  bool stockPrice = false;               // the row is priced in stocks (UpgradeItemSetRow)
  engine::Ref<engine::Instance> target;  // Game, a chef or a worker; empty: nobody buys
  bool affordable = false;
  std::string priceString;
  double yOff = 0;
  int tier = 0;
  int maxTiers = 1;
  double beamAngle = 0;
  double priceScale = 1.2;
  int maxTier = 3;
  bool pointer = false;
  bool point = false;
  int autoclick = 0;
  bool chosen = false;
  int price = 100;
  bool customDraw = false;
  bool popup = false;
  bool isWaiting = true;
  engine::Ref<engine::Instance> menu;  // the pop-up or widget that places it

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
  // The card's picture at its place (the owner calls it when it draws the card itself).
  void DrawCard();

  // The kind's ID; "" without one.
  const std::string& UpgradeId() const { return kindId; }
  bool IsStockPrice() const;
};

// A card for the upgrade row, deaf for its first 30 frames, activated through UpgradeClickTest.
UpgradeItem* UpgradeItemCreate(const engine::Json& upgrade, double width, double height);
// Gives the card its row and reads the row's icon, title and currency once, so drawing looks
// nothing up.
void UpgradeItemSetRow(UpgradeItem& card, const engine::Json& upgrade);
// Prices the card from its target's live tier and the coins or stocks held.
void UpgradeItemUpdate(UpgradeItem& card);
// Re-prices every card (after any coin or stock change).
void UpgradeItemUpdate();
// Buys the card's next tier when the target can still take one and the price is covered; then
// re-prices every card. True when a tier was bought.
bool UpgradeClickTest(UpgradeItem& card);
