#pragma once
// What files.cpp and writer.cpp share; nothing else includes this.
#include <string>
#include <string_view>

namespace engine::detail {

// The safe write path (temporary file, fsync, rename) with no wait for the writer thread; on
// failure the reason goes into `error` instead of the log.
bool WriteWholeQuiet(const std::string& path, std::string_view text, std::string& error);
// Waits until no background write is pending on `path` (the writer tries it now).
void SettlePendingWrite(const std::string& path);

}  // namespace engine::detail
