/*
 * One mutex guards both the sink and the seen keys, and the sink runs while it is held, so a sink
 * must not log.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
std::mutex gLogMutex;
LogSink gSink;
std::unordered_set<std::string> gOnceKeys;
}  // namespace

void SetLogSink(LogSink sink) {
  std::lock_guard lock(gLogMutex);
  gSink = std::move(sink);
}

void LogLine(std::string_view line) {
  std::lock_guard lock(gLogMutex);
  if (gSink) {
    gSink(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void LogOnce(const std::string& key, std::string_view line) {
  {
    std::lock_guard lock(gLogMutex);
    if (!gOnceKeys.insert(key).second) return;
  }
  // The lock has to be released by now, since LogLine takes the same non-recursive mutex.
  LogLine(line);
}

}  // namespace engine
