#pragma once
// SpecialRewardButton and its one-time bonus. Config.specialPending carries the bonus from the
// press to the advert's callback: only a paid reward spends it, so a failed or skipped advert
// costs the player nothing.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/press.h"

using Json = engine::Json;

// Saved setting; true once the bonus was paid.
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
  double top = 0, left = 0, right = 0, bot = 0;  // hit box, world units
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
  void SetSpecial(bool special);
};

bool SpecialDealOpen();
// Advert callbacks: paid spends a pending bonus (saved at once); lost keeps it.
void SpecialDealRewardPaid();
void SpecialDealRewardLost();
void SpecialRewardHideAll();
// "coinDeal": open, pending.
void SpecialDealDumpFields(Json& out);
