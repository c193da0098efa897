#pragma once
// Whole-file reads and writes. Every write goes to a temporary file beside the target, which
// is flushed to disk and renamed over the old file: a failed or interrupted write leaves the
// old file whole. Failures return empty / false and log a line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The largest file any read takes in whole; a larger one is refused unread.
inline constexpr std::size_t kMaxReadBytes = 16u << 20;  // 16 MiB

// True for anything at `path` that is not a folder.
bool FileExists(const std::string& path);

// Reads never wait: a FIFO, socket or device of that name is refused as not a plain file,
// without opening it for long. The reasons below name what was found.
enum class FileReadResult { kRead, kMissing, kRefused };
// The whole file into `text`; kRefused with `reason` ("permission denied", "a folder, not a
// file", "larger than 16 MiB") when it is there but cannot be read whole. Logs nothing.
FileReadResult FileTryRead(const std::string& path, std::string& text, std::string& reason,
                           std::size_t maxBytes = kMaxReadBytes);

// A file found but not readable is kept as found for the rest of the run: every write, copy
// over or delete of that path through this layer (the background writer's too) is refused.
void FileKeepAsFound(const std::string& path, const std::string& reason);
bool FileIsKeptAsFound(const std::string& path);
// Each kept path with its reason, in the order they were kept.
std::vector<std::pair<std::string, std::string>> FilesKeptAsFound();
// Test hook: forgets every kept path.
void FilesForgetKept();

// Writes `text` to `base`, or else to the first of `base.2`, `base.3`, ... that is free, and
// never replaces a file: a copy kept aside stays. A taken name already holding exactly `text`
// is the answer (nothing is written twice). The name written, or nullopt (logged).
std::optional<std::string> FileWriteAside(const std::string& base, std::string_view text);
std::optional<std::string> FileReadText(const std::string& path);
std::optional<std::vector<std::uint8_t>> FileReadBinary(const std::string& path);
bool FileWriteText(const std::string& path, std::string_view text);
bool FileWriteBinary(const std::string& path, std::span<const std::uint8_t> bytes);
// Rewrites the file with `text` added at its end (a missing file starts empty). A log file
// only grows: this read has no size bound, but takes only a plain file.
bool FileAppendText(const std::string& path, std::string_view text);
// False when nothing was deleted; a missing file is not logged.
bool FileDelete(const std::string& path);
bool FileCopy(const std::string& from, const std::string& to);
// Names of the entries of a folder (files and folders), sorted; empty when it cannot be read.
// Temporary files left behind by an interrupted write are not listed.
std::vector<std::string> DirList(const std::string& dir);

// The pid of the writer that made `name` when it is the name of a write's temporary file
// (".<file>.tmp-<pid>-<n>"); nullopt for any other name.
std::optional<long> TempFileWriterPid(std::string_view name);
// Deletes the temporaries that interrupted writes left in `dir` (not its subfolders): only
// plain files of the writer's naming pattern, and none a running writer may still be using.
// Run at start, before anything writes. Returns how many were removed.
int SweepStaleTemporaries(const std::string& dir);

// Test hook: the next `count` writes (write, append, copy) fail half way, as a full disk would.
void FilesFailNextWrites(int count);
int FilesFailNextWritesLeft();

}  // namespace engine
