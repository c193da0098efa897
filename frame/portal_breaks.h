#pragma once
// Advert breaks asked of the web portal's SDK (the portal build only). The portal answers
// through its callbacks: a commercial break with its start and completion, a rewarded break with
// its start and its completion or failure.
#include <string>

// A commercial (interstitial) break.
void QeloCommercialBreak();
// A rewarded break; the intent goes with it as its argument.
void QeloRewardedBreak(const std::string& intent);
