/*
 * Runs a single advert slot as a small state machine and turns its course into async events. A
 * show request fills the slot with the kind, the current mode and the clock step; Step() later
 * empties it and pushes the results, so a request itself never reports. Without calls to Step()
 * the slot stays taken and further show requests are refused. Load and consent calls bypass the
 * slot and push their answer at once. Everything shares one State, reached through S().
 */
#include "engine/services/ads_sdk.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"

namespace engine::ads {
namespace {
enum class Phase { kIdle, kCard, kFailing };
enum class Kind { kInterstitial, kRewardedVideo, kRewardedInterstitial };

struct State {
  Mode mode = Mode::kNormal;
  Consent consent = Consent::kNotRequired;
  bool network = true;
  bool nonPersonalised = false;
  int consentMode = -1;
  LoadCounts loads;
  Phase phase = Phase::kIdle;
  Kind kind = Kind::kInterstitial;
  // Pinned at the request, so a mode switched while the card is up changes later requests but not
  // the result of this one.
  Mode outcome = Mode::kNormal;  // the mode when the advert was asked for
  std::int64_t since = 0;        // game clock step of the request
};
State& S() {
  static State s;
  return s;
}

std::int64_t Now() { return GameClock().Steps(); }

// Steps since the request; a clock started afresh (a new fixed clock) counts from its start.
std::int64_t Elapsed() {
  State& s = S();
  if (Now() < s.since) s.since = Now();
  return Now() - s.since;
}

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::kInterstitial: return kInterstitialName;
    case Kind::kRewardedVideo: return kRewardedName;
    case Kind::kRewardedInterstitial: return kRewardedInterstitialName;
  }
  // Reached only by a value outside the enum; without it such a value would run off the end of the
  // function.
  return kInterstitialName;
}

// Depends on the mode alone, so kShowFails and kSkipped count as loaded and fail or skip only
// after the request. kNoVideo blocks just the rewarded video.
bool Loaded(Kind kind) {
  const Mode mode = S().mode;
  if (mode == Mode::kNoAdvert) return false;
  return kind != Kind::kRewardedVideo || mode != Mode::kNoVideo;
}

// A null name leaves the "name" key out of the map, as the start-up and consent events do.
AsyncEvent Event(const char* type, const char* name) {
  AsyncEvent ev;
  ev.kind = AsyncKind::Advert;
  ev.type = type;
  ev.map["type"] = type;
  if (name) ev.map["name"] = name;
  return ev;
}

void Report(const char* type, const char* name) { Async().Push(Event(type, name)); }

void ReportFailure(const char* type, const char* name, const char* message) {
  constexpr int kError = 1;
  AsyncEvent ev = Event(type, name);
  ev.map["error"] = kError;
  ev.map["errorMessage"] = message;
  // The JSON library makes an object of this list because its entries are pairs that begin with a
  // string.
  ev.map["arg"] = {{"error", kError}, {"errorMessage", message}};
  Async().Push(std::move(ev));
}

// Loading is checked before the slot, so an advert that is not loaded is refused with that log
// line even while another one plays. Both refusals return before the state is touched.
bool Show(Kind kind) {
  State& s = S();
  const char* name = NameOf(kind);
  if (!Loaded(kind)) {
    LogLine(std::string("ads: no ") + name + " loaded; nothing to show");
    return false;
  }
  if (s.phase != Phase::kIdle) {
    LogLine(std::string("ads: an advert is already on screen; the ") + name +
            " request is refused");
    return false;
  }
  s.kind = kind;
  s.outcome = s.mode;
  s.since = Now();
  s.phase = s.mode == Mode::kShowFails ? Phase::kFailing : Phase::kCard;
  return true;
}

void Load(Kind kind, int& count, const char* loaded, const char* failed) {
  // Counted before the outcome is known, so failed loads are included.
  ++count;
  if (Loaded(kind)) Report(loaded, NameOf(kind));
  else ReportFailure(failed, NameOf(kind), "No fill.");
}
}  // namespace

void SetTestMode(Mode mode) { S().mode = mode; }
Mode TestMode() { return S().mode; }
void SetTestConsent(Consent consent) { S().consent = consent; }
void SetTestNetwork(bool connected) { S().network = connected; }

bool NetworkConnected() { return S().network; }

bool InterstitialLoaded() { return Loaded(Kind::kInterstitial); }
bool RewardedVideoLoaded() { return Loaded(Kind::kRewardedVideo); }
bool RewardedInterstitialLoaded() { return Loaded(Kind::kRewardedInterstitial); }

bool ShowInterstitial() { return Show(Kind::kInterstitial); }
bool ShowRewardedVideo() { return Show(Kind::kRewardedVideo); }
bool ShowRewardedInterstitial() { return Show(Kind::kRewardedInterstitial); }

bool Busy() { return S().phase != Phase::kIdle; }

// For a request at step 1000 this holds from step 1000 to 1119. At 1120 the card is gone, yet
// Busy() stays true until Step() has queued the results.
bool CardVisible() { return S().phase == Phase::kCard && Elapsed() < kShowSteps; }

void Initialise() { Report(kInitialised, nullptr); }

void ConsentRequestInfoUpdate(int mode) {
  State& s = S();
  // Stored ahead of the failure branch, so ConsentUpdateMode() also shows the mode of an update
  // that failed.
  s.consentMode = mode;
  if (s.consent == Consent::kUpdateFails) {
    ReportFailure(kConsentInfoUpdateFailed, nullptr, "Consent information is unavailable.");
    return;
  }
  AsyncEvent ev = Event(kConsentInfoUpdated, nullptr);
  // Both form failures answer "required" here, which lets a caller go on to the form call that
  // then fails.
  const int status = s.consent == Consent::kNotRequired ? kConsentNotRequired : kConsentRequired;
  ev.map["status"] = status;
  ev.map["arg"] = {{"status", status}};
  Async().Push(std::move(ev));
}

void ConsentFormLoad() {
  if (S().consent == Consent::kFormFailsToLoad)
    ReportFailure(kConsentFormFailedToLoad, nullptr, "The consent form could not be loaded.");
  else
    Report(kConsentFormLoaded, nullptr);
}

void ConsentFormShow() {
  if (S().consent == Consent::kFormFailsToShow)
    ReportFailure(kConsentFormFailedToShow, nullptr, "The consent form could not be shown.");
  else
    Report(kConsentFormDismissed, nullptr);
}

void SetNonPersonalised(bool on) { S().nonPersonalised = on; }
bool NonPersonalised() { return S().nonPersonalised; }
int ConsentUpdateMode() { return S().consentMode; }

void LoadInterstitial() {
  Load(Kind::kInterstitial, S().loads.interstitial, kInterstitialLoaded,
       kInterstitialFailedToLoad);
}
void LoadRewardedVideo() {
  Load(Kind::kRewardedVideo, S().loads.rewardedVideo, kRewardedLoaded, kRewardedFailedToLoad);
}
void LoadRewardedInterstitial() {
  Load(Kind::kRewardedInterstitial, S().loads.rewardedInterstitial, kRewardedInterstitialLoaded,
       kRewardedInterstitialFailedToLoad);
}
LoadCounts LoadRequests() { return S().loads; }

void Step() {
  State& s = S();
  const char* name = NameOf(s.kind);
  if (s.phase == Phase::kFailing) {
    // Like the platform, the failure answers later, never inside the request.
    if (Elapsed() < 1) return;
    // The kind and outcome outlive the phase, so they can still be read after the slot is freed.
    s.phase = Phase::kIdle;
    const char* type = s.kind == Kind::kInterstitial    ? kInterstitialFailedToShow
                       : s.kind == Kind::kRewardedVideo ? kRewardedFailedToShow
                                                        : kRewardedInterstitialFailedToShow;
    ReportFailure(type, name, "The advert could not be shown.");
    return;
  }
  if (s.phase != Phase::kCard || Elapsed() < kShowSteps) return;
  s.phase = Phase::kIdle;
  if (s.kind == Kind::kInterstitial) {
    Report(kInterstitialDismissed, name);
    return;
  }
  // The order of events is fixed: fully shown (rewarded video only), reward earned, dismissed. A
  // skipped advert sends the dismissal alone.
  const bool video = s.kind == Kind::kRewardedVideo;
  if (s.outcome != Mode::kSkipped) {
    if (video) Report(kRewardedFullyShown, name);
    Report(kRewardEarned, name);
  }
  Report(video ? kRewardedDismissed : kRewardedInterstitialDismissed, name);
}

void DrawGui() {
  if (!CardVisible()) return;
  using namespace engine::gfx;
  const ViewState& v = View();
  // Colour and alpha are read before the card changes them, so that later drawing gets them back.
  const Color color = GetColor();
  const double alpha = GetAlpha();
  SetBlend(Blend::Normal);
  SetAlpha(1);
  SetColor(MakeColor(24, 24, 28));
  DrawRect(0, 0, v.guiW, v.guiH, false);
  SetColor(kWhite);
  SetTextOutline(0, kBlack);
  SetHAlign(HAlign::Center);
  SetVAlign(VAlign::Middle);
  DrawTextExt(v.guiW / 2, v.guiH / 2, "advert", -1, -1, 3, 3, 0);
  SetHAlign(HAlign::Left);
  SetVAlign(VAlign::Top);
  SetColor(color);
  SetAlpha(alpha);
}

void Reset() { S() = State{}; }

}  // namespace engine::ads
