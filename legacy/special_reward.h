#pragma once
// A card that slides in from the left with a bunny and a pile of coins on it. Pressing it
// plays a rewarded advert worth 100 coins the first time and 50 after that. The press only
// marks the 100-coin offer as waiting (Config.specialPending): it is used up when the "coins"
// reward arrives, and an advert that fails or is skipped drops the mark, so the offer stays.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/press.h"

using Json = engine::Json;

// Saved true once the 100-coin offer has paid out.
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
  double top = 0, left = 0, right = 0, bot = 0;  // where a press counts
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
  // Shows the 100-coin offer, or the usual 50.
  void SetSpecial(bool special);
};

// Whether the 100-coin offer has not been used yet.
bool SpecialDealOpen();
// The "coins" reward arrived: a waiting 100-coin offer is used up and saved at once.
void SpecialDealRewardPaid();
// No reward came: a waiting 100-coin offer stays available.
void SpecialDealRewardLost();
// Sends every card off to the left.
void SpecialRewardHideAll();
// Adds "coinDeal" (open, pending) to the dump.
void SpecialDealDumpFields(Json& out);
