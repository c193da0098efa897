#pragma once
// Advert logic and intents. Until it exists no advert is ever available.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void AdsInit();
// Whether the advertising SDK has a rewarded advert loaded (its stand-in: told by tests).
void AdsSetRewardedReady(bool ready);
bool AdsAreEnabled();
bool AdsHasRewardedVideo();
void AdsShow(const std::string& intent, const Json& arg = nullptr);
bool AdsHideBanner();
void AdsReload();
void ItemPriceUpdate();
// An event of the advertising SDK: its type, argument and name.
void AdsAsyncEvent(const std::string& type, const Json& arg, const std::string& name);
