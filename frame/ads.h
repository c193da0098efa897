#pragma once
// Advert logic and intents. Before an advert the game stores what it was about to do
// (Config.adIntent) and its argument (Config.adArg) and carries it out when the advert ends, or
// at once when no advert can be shown. Interstitials are breaks at natural pauses, at most one
// every 3 minutes and only once a game has run 2 minutes; rewarded adverts are watched by choice
// for coins, a boost, a zone or an outfit item. Adverts come from the advertising SDK
// (engine/services/ads_sdk.h), or in the portal build from the portal's breaks.
//
// Every advert that is shown keeps its own intent and argument until its result comes, so a
// later request (or a change of Config.adIntent) never takes over a pending reward or break.
// Config.adIntent and adArg still name the latest request, as the rest of the game reads them.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// Adverts on, and the SDK started; its start-up events run the consent flow and then the
// first load requests.
void AdsInit();
// Test hook: whether the advertising SDK has adverts loaded.
void AdsSetRewardedReady(bool ready);
bool AdsAreEnabled();
// Adverts off for the rest of the run; advert-unlocked items get a coin price.
void AdsDisable();

// Interstitials.
// Minutes from "cfgLastAdTime" to now.
double AdsMinutesSinceAd();
// "cfgLastAdTime" becomes now (saved with the next data-file write).
void AdsSetShowTime();
// A network, adverts enabled, and (outside the portal build) 3 minutes since the last advert and
// 2 minutes of the current game.
bool AdsShouldShow();
// An interstitial can be asked for.
bool AdsAvailable();
bool GoogleAdsAvailable();
// Stores the intent and shows a break when one may be shown (true); otherwise carries the intent
// out at once (false). The break counts ("adPlays", "cfgLastAdTime") once it has been shown; its
// intent is carried out when it is dismissed or fails. While another advert is on screen the
// intent is carried out at once and the stored one is left to that advert.
bool AdsShow(const std::string& intent = "none", const Json& arg = nullptr);
// Asks for the break; false when none was asked for (new adverts are then requested).
bool AdsShowAvailablePopup();
// Carries out the pending break's intent (or, with no break pending, the stored intent), then
// audio back, new adverts requested and the stored intent cleared.
void AdsIntentProcess();
// Asks the SDK for an interstitial, a rewarded video and a rewarded interstitial.
void AdsReload();

// Rewarded adverts.
// False in the desktop store build and without a network; otherwise whether a rewarded advert
// is loaded.
bool AdsHasRewardedVideo();
bool GoogleRewardedAvailable();
// Stores the intent and its argument and shows a rewarded advert; the reward is granted when the
// SDK reports it earned. An instance argument (the zone of "zone") goes as its id, never as a
// pointer: the instance may be gone when the advert ends. Without an advert only "No Ad
// Available" is logged. While an advert is on screen the request is refused and the stored
// intent kept. True when the advert was asked for.
bool AdsShowRewarded(const std::string& intent, const Json& arg = nullptr);
// The reward of the rewarded advert on screen, as the SDK (or the portal) reports it earned: its
// own intent and argument, whatever was stored since. Nothing (logged) when none is pending.
void AdsRewardEarned();
// Counts the advert, grants the reward of a rewarded intent, then clears the stored intent
// ("none", argument -1).
void AdsRewardFinished(const std::string& intent, const Json& arg);
// After a rewarded advert: audio back, the game resumed if it was paused for it.
void AdProcessed();
// Told when the rewarded advert on screen ends without its reward (it failed to show or was
// skipped): set from above, none by default.
void AdsSetRewardLostHook(void (*hook)());

// The reward of a rewarded intent ("coins", "boost", "zone", "item"; "none", "revive" and
// "takeAll" grant nothing, anything else is logged). Defined in game/ads_rewards.cpp.
void AdsGrant(const std::string& intent, const Json& arg);
// A break's intent ("resume", "endless", "restart", "upgrade"); anything else does nothing.
// Defined in game/ads_rewards.cpp.
void AdsCarryOut(const std::string& intent);
// The intent as the log names it: "undefined" when empty.
std::string AdsIntentText(const std::string& intent);

// While adverts are off, items unlocked by an advert (price 1) cost 35 coins instead.
void ItemPriceUpdate();

// Banners: none is ever shown.
bool AdsShouldShowBanner();
void AdsShowBanner();
// Clears the banner flag; whether it was set.
bool AdsHideBanner();
bool AdsHaveMemory();
bool GooglePlayServices_IsWorking();

// An event of the advertising SDK: its type, argument and name.
void AdsAsyncEvent(const std::string& type, const Json& arg, const std::string& name);

// The advert state for the state dump: the stored intent, the pending requests, the consent step
// and the SDK stand-in's state, under "ads".
void AdsDumpFields(Json& out);
