#include "frame/ads.h"

#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/services/ads_sdk.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/sound.h"
#include "frame/standin.h"
#include "frame/stats.h"
#include "kitchen/zones.h"

namespace {
namespace sdk = engine::ads;

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The zone an advert was watched for, looked up by its id: it may have been destroyed or
// bought in the meantime. nullptr (logged) when there is nothing left to buy.
Zone* ZoneFromArg(const Json& arg) {
  const bool whole = arg.is_number_integer() ||
                     (arg.is_number_float() && std::isfinite(arg.get<double>()) &&
                      std::floor(arg.get<double>()) == arg.get<double>() &&
                      std::fabs(arg.get<double>()) < 9e15);
  if (!whole) {
    engine::LogLine("ads: the zone reward names no zone id (" + engine::JsonDump(arg) +
                    "); nothing is bought");
    return nullptr;
  }
  const engine::InstanceId id = arg.is_number_integer()
                                    ? arg.get<engine::InstanceId>()
                                    : static_cast<engine::InstanceId>(arg.get<double>());
  engine::Instance* inst = engine::GetWorld().Find(id);
  if (!inst || !inst->IsA<Zone>()) {
    engine::LogLine("ads: zone " + std::to_string(id) +
                    " is gone; the advert reward buys nothing");
    return nullptr;
  }
  auto* zone = static_cast<Zone*>(inst);
  if (zone->destroy) {
    engine::LogLine("ads: zone " + std::to_string(id) + " is already bought");
    return nullptr;
  }
  return zone;
}

void LogFailure(const std::string& what, const std::string& name, const Json& arg) {
  engine::LogLine("ads: " + (name.empty() ? std::string("an advert") : name) + " " + what +
                  ": error " + engine::JsonDump(arg.is_object() && arg.contains("error")
                                                    ? arg["error"]
                                                    : Json()) +
                  ", " + engine::JsonString(arg, "errorMessage", "no message"));
}
}  // namespace

void AdsInit() { StandIn("AdsInit"); }
bool AdsAreEnabled() { return GetConfig() && GetConfig()->adsEnabled; }

void AdsSetRewardedReady(bool ready) {
  sdk::SetTestMode(ready ? sdk::Mode::kNormal : sdk::Mode::kNoAdvert);
}

bool AdsHasRewardedVideo() {
  if (ReleaseIs(10)) return false;  // the desktop store build has no rewarded adverts
  return sdk::RewardedVideoLoaded();
}

void AdsShow(const std::string&, const Json&) { StandIn("AdsShow"); }

bool AdsShowRewarded(const std::string& intent, const Json& arg) {
  // A second request would take over the intent of the advert still playing.
  if (sdk::Busy()) {
    engine::LogLine("ads: an advert is already on screen; the \"" + intent +
                    "\" request is refused");
    return false;
  }
  Config* c = GetConfig();
  if (!c) {
    engine::LogLine("ads: no configuration yet; the \"" + intent + "\" advert is not asked for");
    return false;
  }
  c->adIntent = intent;
  c->adArg = arg;
  if (!AdsHasRewardedVideo()) {
    Log("No Ad Available");
    return false;
  }
  MusicSilence();
  if (sdk::ShowRewardedVideo()) return true;
  MusicRestore();
  return false;
}

void AdsRewardFinished(const std::string& intent, const Json& arg) {
  StatTotalChange("adPlays", 1, true);
  Log("REWARDED FINISHED: " + intent);
  if (intent == "zone") {
    if (Zone* zone = ZoneFromArg(arg)) ZonePurchased(*zone);
  } else if (intent != "none" && intent != "revive" && intent != "takeAll") {
    StandIn("AdsRewardFinished");
  }
  AdProcessed();
  if (Config* c = GetConfig()) {
    c->adIntent = "none";
    c->adArg = -1;
  }
}

void AdProcessed() {
  MusicRestore();
  Config* c = GetConfig();
  if (!c) return;
  c->showingAd = false;
  if (c->resumeAfterAd) {
    c->resumeAfterAd = false;
    GameUnpause(true);
  }
}

void AdsIntentProcess() { StandIn("AdsIntentProcess"); }

bool AdsHideBanner() {
  Config* c = GetConfig();
  if (!c) return false;
  const bool was = c->bannerVisible;
  c->bannerVisible = false;
  return was;
}
void AdsReload() { StandIn("AdsReload"); }
void ItemPriceUpdate() { StandIn("ItemPriceUpdate"); }

void AdsAsyncEvent(const std::string& type, const Json& arg, const std::string& name) {
  Log("SOCIAL: " + type);
  if (type == sdk::kRewardEarned) {
    Config* c = GetConfig();
    if (!c) return;
    // Copies: the reward clears the stored intent.
    const std::string intent = c->adIntent;
    const Json intentArg = c->adArg;
    AdsRewardFinished(intent, intentArg);
  } else if (type == sdk::kRewardedDismissed) {
    MusicRestore();
    AdsReload();
  } else if (type == sdk::kRewardedFullyShown) {
    MusicSilence();
  } else if (type == sdk::kRewardedFailedToShow) {
    // Nothing was watched: no reward, and the sound muted for the advert comes back.
    LogFailure("failed to show", name, arg);
    MusicRestore();
  } else if (type == sdk::kInterstitialDismissed || type == sdk::kInterstitialFailedToShow) {
    AdsIntentProcess();
  } else if (EndsWith(type, "failed to load")) {
    LogFailure("failed to load", name, arg);
  } else if (EndsWith(type, "loaded")) {
    // Nothing to do until an advert is asked for.
  } else {
    Log("Unknown social event: " + type);
  }
}
