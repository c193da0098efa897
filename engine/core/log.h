#pragma once
// The engine's one output channel. The game installs its own sink (its Log) at start;
// until then lines go to stderr.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void SetLogSink(LogSink sink);
void LogLine(std::string_view line);
// Logs a line only the first time this key is seen (missing sprites, unknown sounds).
void LogOnce(const std::string& key, std::string_view line);

}  // namespace engine
