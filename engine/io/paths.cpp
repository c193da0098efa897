/*
 * Settles on one writable data folder, turns names into paths inside it, and finds folders that
 * are only read. The folder is held in two globals without a lock: SetDataDir fixes it, and
 * otherwise the first DataDir call resolves it from the environment. A command-line choice
 * therefore has to be set before paths are asked for, since paths handed out earlier stay in the
 * old folder. DataPath mends a bad name and still returns a usable path, while PathPartIsPlain
 * only judges a name and PathJoin checks nothing.
 */
#include "engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string gDataDir;
bool gDataDirSet = false;

// An unset variable and one set to nothing both come back empty, so ResolveDataDir passes over
// either.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The error_code overload does not throw; a path that cannot be examined counts as no folder.
bool IsDir(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

std::string ResolveDataDir(const std::string& cliOption) {
  if (!cliOption.empty()) return cliOption;
  std::string fromEnv = EnvOrEmpty("FENNODRIP_DATA");
  if (!fromEnv.empty()) return fromEnv;
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty()) return (fs::path(xdg) / "fennodrip").string();
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return (fs::path(home) / ".local" / "share" / "fennodrip").string();
  // No home at all (a bare container): keep the files beside the working directory.
  return "fennodrip-data";
}

void SetDataDir(const std::string& dir) {
  gDataDir = dir;
  gDataDirSet = true;
}

const std::string& DataDir() {
  if (!gDataDirSet) SetDataDir(ResolveDataDir(""));
  return gDataDir;
}

std::string DataPath(std::string_view name) {
  fs::path clean;
  bool refused = name.empty() || name.front() == '/';
  std::size_t start = 0;
  // Runs once per part between slashes. "../a//b" gives "..", "a", "" and "b": the first sets
  // refused, the empty one is skipped, and a/b is left.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") refused = true;
    // Dropping "..", "." and empty parts keeps whatever is left inside the data folder.
    if (!part.empty() && part != "." && part != "..") clean /= fs::path(part);
    start = end + 1;
  }
  if (clean.empty()) clean = "unnamed";
  if (refused) {
    LogLine("io: refusing data path '" + std::string(name) + "', using '" + clean.string() +
            "' in the data folder");
  }
  return (fs::path(DataDir()) / clean).string();
}

bool PathPartIsPlain(std::string_view name, std::string* why) {
  const char* reason = nullptr;
  if (name.empty()) reason = "it is empty";
  else if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    reason = "it holds a path separator";
  else if (name == "..") reason = "it is \"..\"";
  else if (name.front() == '.') reason = "it starts with a dot";
  else if (name.find('\0') != std::string_view::npos) reason = "it holds a NUL";
  if (reason && why) *why = reason;
  return reason == nullptr;
}

std::string PathJoin(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  return (fs::path(a) / fs::path(b)).string();
}

std::string FindReadOnlyDir(std::string_view name) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path exeDir = exe.parent_path();
    for (const fs::path& base : {exeDir, exeDir.parent_path()}) {
      if (base.empty()) continue;
      fs::path candidate = base / fs::path(name);
      if (IsDir(candidate)) return candidate.string();
    }
  }
#ifdef FD_SOURCE_DIR
  fs::path candidate = fs::path(FD_SOURCE_DIR) / fs::path(name);
  if (IsDir(candidate)) return candidate.string();
#endif
  return {};
}

bool EnsureDir(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false for a folder that was already there, so the disk is
  // asked instead of using its result.
  if (IsDir(dir)) return true;
  LogLine("io: cannot create folder " + dir + ": " + ec.message());
  return false;
}

}  // namespace engine
