/*
 * Records the game's portal calls in one Calls value, whether or not the portal is marked present.
 */
#include "engine/services/portal_sdk.h"

namespace engine::portal {
namespace {
bool g_present = false;
Calls g_calls;
}  // namespace

void SetPresent(bool present) { g_present = present; }
bool Present() { return g_present; }
void RegisterCallback(const std::string& name) { g_calls.callbackName = name; }
// The empty check matters because an empty query would otherwise match a callback name that was
// never registered. The second argument plays no part in the answer.
bool Query(const std::string& name, int) {
  return g_present && !g_calls.callbackName.empty() && name == g_calls.callbackName;
}
void Gameplay(const std::string& what) { g_calls.gameplay.push_back(what); }
void CustomEvent(const std::string& category, const std::string& what, const std::string& action) {
  g_calls.events.push_back(category + " " + what + " " + action);
}
void CommercialBreak() { ++g_calls.commercialBreaks; }
void RewardedBreak(const std::string& arg) { g_calls.rewardedBreaks.push_back(arg); }
const Calls& Recorded() { return g_calls; }
void Reset() {
  g_present = false;
  g_calls = Calls{};
}

}  // namespace engine::portal
