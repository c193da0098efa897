#pragma once
// Local stand-in for the web games portal's SDK. Off the portal the SDK is absent: the callback
// query answers false and the calls only count (tests read the counts). A test can mark it
// present to see the portal's answers.
#include <string>
#include <vector>

namespace engine::portal {

struct Calls {
  std::vector<std::string> gameplay;  // "gameStart", "gameOver" in order
  std::vector<std::string> events;    // custom events, "category what action"
  int commercialBreaks = 0;
  std::vector<std::string> rewardedBreaks;  // their arguments
  std::string callbackName;                 // as registered
};

void SetPresent(bool present);
bool Present();
// Registers the game's event callback under the name.
void RegisterCallback(const std::string& name);
// The SDK's check before a callback runs; false when the SDK is absent or nothing is registered.
bool Query(const std::string& name, int what);
void Gameplay(const std::string& what);
void CustomEvent(const std::string& category, const std::string& what, const std::string& action);
void CommercialBreak();
void RewardedBreak(const std::string& arg);
const Calls& Recorded();
void Reset();

}  // namespace engine::portal
