#pragma once
// Local stand-in for the analytics service client: the game configures a build text,
// initialises it with a game key and a secret key, and sends error events. Events are kept in
// memory and appended to analytics.log in the data folder. The keys are never logged or stored.
#include <string>
#include <vector>

namespace engine::analytics {

struct ErrorEvent {
  int severity = 0;
  std::string text;
};

void ConfigureBuild(const std::string& build);
// False (and nothing is sent later) when either key is empty.
bool Initialize(const std::string& gameKey, const std::string& secretKey);
bool IsInitialized();
const std::string& Build();
void AddErrorEvent(int severity, const std::string& text);
const std::vector<ErrorEvent>& SentEvents();
// Test hook: the transport fails, events are dropped with a log line.
void SetFailing(bool failing);
void Reset();

}  // namespace engine::analytics
