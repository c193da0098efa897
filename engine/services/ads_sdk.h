#pragma once
// Local stand-in for the mobile advertising SDK, answering as one whose adverts are loaded. A
// shown advert is a plain full-screen card with the word "advert" for two seconds (120 steps of
// the game clock, so fast-forwarded headless runs see the same timing), after which the results
// go into the engine's async queue as Advert events, delivered between frames. Each event's map
// holds "type" (below) and "name" (the advert: "interstitial", "rewarded video" or "rewarded
// interstitial"); failures add "error" and "errorMessage", the consent update adds "status";
// these are repeated in "arg" for handlers that read only type, arg and name.
//
// Start-up and consent: Initialise() reports kInitialised; the consent calls answer with one
// event each, as the consent test setting says. Load requests answer "... loaded", or "... failed
// to load" for what the test mode has not loaded; they are counted for tests.
//
// Step() and DrawGui() belong in the frame loop, once a frame each. A second Step() in the same
// frame is harmless: it only compares clock steps.
#include <cstdint>

namespace engine::ads {

// Event types: showing.
inline constexpr const char* kInterstitialDismissed = "interstitial dismissed";
inline constexpr const char* kInterstitialFailedToShow = "interstitial failed to show";
inline constexpr const char* kRewardedFullyShown = "rewarded video fully shown";
inline constexpr const char* kRewardEarned = "reward earned";
inline constexpr const char* kRewardedDismissed = "rewarded video dismissed";
inline constexpr const char* kRewardedFailedToShow = "rewarded video failed to show";
inline constexpr const char* kRewardedInterstitialDismissed = "rewarded interstitial dismissed";
inline constexpr const char* kRewardedInterstitialFailedToShow =
    "rewarded interstitial failed to show";
// Loading.
inline constexpr const char* kInterstitialLoaded = "interstitial loaded";
inline constexpr const char* kInterstitialFailedToLoad = "interstitial failed to load";
inline constexpr const char* kRewardedLoaded = "rewarded video loaded";
inline constexpr const char* kRewardedFailedToLoad = "rewarded video failed to load";
inline constexpr const char* kRewardedInterstitialLoaded = "rewarded interstitial loaded";
inline constexpr const char* kRewardedInterstitialFailedToLoad =
    "rewarded interstitial failed to load";
// Start-up and consent.
inline constexpr const char* kInitialised = "ads initialised";
inline constexpr const char* kConsentInfoUpdated = "consent info updated";
inline constexpr const char* kConsentInfoUpdateFailed = "consent info update failed";
inline constexpr const char* kConsentFormLoaded = "consent form loaded";
inline constexpr const char* kConsentFormFailedToLoad = "consent form failed to load";
inline constexpr const char* kConsentFormDismissed = "consent form dismissed";  // shown, closed
inline constexpr const char* kConsentFormFailedToShow = "consent form failed to show";
// The store platform's sign-in answer travels on the same stream.
inline constexpr const char* kSignInResult = "sign-in result";

// Advert names carried in "name".
inline constexpr const char* kInterstitialName = "interstitial";
inline constexpr const char* kRewardedName = "rewarded video";
inline constexpr const char* kRewardedInterstitialName = "rewarded interstitial";

// Consent statuses in "status" of kConsentInfoUpdated.
inline constexpr int kConsentNotRequired = 1;
inline constexpr int kConsentRequired = 2;  // a consent form must be shown

inline constexpr int kShowSteps = 120;  // two seconds at 60 steps a second

enum class Mode {
  kNormal,     // adverts loaded; a shown one plays to the end
  kNoAdvert,   // nothing loaded: show requests are refused
  kShowFails,  // loaded, but showing fails on the next step; no card
  kSkipped,    // the card shows, then the advert is dismissed without a reward
  kNoVideo,    // as kNormal, but no rewarded video is loaded (the rewarded interstitial is)
};

enum class Consent {
  kNotRequired,      // the update answers status 1
  kRequired,         // status 2; the form loads, shows and is closed
  kUpdateFails,      // the information update fails
  kFormFailsToLoad,  // status 2; the form does not load
  kFormFailsToShow,  // status 2; the form loads but does not show
};

// Test switches; the stand-in starts in kNormal, kNotRequired and with a network.
void SetTestMode(Mode mode);
Mode TestMode();
void SetTestConsent(Consent consent);
void SetTestNetwork(bool connected);

// The device reports a network connection (a non-blocking test).
bool NetworkConnected();

bool InterstitialLoaded();
bool RewardedVideoLoaded();
bool RewardedInterstitialLoaded();

// False (with a log line, and no event) when nothing is loaded or an advert is already on
// screen or about to report; the running advert is left alone.
bool ShowInterstitial();
bool ShowRewardedVideo();
bool ShowRewardedInterstitial();

// An advert is playing or its result is still to come.
bool Busy();
// The card is on screen this step.
bool CardVisible();

// Start-up and consent; each answers with one event.
void Initialise();
void ConsentRequestInfoUpdate(int mode);
void ConsentFormLoad();
void ConsentFormShow();
// Adverts are asked for without personalisation from now on.
void SetNonPersonalised(bool on);
bool NonPersonalised();
// The mode of the last consent update request; -1 before any.
int ConsentUpdateMode();

// Load requests; each goes out even when that advert is already loaded.
void LoadInterstitial();
void LoadRewardedVideo();
void LoadRewardedInterstitial();
struct LoadCounts {
  int interstitial = 0, rewardedVideo = 0, rewardedInterstitial = 0;
};
LoadCounts LoadRequests();

// Ends the card once its time is up and queues the results.
void Step();
// Draws the card over everything else in the GUI layer.
void DrawGui();

// Back to the start settings with nothing showing (tests).
void Reset();

}  // namespace engine::ads
