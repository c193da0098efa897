#pragma once
// The wardrobe spot standing in the restaurant: it drops from the sky, rests, and then opens
// the wardrobe for every player when the first player walks onto it; after the wardrobe closes
// it rests again before it can open it once more.
#include "engine/engine.h"
#include "engine/io/json.h"

class Shop : public engine::Instance {
  FD_KIND(Shop, engine::Instance)

 public:
  double basex = 0, basey = 0;
  double ySpeed = 25;
  bool ready = false, active = false, used = false;
  int openIn = 120;
  double zyOff = 50, zRadius = 110;
  double scale = 0.1, squish = 0, bounce = 0;
  bool hide = false;
  double viewPadd = 100;
  bool inView = true;

  void OnCreate() override;
  void OnStep() override;
  void DumpFields(engine::Json& out) const override;
};

// Frames a spot rests after the wardrobe it opened has closed.
inline constexpr int kShopRestAfterClose = 600;
// Where the forest's spot stands (grid cells).
inline constexpr double kWardrobeSpotCol = -12, kWardrobeSpotRow = -8;
// The ground layer's check: an active, unused spot under the first player opens the wardrobe.
// The spot counts as used only when the wardrobe did open.
void ShopsCheckOpen();
// The wardrobe that the spot opened has closed.
void ShopClosed(Shop& spot);
// The forest's wardrobe spot, out of the kitchen's way in its upper left (one at a time).
void WardrobeSpotPlace();
