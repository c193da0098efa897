#include "engine/services/ads_sdk.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"

namespace engine::ads {
namespace {
enum class Phase { kIdle, kCard, kFailing };

struct State {
  Mode mode = Mode::kNormal;
  Phase phase = Phase::kIdle;
  bool rewarded = false;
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

void Report(const char* type, const char* name) {
  AsyncEvent ev;
  ev.kind = AsyncKind::Advert;
  ev.type = type;
  ev.map["type"] = type;
  ev.map["name"] = name;
  Async().Push(std::move(ev));
}

void ReportFailure(const char* type, const char* name) {
  constexpr int kError = 1;
  constexpr const char* kMessage = "The advert could not be shown.";
  AsyncEvent ev;
  ev.kind = AsyncKind::Advert;
  ev.type = type;
  ev.map["type"] = type;
  ev.map["name"] = name;
  ev.map["error"] = kError;
  ev.map["errorMessage"] = kMessage;
  ev.map["arg"] = {{"error", kError}, {"errorMessage", kMessage}};
  Async().Push(std::move(ev));
}

bool Show(bool rewarded) {
  State& s = S();
  const char* name = rewarded ? kRewardedName : kInterstitialName;
  if (s.mode == Mode::kNoAdvert) {
    LogLine(std::string("ads: no ") + name + " loaded; nothing to show");
    return false;
  }
  if (s.phase != Phase::kIdle) {
    LogLine(std::string("ads: an advert is already on screen; the ") + name +
            " request is refused");
    return false;
  }
  s.rewarded = rewarded;
  s.outcome = s.mode;
  s.since = Now();
  s.phase = s.mode == Mode::kShowFails ? Phase::kFailing : Phase::kCard;
  return true;
}
}  // namespace

void SetTestMode(Mode mode) { S().mode = mode; }
Mode TestMode() { return S().mode; }

bool InterstitialLoaded() { return S().mode != Mode::kNoAdvert; }
bool RewardedVideoLoaded() { return S().mode != Mode::kNoAdvert; }

bool ShowInterstitial() { return Show(false); }
bool ShowRewardedVideo() { return Show(true); }

bool Busy() { return S().phase != Phase::kIdle; }

bool CardVisible() { return S().phase == Phase::kCard && Elapsed() < kShowSteps; }

void Step() {
  State& s = S();
  if (s.phase == Phase::kFailing) {
    // Like the platform, the failure answers later, never inside the request.
    if (Elapsed() < 1) return;
    s.phase = Phase::kIdle;
    ReportFailure(s.rewarded ? kRewardedFailedToShow : kInterstitialFailedToShow,
                  s.rewarded ? kRewardedName : kInterstitialName);
    return;
  }
  if (s.phase != Phase::kCard || Elapsed() < kShowSteps) return;
  s.phase = Phase::kIdle;
  if (!s.rewarded) {
    Report(kInterstitialDismissed, kInterstitialName);
    return;
  }
  if (s.outcome != Mode::kSkipped) {
    Report(kRewardedFullyShown, kRewardedName);
    Report(kRewardEarned, kRewardedName);
  }
  Report(kRewardedDismissed, kRewardedName);
}

void DrawGui() {
  if (!CardVisible()) return;
  using namespace engine::gfx;
  const ViewState& v = View();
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
