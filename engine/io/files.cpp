#include "engine/io/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <mutex>
#include <utility>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files_detail.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::atomic<int> gFailWrites{0};
std::atomic<unsigned> gTempCounter{0};

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string FailureText(std::string_view what, const std::string& path, std::string_view why);

std::string FailureText(std::string_view what, const std::string& path, int err) {
  return FailureText(what, path, ErrnoText(err));
}

void LogFailure(std::string_view what, const std::string& path, int err) {
  LogLine(FailureText(what, path, err));
}

void LogFailure(std::string_view what, const std::string& path, std::string_view why) {
  LogLine(FailureText(what, path, why));
}

// Paths kept as found; the flag spares every write the lock while nothing is kept.
struct Kept {
  std::mutex m;
  std::vector<std::pair<std::string, std::string>> paths;
};
Kept& KeptPaths() {
  static auto& kept = *new Kept;  // never destroyed: the writer thread may ask at exit
  return kept;
}
std::atomic<bool> gAnyKept{false};

// The reason a path is kept, or nullopt.
std::optional<std::string> KeptReason(const std::string& path) {
  if (!gAnyKept.load()) return std::nullopt;
  Kept& k = KeptPaths();
  std::lock_guard lock(k.m);
  for (const auto& [p, why] : k.paths)
    if (p == path) return why;
  return std::nullopt;
}

constexpr std::string_view kTempMark = ".tmp-";

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 20 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<long> TempFileWriterPid(std::string_view name) {
  // ".<target>.tmp-<pid>-<counter>", exactly as WriteWhole names them.
  if (name.size() < 2 || name.front() != '.') return std::nullopt;
  const std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;
  std::string_view rest = name.substr(mark + kTempMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
  if (!AllDigits(pid) || pid.size() > 9 || !AllDigits(counter)) return std::nullopt;
  return std::stol(std::string(pid));
}

namespace {

bool IsTempName(std::string_view name) { return TempFileWriterPid(name).has_value(); }

bool ConsumeInjectedFailure() {
  int left = gFailWrites.load();
  while (left > 0) {
    if (gFailWrites.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

void AppendNumber(std::string& out, unsigned long n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// What stat found, when it is not a plain file: for the log and the player.
std::string NotPlainText(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a plain file";
  if (S_ISSOCK(mode)) return "a socket, not a plain file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a plain file";
  return "not a plain file";
}

std::string TooLargeText(unsigned long long size, std::size_t maxBytes) {
  std::string text = "larger than ";
  if (maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0) {
    AppendNumber(text, maxBytes >> 20);
    text += " MiB";
  } else {
    AppendNumber(text, maxBytes);
    text += " bytes";
  }
  if (size > 0) {
    text += " (";
    AppendNumber(text, size);
    text += " bytes)";
  }
  return text;
}

// Reads the whole file through one descriptor; false with `err` (ENOENT for a missing file)
// and `reason` on failure. Nothing but a plain file is opened, and never in a way that waits:
// a FIFO opened for reading would block until a writer came.
bool ReadAll(const std::string& path, std::string& out, int& err, std::string& reason,
             std::size_t maxBytes = kMaxReadBytes) {
  auto fail = [&](int e, std::string why) {
    err = e;
    reason = why.empty() ? ErrnoText(e) : std::move(why);
    return false;
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(errno, "");
  if (!S_ISREG(info.st_mode))
    return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, NotPlainText(info.st_mode));
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    return fail(EFBIG, TooLargeText(static_cast<unsigned long long>(info.st_size), maxBytes));
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(errno, "");
  // What was opened may not be what stat saw (a swap in between): the descriptor decides.
  if (::fstat(fd, &info) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(e, "");
  }
  if (!S_ISREG(info.st_mode) || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    if (!S_ISREG(info.st_mode))
      return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, NotPlainText(info.st_mode));
    return fail(EFBIG, TooLargeText(static_cast<unsigned long long>(info.st_size), maxBytes));
  }
  out.clear();
  out.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return fail(e, "");
    }
    if (got == 0) break;
    out.append(chunk, static_cast<std::size_t>(got));
    if (out.size() > maxBytes) {  // it grew while read
      ::close(fd);
      out.clear();
      return fail(EFBIG, TooLargeText(0, maxBytes));
    }
  }
  ::close(fd);
  return true;
}


bool WriteAllFd(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

std::string FailureText(std::string_view what, const std::string& path, std::string_view why) {
  std::string line = "io: cannot ";
  line += what;
  line += ' ';
  line += path;
  line += ": ";
  line += why;
  return line;
}

// renameat2's flag, for C libraries whose headers lack it.
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

// Moves the finished temporary to `path` only when that name is free: EEXIST when it is taken.
int RenameNoReplace(const std::string& temp, const std::string& path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link is just as refusing.
  if (::link(temp.c_str(), path.c_str()) != 0) return errno;
  ::unlink(temp.c_str());
  return 0;
}

// The one write path: temporary file, fsync, rename over the target (or, with `noReplace`, onto
// a free name only: EEXIST in `taken` when the name was taken). A failure is logged, or put
// into `error` when one is given.
bool WriteWhole(const std::string& path, const char* data, std::size_t size,
                std::string* error = nullptr, bool noReplace = false, bool* taken = nullptr) {
  auto report = [&](std::string line) {
    if (error) *error = std::move(line);
    else LogLine(line);
  };
  auto fail = [&](int err) { report(FailureText("write", path, err)); };
  if (const std::optional<std::string> kept = KeptReason(path)) {
    report("io: not writing " + path + ": it is kept as found (" + *kept + ")");
    return false;
  }
  const bool injected = ConsumeInjectedFailure();
  // The temporary's name and the folder in buffers of the writing thread, reused from write
  // to write: the background writer saves every second.
  thread_local std::string temp, dir;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  dir.assign(path, 0, slash == std::string::npos ? 0 : std::max<std::size_t>(slash, 1));
  temp.assign(path, 0, nameAt);
  temp += '.';
  temp.append(path, nameAt);
  temp += kTempMark;
  AppendNumber(temp, static_cast<unsigned long>(::getpid()));
  temp += '-';
  AppendNumber(temp, gTempCounter.fetch_add(1));
  // Keep the old file's permissions across the rename.
  mode_t mode = 0644;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    fail(errno);
    return false;
  }
  if (mode != 0644) ::fchmod(fd, mode);  // the umask may have narrowed it
  bool ok;
  int err = 0;
  if (injected) {
    // A disk that fills half way through: the cleanup below is the path under test.
    WriteAllFd(fd, data, size / 2);
    ok = false;
    err = ENOSPC;
  } else {
    ok = WriteAllFd(fd, data, size) && ::fsync(fd) == 0;
    if (!ok) err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && noReplace) {
    err = RenameNoReplace(temp, path);
    ok = err == 0;
    if (err == EEXIST && taken) {
      *taken = true;
      ::unlink(temp.c_str());
      return false;  // not a failure to log: the caller tries the next name
    }
  } else if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    fail(err);
    return false;
  }
  // Make the rename itself durable; best effort, the data is already on disk.
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// How many names FileWriteAside tries before it gives up.
constexpr int kAsideNames = 999;

}  // namespace

namespace detail {
bool WriteWholeQuiet(const std::string& path, std::string_view text, std::string& error) {
  return WriteWhole(path, text.data(), text.size(), &error);
}
}  // namespace detail

bool FileExists(const std::string& path) {
  detail::SettlePendingWrite(path);
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

FileReadResult FileTryRead(const std::string& path, std::string& text, std::string& reason,
                           std::size_t maxBytes) {
  detail::SettlePendingWrite(path);
  int err = 0;
  if (ReadAll(path, text, err, reason, maxBytes)) return FileReadResult::kRead;
  text.clear();
  return err == ENOENT ? FileReadResult::kMissing : FileReadResult::kRefused;
}

std::optional<std::string> FileReadText(const std::string& path) {
  detail::SettlePendingWrite(path);
  std::string text, why;
  int err = 0;
  if (!ReadAll(path, text, err, why)) {
    LogFailure("read", path, why);
    return std::nullopt;
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> FileReadBinary(const std::string& path) {
  detail::SettlePendingWrite(path);
  std::string raw, why;
  int err = 0;
  if (!ReadAll(path, raw, err, why)) {
    LogFailure("read", path, why);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

bool FileWriteText(const std::string& path, std::string_view text) {
  detail::SettlePendingWrite(path);  // an older queued text must not land over this one
  return WriteWhole(path, text.data(), text.size());
}

bool FileWriteBinary(const std::string& path, std::span<const std::uint8_t> bytes) {
  detail::SettlePendingWrite(path);
  return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool FileAppendText(const std::string& path, std::string_view text) {
  detail::SettlePendingWrite(path);
  std::string whole, why;
  int err = 0;
  // A log only grows: the read bound is for files read as state, not for this.
  if (!ReadAll(path, whole, err, why, std::numeric_limits<std::size_t>::max()) && err != ENOENT) {
    LogFailure("append to", path, why);
    return false;
  }
  whole.append(text);
  return WriteWhole(path, whole.data(), whole.size());
}

bool FileDelete(const std::string& path) {
  detail::SettlePendingWrite(path);
  if (const std::optional<std::string> kept = KeptReason(path)) {
    LogLine("io: not deleting " + path + ": it is kept as found (" + *kept + ")");
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    // Deleting what is already gone is routine (an empty save slot), not worth a line.
    if (errno != ENOENT) LogFailure("delete", path, errno);
    return false;
  }
  return true;
}

bool FileCopy(const std::string& from, const std::string& to) {
  detail::SettlePendingWrite(from);
  detail::SettlePendingWrite(to);
  std::string raw, why;
  int err = 0;
  if (!ReadAll(from, raw, err, why)) {
    LogFailure("copy", from, why);
    return false;
  }
  return WriteWhole(to, raw.data(), raw.size());
}

void FileKeepAsFound(const std::string& path, const std::string& reason) {
  Kept& k = KeptPaths();
  std::lock_guard lock(k.m);
  for (auto& [p, why] : k.paths) {
    if (p != path) continue;
    why = reason;
    return;
  }
  k.paths.emplace_back(path, reason);
  gAnyKept.store(true);
}

bool FileIsKeptAsFound(const std::string& path) { return KeptReason(path).has_value(); }

std::vector<std::pair<std::string, std::string>> FilesKeptAsFound() {
  Kept& k = KeptPaths();
  std::lock_guard lock(k.m);
  return k.paths;
}

void FilesForgetKept() {
  Kept& k = KeptPaths();
  std::lock_guard lock(k.m);
  k.paths.clear();
  gAnyKept.store(false);
}

std::optional<std::string> FileWriteAside(const std::string& base, std::string_view text) {
  std::string name, held, why;
  for (int n = 1; n <= kAsideNames; ++n) {
    name = base;
    if (n > 1) {
      name += '.';
      AppendNumber(name, static_cast<unsigned long>(n));
    }
    detail::SettlePendingWrite(name);
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0) {
      // Taken. The same bytes kept aside at an earlier start need no second copy.
      int err = 0;
      if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) == text.size() &&
          ReadAll(name, held, err, why) && held == text)
        return name;
      continue;
    }
    if (errno != ENOENT) {
      LogFailure("write", name, errno);
      return std::nullopt;
    }
    bool taken = false;
    if (WriteWhole(name, text.data(), text.size(), nullptr, true, &taken)) return name;
    if (!taken) return std::nullopt;  // logged
  }
  LogLine("io: cannot write " + base + ": every name up to ." + std::to_string(kAsideNames) +
          " is taken");
  return std::nullopt;
}

std::vector<std::string> DirList(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    LogLine("io: cannot list " + dir + ": " + ec.message());
    return names;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (IsTempName(name)) continue;  // left by a write that was cut off
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

int SweepStaleTemporaries(const std::string& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return 0;
  const long self = static_cast<long>(::getpid());
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    const std::optional<long> pid = TempFileWriterPid(name);
    if (!pid) continue;
    // Plain files only: a folder or link of that name was not made by the writer.
    std::error_code sec;
    if (!fs::is_regular_file(it->symlink_status(sec)) || sec) continue;
    // Another game on the same folder may be writing this one right now; its writer is alive
    // and the file is young. Our own pid counts as gone: nothing has been written yet.
    const bool writerAlive =
        *pid != self && *pid > 0 && (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM);
    const auto written = fs::last_write_time(it->path(), sec);
    const bool young = !sec && now - written < std::chrono::hours(1);
    if (writerAlive && young) continue;
    if (::unlink(it->path().c_str()) == 0) {
      ++removed;
      LogLine("io: removed " + name + ", left by an interrupted write");
    } else if (errno != ENOENT) {
      LogFailure("remove", it->path().string(), errno);
    }
  }
  return removed;
}

void FilesFailNextWrites(int count) { gFailWrites.store(std::max(count, 0)); }
int FilesFailNextWritesLeft() { return gFailWrites.load(); }

}  // namespace engine
