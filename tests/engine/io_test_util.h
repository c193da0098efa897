/*
 * Each helper ties something outside the test to an object's lifetime: the constructor sets it up
 * and the destructor undoes it, even when an ASSERT leaves the test early.
 */
#pragma once
// A scratch folder per test, and a log catcher, for the io tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fdtest {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fd-io-XXXXXX").string();
    // mkdtemp writes the final name into `pattern` itself. If it fails, `path_` stays empty and
    // the destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // With an error code, remove_all reports a failed removal there and does not throw from the
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Collects log lines while alive (they may come from worker threads).
class LogCatcher {
 public:
  LogCatcher() {
    engine::SetLogSink([this](std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  // The sink holds `this`, so it is replaced before the members are destroyed.
  ~LogCatcher() { engine::SetLogSink(nullptr); }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool Saw(const std::string& part) {
    // Searches a copy, so logging threads are not blocked meanwhile.
    for (const std::string& line : Lines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace fdtest
