#include "frame/ads.h"

#include "frame/standin.h"

#include "frame/config.h"

void AdsInit() { StandIn("AdsInit"); }
bool AdsAreEnabled() { return GetConfig() && GetConfig()->adsEnabled; }
namespace {
bool gRewardedReady = false;
}
void AdsSetRewardedReady(bool ready) { gRewardedReady = ready; }
bool AdsHasRewardedVideo() {
  StandIn("AdsHasRewardedVideo");
  return gRewardedReady;
}
void AdsShow(const std::string&, const Json&) { StandIn("AdsShow"); }
bool AdsHideBanner() {
  Config* c = GetConfig();
  if (!c) return false;
  const bool was = c->bannerVisible;
  c->bannerVisible = false;
  return was;
}
void AdsReload() { StandIn("AdsReload"); }
void ItemPriceUpdate() { StandIn("ItemPriceUpdate"); }
void AdsAsyncEvent(const std::string&, const Json&, const std::string&) { StandIn("AdsAsyncEvent"); }
