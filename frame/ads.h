#pragma once
// Advert logic and intents. Before an advert the game stores what it was about to do
// (Config.adIntent) and its argument (Config.adArg) and carries it out when the advertising SDK
// reports the end. Rewarded adverts come from the SDK (engine/services/ads_sdk.h); interstitials
// are not shown yet.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void AdsInit();
// Test hook: whether the advertising SDK has adverts loaded.
void AdsSetRewardedReady(bool ready);
bool AdsAreEnabled();
// False in the desktop store build; otherwise whether the SDK has a rewarded video loaded.
bool AdsHasRewardedVideo();
void AdsShow(const std::string& intent, const Json& arg = nullptr);
// Stores the intent and its argument and asks the SDK for a rewarded video; the reward is
// granted when the SDK reports it earned. An instance argument (the zone of "zone") goes as its
// id, never as a pointer: the instance may be gone when the advert ends. Without an advert only
// "No Ad Available" is logged. While an advert is on screen the request is refused and the
// pending intent kept. True when the advert was asked for.
bool AdsShowRewarded(const std::string& intent, const Json& arg = nullptr);
// Grants the reward of a rewarded intent, then clears the intent ("none", argument -1).
void AdsRewardFinished(const std::string& intent, const Json& arg);
// After a rewarded advert: audio back, the game resumed if it was paused for it.
void AdProcessed();
void AdsIntentProcess();
bool AdsHideBanner();
void AdsReload();
void ItemPriceUpdate();
// An event of the advertising SDK: its type, argument and name.
void AdsAsyncEvent(const std::string& type, const Json& arg, const std::string& name);
