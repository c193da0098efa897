#pragma once
// What the interface does when a change notice arrives: the HUD's counters and gates, the
// upgrade cards' prices, the wardrobe sheet, the unlock banner, the sound button. Registered at
// start by the game's install, in this order.
#include "frame/stats.h"

// The coin and stock counters, the stock flag and the HUD's rare gates, from the stats.
void HudCountersUpdate();

void HudHearNotice(const Notice& notice);
void UpgradeCardsHearNotice(const Notice& notice);
void ItemSheetHearNotice(const Notice& notice);
void UnlockBannerHearNotice(const Notice& notice);
void SoundButtonHearNotice(const Notice& notice);
