/*
 * Keeps error events in a list and a log file, with a shared State holding the build text and the
 * switches that steer them.
 */
#include "engine/services/analytics.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace engine::analytics {
namespace {
struct State {
  std::string build;
  bool initialized = false;
  bool failing = false;
  std::vector<ErrorEvent> sent;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void ConfigureBuild(const std::string& build) { S().build = build; }

bool Initialize(const std::string& gameKey, const std::string& secretKey) {
  // Judged afresh on each call, so a later call with an empty key turns it off again.
  S().initialized = !gameKey.empty() && !secretKey.empty();
  if (!S().initialized) LogLine("analytics: no keys configured; events stay local");
  return S().initialized;
}

bool IsInitialized() { return S().initialized; }
const std::string& Build() { return S().build; }

void AddErrorEvent(int severity, const std::string& text) {
  // A failing transport returns before both the list and the file, so they stay in step. Otherwise
  // severity 3 in build "1.2" appends "error 3 [1.2] boom".
  if (S().failing) {
    LogLine("analytics: could not send an error event");
    return;
  }
  S().sent.push_back({severity, text});
  FileAppendText(DataPath("analytics.log"),
                 "error " + std::to_string(severity) + " [" + S().build + "] " + text + "\n");
}

const std::vector<ErrorEvent>& SentEvents() { return S().sent; }
void SetFailing(bool failing) { S().failing = failing; }
void Reset() { S() = State{}; }

}  // namespace engine::analytics
