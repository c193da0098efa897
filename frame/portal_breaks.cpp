/*
 * Forwards both kinds of break request straight to the portal SDK.
 */
#include "frame/portal_breaks.h"

#include "engine/services/portal_sdk.h"

void QeloCommercialBreak() { engine::portal::CommercialBreak(); }
void QeloRewardedBreak(const std::string& intent) { engine::portal::RewardedBreak(intent); }
