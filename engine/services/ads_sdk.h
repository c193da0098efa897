#pragma once
// Local stand-in for the mobile advertising SDK, answering as one whose adverts are loaded. A
// shown advert is a plain full-screen card with the word "advert" for two seconds (120 steps of
// the game clock, so fast-forwarded headless runs see the same timing), after which the results
// go into the engine's async queue as Advert events, delivered between frames. Each event's map
// holds "type" (below) and "name" (the advert: "interstitial" or "rewarded video"); failures add
// "error" and "errorMessage", repeated in "arg" for handlers that read only type, arg and name.
//
// Step() and DrawGui() belong in the frame loop, once a frame each. A second Step() in the same
// frame is harmless: it only compares clock steps.
#include <cstdint>

namespace engine::ads {

// Event types.
inline constexpr const char* kInterstitialDismissed = "interstitial dismissed";
inline constexpr const char* kInterstitialFailedToShow = "interstitial failed to show";
inline constexpr const char* kRewardedFullyShown = "rewarded video fully shown";
inline constexpr const char* kRewardEarned = "reward earned";
inline constexpr const char* kRewardedDismissed = "rewarded video dismissed";
inline constexpr const char* kRewardedFailedToShow = "rewarded video failed to show";

// Advert names carried in "name".
inline constexpr const char* kInterstitialName = "interstitial";
inline constexpr const char* kRewardedName = "rewarded video";

inline constexpr int kShowSteps = 120;  // two seconds at 60 steps a second

enum class Mode {
  kNormal,     // adverts loaded; a shown one plays to the end
  kNoAdvert,   // nothing loaded: show requests are refused
  kShowFails,  // loaded, but showing fails on the next step; no card
  kSkipped,    // the card shows, then the advert is dismissed without a reward
};

// Test switch; the stand-in starts in kNormal.
void SetTestMode(Mode mode);
Mode TestMode();

bool InterstitialLoaded();
bool RewardedVideoLoaded();

// False (with a log line, and no event) when nothing is loaded or an advert is already on
// screen or about to report; the running advert is left alone.
bool ShowInterstitial();
bool ShowRewardedVideo();

// An advert is playing or its result is still to come.
bool Busy();
// The card is on screen this step.
bool CardVisible();

// Ends the card once its time is up and queues the results.
void Step();
// Draws the card over everything else in the GUI layer.
void DrawGui();

// Back to kNormal with nothing showing (tests).
void Reset();

}  // namespace engine::ads
