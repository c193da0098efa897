#pragma once
// The coin deal card, with its bunny and coin heap, eased in at the left. A press plays a
// rewarded advert: 100 coins for the first deal, 50 after. The first deal is only marked
// pending at the press (Config.specialPending); the "coins" reward spends it, and an advert
// that fails or is skipped clears the mark, so the deal is still there.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/press.h"

using Json = engine::Json;

// Set once the first coin deal has paid.
inline constexpr const char* CFG_SPECIAL_USED = "cfgSpecialUsed";
inline constexpr int kDealCoins = 50;
inline constexpr int kFirstDealCoins = 100;

class SpecialRewardButton : public engine::Instance, public PressArea {
  FD_KIND(SpecialRewardButton, engine::Instance)

 public:
  bool hide = false;
  double xOff = -400;
  double bunLen = -256, bunLenMax = 256;
  int bunDelay = 10;
  double camLen = 0, camLenMax = 10;
  double bunX = 0, bunY = 0, camX = 0, camY = 0;
  double top = 0, left = 0, right = 0, bot = 0;  // the press area
  std::string adIntent = "coins";
  int adValue = kDealCoins;
  bool isSpecial = false;
  std::string amountText;  // "+100", drawn on the card

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override;
  void DumpFields(Json& out) const override;

  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::Draw; }
  void PressTake(int part) override;
  // The card as the first deal (100 coins) or a plain one.
  void SetSpecial(bool special);
};

// Whether the first deal is still to be had.
bool SpecialDealOpen();
// The "coins" advert reward was paid: a pending first deal is spent now (saved at once).
void SpecialDealRewardPaid();
// The rewarded advert ended without a reward: a pending first deal stays to be had.
void SpecialDealRewardLost();
// Every card slides away.
void SpecialRewardHideAll();
// The deal's state for the dump ("coinDeal": open, pending).
void SpecialDealDumpFields(Json& out);
