/*
 * Ties adverts to the game's flow: a caller hands over an intent and an argument, and the intent
 * is carried out or the reward granted when the result comes. AdsShow and AdsShowRewarded record a
 * Request in one shared AdsState, and AdsAsyncEvent routes later SDK events to the code that takes
 * that Request out again. The portal build starts its breaks through the portal functions instead.
 * Config names the latest intent, while a pending Request decides what its own result does.
 * AdsInit resets this state, so calling it while an advert is pending would drop the Request.
 */
#include "frame/ads.h"

#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/services/ads_sdk.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/portal_breaks.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "frame/strings.h"

namespace {
namespace sdk = engine::ads;

constexpr double kMinutesBetweenAds = 3;
constexpr double kGameMinutesBeforeAds = 2;
constexpr int kConsentMode = 3;     // the SDK's consent-update mode
constexpr int kReloadAlarm = 6;     // Config's alarm that asks for adverts
constexpr int kReloadDelay = 180;   // frames after the consent step
constexpr double kAdItemPrice = 1;  // a wardrobe item unlocked by watching an advert
constexpr double kNoAdsItemPrice = 35;

// An advert that has been shown and whose result has not come yet.
struct Request {
  // Tells a pending request from an empty slot; the intent text cannot, since a caller may pass an
  // empty one.
  bool active = false;
  std::string intent;
  // Handed to AdsGrant with a reward. A break's intent is carried out without it, so there it only
  // reaches Config and the dump.
  Json arg;
};

struct AdsState {
  Request reward;  // the rewarded advert on screen
  Request brk;     // the interstitial on screen
  // Progress of the consent steps, written for the state dump; no decision here reads it.
  std::string consent = "none";
};
AdsState& S() {
  static AdsState s;
  return s;
}

// Kept outside AdsState, so the reset in AdsInit does not lose a registered hook.
void (*gRewardLost)() = nullptr;
void RewardLost() {
  if (gRewardLost) gRewardLost();
}

// Empties the slot before the caller acts, so a second event for the same advert finds nothing
// pending. The explicit reset is needed because moving a Request leaves its active flag set.
Request Take(Request& r) {
  Request out = std::move(r);
  r = Request{};
  return out;
}

std::string Num(double v) { return std::string(StrArg(v).View()); }

// An advert is on screen, or a portal break is.
bool AdvertOnScreen() {
  const Config* c = GetConfig();
  return sdk::Busy() || (c && c->showingAd);
}

void ArmReload() {
  if (Config* c = GetConfig()) c->alarm[kReloadAlarm] = kReloadDelay;
}

// The desktop store build ships no advertising SDK: nothing is ever loaded, so every break's
// intent runs at once and no rewarded advert is offered.
bool NoAdvertSdk() { return GetConfig() && ReleaseIs(kReleaseDesktopStore); }

// The length test must come first, as the unsigned subtraction would wrap for a short text:
// "loaded" (6) against "failed to load" (14) stops there.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}







// The intent carried out, then audio back, new adverts asked for and the stored intent cleared.
void ProcessIntent(std::string intent) {
  // Works on its own copy, so code reached from here may change Config.adIntent. Whatever it
  // stores there is wiped by the clear at the end, but a break begun meanwhile keeps its intent in
  // its Request.
  AdsCarryOut(intent);
  MusicRestore();
  AdsReload();
  if (Config* c = GetConfig()) c->adIntent.clear();
}

// The key is tested before it is read, because operator[] on a const Json needs it to exist.
// Without an error field the log shows null.
void LogFailure(const std::string& what, const std::string& name, const Json& arg) {
  engine::LogLine("ads: " + (name.empty() ? std::string("an advert") : name) + " " + what +
                  ": error " + engine::JsonDump(arg.is_object() && arg.contains("error")
                                                    ? arg["error"]
                                                    : Json()) +
                  ", " + engine::JsonString(arg, "errorMessage", "no message"));
}

void NonPersonalised() { sdk::SetNonPersonalised(true); }

void OnBreakEnded(bool shown, const std::string& type) {
  // Without this test a stray event would reach AdsIntentProcess, which falls back to Config's
  // stored intent and could carry out one that belongs to another request.
  if (!S().brk.active) {
    engine::LogLine("ads: \"" + type + "\" with no break asked for; nothing to carry out");
    return;
  }
  // A break that failed to show is not counted and does not restart the waiting time, but its
  // intent still runs below so the game can go on.
  if (shown) {
    AdsSetShowTime();
    StatTotalChange("adPlays", 1, true);
  }
  AdsIntentProcess();
}

Json RequestJson(const Request& r) {
  if (!r.active) return nullptr;
  return {{"intent", r.intent}, {"arg", r.arg}};
}

const char* ModeName(sdk::Mode mode) {
  switch (mode) {
    case sdk::Mode::kNormal: return "normal";
    case sdk::Mode::kNoAdvert: return "no advert";
    case sdk::Mode::kShowFails: return "show fails";
    case sdk::Mode::kSkipped: return "skipped";
    case sdk::Mode::kNoVideo: return "no video";
  }
  return "normal";
}
}  // namespace

std::string AdsIntentText(const std::string& intent) {
  return intent.empty() ? "undefined" : intent;
}

void AdsInit() {
  S() = AdsState{};
  if (Config* c = GetConfig()) c->adsEnabled = true;
  if (NoAdvertSdk()) {
    S().consent = "no advertising";
    return;
  }
  // Set before the SDK starts, so an event delivered during the call can move the step on without
  // being overwritten.
  S().consent = "starting";
  sdk::Initialise();
}

bool AdsAreEnabled() { return GetConfig() && GetConfig()->adsEnabled; }

void AdsDisable() {
  // The flag has to drop first: ItemPriceUpdate returns early while adverts are enabled.
  if (Config* c = GetConfig()) c->adsEnabled = false;
  ItemPriceUpdate();
}

void AdsSetRewardedReady(bool ready) {
  sdk::SetTestMode(ready ? sdk::Mode::kNormal : sdk::Mode::kNoAdvert);
}

double AdsMinutesSinceAd() {
  const Json last = Cfg("cfgLastAdTime");
  // A missing or non-numeric time counts as 0, the Unix epoch, so the wait is long over for a
  // player with no advert yet. A time 240 seconds ago gives 4 minutes.
  const double since = last.is_number() ? last.get<double>() : 0;
  return (static_cast<double>(unix_timestamp()) - since) / 60;
}

void AdsSetShowTime() { Cfg("cfgLastAdTime", unix_timestamp()); }

bool AdsShouldShow() {
  const double minutes = AdsMinutesSinceAd();
  const Game* g = GetGame();
  const double gameTime = g ? g->time : 0;
  Log("AD | MINS: " + Num(minutes) + " GameTime: " + Num(gameTime));
  if (!sdk::NetworkConnected() || !AdsAreEnabled()) return false;
  if (IsQelo()) return true;
  // Both limits must hold, and game time is converted from seconds: 4 minutes since the last
  // advert with a game time of 90 gives 1.5 game minutes, so no break. With no game the time is 0
  // and the answer is false.
  return minutes >= kMinutesBetweenAds && gameTime / 60 >= kGameMinutesBeforeAds;
}

bool GoogleAdsAvailable() { return !NoAdvertSdk() && sdk::InterstitialLoaded(); }

bool AdsAvailable() { return (GetConfig() && IsQelo()) || GoogleAdsAvailable(); }

// On false the intent has already been carried out, so the caller must not do it again; on true it
// runs later, when the break ends.
bool AdsShow(const std::string& intent, const Json& arg) {
  Config* c = GetConfig();
  if (!c) {
    engine::LogLine("ads: no configuration yet; \"" + intent + "\" is carried out at once");
    AdsCarryOut(intent);
    return false;
  }
  if (AdvertOnScreen()) {
    // The advert on screen keeps the stored intent; this one cannot wait for a break.
    AdsCarryOut(intent);
    return false;
  }
  c->adIntent = intent;
  c->adArg = arg;
  if (AdsShouldShow() && AdsAvailable()) {
    MusicSilence();
    // Recorded before the break is asked for, so a result reported during that call finds it
    // pending.
    S().brk = Request{true, intent, arg};
    if (AdsShowAvailablePopup()) return true;
    // Nothing will be shown, so the slot is emptied; a late event could otherwise run the intent a
    // second time. ProcessIntent below also brings the music back.
    S().brk = Request{};
  }
  ProcessIntent(intent);
  return false;
}

bool AdsShowAvailablePopup() {
  if (IsQelo()) {
    QeloCommercialBreak();
    return true;
  }
  if (GoogleAdsAvailable()) return sdk::ShowInterstitial();
  AdsReload();
  return false;
}

void AdsIntentProcess() {
  const Config* c = GetConfig();
  if (S().brk.active) ProcessIntent(Take(S().brk).intent);
  else ProcessIntent(c ? c->adIntent : std::string());
}

void AdsReload() {
  if (GetConfig() && IsQelo()) return;
  if (NoAdvertSdk()) return;
  sdk::LoadInterstitial();
  sdk::LoadRewardedVideo();
  sdk::LoadRewardedInterstitial();
}

bool GoogleRewardedAvailable() {
  if (NoAdvertSdk()) return false;
  return sdk::RewardedVideoLoaded() || sdk::RewardedInterstitialLoaded();
}

bool AdsHasRewardedVideo() {
  if (!GetConfig()) return false;
  if (ReleaseIs(kReleaseDesktopStore)) return false;  // no rewarded adverts there
  if (!sdk::NetworkConnected()) return false;
  if (IsQelo()) return true;
  return GoogleRewardedAvailable();
}

bool AdsShowRewarded(const std::string& intent, const Json& arg) {
  // A second request would take over the intent of the advert still playing.
  if (AdvertOnScreen()) {
    engine::LogLine("ads: an advert is already on screen; the \"" + intent +
                    "\" request is refused");
    return false;
  }
  Config* c = GetConfig();
  if (!c) {
    engine::LogLine("ads: no configuration yet; the \"" + intent + "\" advert is not asked for");
    return false;
  }
  // Stays stored even if no advert follows; what a result acts on is S().reward, which is set only
  // further down.
  c->adIntent = intent;
  c->adArg = arg;
  if (IsQelo()) {
    // Set before the portal call, so a result reported from inside it finds the reward pending.
    S().reward = Request{true, intent, arg};
    QeloRewardedBreak(intent);
    return true;
  }
  if (!AdsHasRewardedVideo()) {
    Log("No Ad Available");
    return false;
  }
  MusicSilence();
  // Availability means either kind is loaded, so the rewarded interstitial is the fallback when no
  // video is ready.
  const bool shown =
      sdk::RewardedVideoLoaded() ? sdk::ShowRewardedVideo() : sdk::ShowRewardedInterstitial();
  if (shown) {
    S().reward = Request{true, intent, arg};
    return true;
  }
  // No advert started, so no later event would undo the silence.
  MusicRestore();
  return false;
}

void AdsRewardEarned() {
  if (!S().reward.active) {
    engine::LogLine("ads: a reward came with no rewarded advert asked for; nothing is granted");
    return;
  }
  // Taken out before granting, so one advert pays once: a repeated event is only logged, and the
  // dismissal that follows does not report the reward as lost.
  const Request r = Take(S().reward);
  AdsRewardFinished(r.intent, r.arg);
}

void AdsRewardFinished(const std::string& intent, const Json& arg) {
  StatTotalChange("adPlays", 1, true);
  // A rewarded advert also puts off the next break.
  AdsSetShowTime();
  Log("REWARDED FINISHED: " + AdsIntentText(intent));
  AdsGrant(intent, arg);
  // Runs after the grant, so a game paused for the advert resumes with the reward already in
  // place.
  AdProcessed();
  if (Config* c = GetConfig()) {
    c->adIntent = "none";
    c->adArg = -1;
  }
}

void AdsSetRewardLostHook(void (*hook)()) { gRewardLost = hook; }

void AdProcessed() {
  MusicRestore();
  Config* c = GetConfig();
  if (!c) return;
  c->showingAd = false;
  if (c->resumeAfterAd) {
    // Dropped before resuming, so a later call does not unpause a game that was paused for another
    // reason.
    c->resumeAfterAd = false;
    GameUnpause(true);
  }
}

void ItemPriceUpdate() {
  Config* c = GetConfig();
  // The developer build keeps advert prices, to test the advert path.
  if (!c || c->adsEnabled || engine::Options().dev) return;
  auto price = [](Json& item) {
    if (!item.is_object()) return;
    const Json* p = engine::JsonFind(item, "itemPrice");
    // The exact match makes repeated runs harmless: 1 becomes 35, while 20 or an already changed
    // 35 stays.
    if (p && p->is_number() && p->get<double>() == kAdItemPrice) item["itemPrice"] = kNoAdsItemPrice;
  };
  // The array and the keyed object hold separate entries, so both are updated; a container of
  // another shape is skipped.
  if (c->items.is_array())
    for (Json& item : c->items) price(item);
  if (c->itemStruct.is_object())
    for (auto it = c->itemStruct.begin(); it != c->itemStruct.end(); ++it) price(it.value());
}

bool AdsShouldShowBanner() { return false; }
void AdsShowBanner() {}
bool AdsHideBanner() {
  Config* c = GetConfig();
  if (!c) return false;
  const bool was = c->bannerVisible;
  c->bannerVisible = false;
  return was;
}
bool AdsHaveMemory() { return true; }
bool GooglePlayServices_IsWorking() { return false; }

void AdsAsyncEvent(const std::string& type, const Json& arg, const std::string& name) {
  Log("SOCIAL: " + type);
  AdsState& s = S();
  if (type == sdk::kInitialised) {
    s.consent = "updating";
    sdk::ConsentRequestInfoUpdate(kConsentMode);
  } else if (type == sdk::kConsentInfoUpdated) {
    // Only a required status opens the form; other values, a missing one included, lead to the
    // delayed load.
    if (engine::JsonNumber(arg, "status", -1) == sdk::kConsentRequired) {
      s.consent = "loading form";
      sdk::ConsentFormLoad();
    } else {
      s.consent = "done";
      ArmReload();
    }
  } else if (type == sdk::kConsentInfoUpdateFailed || type == sdk::kConsentFormFailedToLoad) {
    s.consent = "failed";
    // Must precede the load request, so that the setting is in place when adverts are asked for.
    NonPersonalised();
    AdsReload();
  } else if (type == sdk::kConsentFormLoaded) {
    s.consent = "showing form";
    sdk::ConsentFormShow();
  } else if (type == sdk::kConsentFormDismissed) {
    s.consent = "done";
    ArmReload();
  } else if (type == sdk::kConsentFormFailedToShow) {
    s.consent = "failed";
    NonPersonalised();
    ArmReload();
  } else if (type == sdk::kSignInResult) {
    // The store platform's sign-in needs nothing from the adverts.
  } else if (type == sdk::kInterstitialDismissed) {
    OnBreakEnded(true, type);
  } else if (type == sdk::kInterstitialFailedToShow) {
    LogFailure("failed to show", name, arg);
    OnBreakEnded(false, type);
  } else if (type == sdk::kRewardedDismissed || type == sdk::kRewardedInterstitialDismissed) {
    // Dismissed without the reward: nothing is granted.
    const bool pending = s.reward.active;
    // An earned reward has already emptied the slot, so pending is then false and the hook stays
    // silent. Clearing before the hook runs keeps a Request made by the hook from being wiped.
    s.reward = Request{};
    MusicRestore();
    AdsReload();
    if (pending) RewardLost();
  } else if (type == sdk::kRewardedFullyShown) {
    MusicSilence();
  } else if (type == sdk::kRewardEarned) {
    AdsRewardEarned();
  } else if (type == sdk::kRewardedFailedToShow ||
             type == sdk::kRewardedInterstitialFailedToShow) {
    // Nothing was watched: no reward, and the sound muted for the advert comes back.
    LogFailure("failed to show", name, arg);
    const bool pending = s.reward.active;
    s.reward = Request{};
    // Does more than restore sound: it also clears showingAd and resumes a game paused for the
    // advert.
    AdProcessed();
    AdsReload();
    if (pending) RewardLost();
  } else if (EndsWith(type, "failed to load")) {
    // Only logged, as asking again at once could loop while loads keep failing. The exact matches
    // must stay above these ending tests, or an event with the same ending would miss its own
    // branch.
    LogFailure("failed to load", name, arg);
  } else if (EndsWith(type, "loaded")) {
    // Nothing to do until an advert is asked for.
  } else {
    Log("Unknown social event: " + type);
  }
}

void AdsDumpFields(Json& out) {
  Json ads = Json::object();
  const Config* c = GetConfig();
  ads["enabled"] = AdsAreEnabled();
  // An empty intent is written as null, as is a missing Config.
  ads["intent"] = c && !c->adIntent.empty() ? Json(c->adIntent) : Json();
  ads["arg"] = c ? c->adArg : Json();
  ads["showingAd"] = c && c->showingAd;
  ads["resumeAfterAd"] = c && c->resumeAfterAd;
  ads["bannerVisible"] = c && c->bannerVisible;
  ads["lastAdTime"] = Cfg("cfgLastAdTime");
  ads["adPlays"] = StatTotal("adPlays").value_or(0);
  ads["pendingReward"] = RequestJson(S().reward);
  ads["pendingBreak"] = RequestJson(S().brk);
  ads["consent"] = S().consent;
  const sdk::LoadCounts loads = sdk::LoadRequests();
  ads["sdk"] = {{"mode", ModeName(sdk::TestMode())},
                {"busy", sdk::Busy()},
                {"card", sdk::CardVisible()},
                {"network", sdk::NetworkConnected()},
                {"nonPersonalised", sdk::NonPersonalised()},
                {"consentUpdateMode", sdk::ConsentUpdateMode()},
                {"loads",
                 {{"interstitial", loads.interstitial},
                  {"rewardedVideo", loads.rewardedVideo},
                  {"rewardedInterstitial", loads.rewardedInterstitial}}}};
  out["ads"] = std::move(ads);
}
