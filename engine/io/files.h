#pragma once
// Whole-file reads and writes. Every write goes to a temporary file beside the target, which
// is flushed to disk and renamed over the old file: a failed or interrupted write leaves the
// old file whole. Failures return empty / false and log a line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for anything at `path` that is not a folder.
bool FileExists(const std::string& path);
std::optional<std::string> FileReadText(const std::string& path);
std::optional<std::vector<std::uint8_t>> FileReadBinary(const std::string& path);
bool FileWriteText(const std::string& path, std::string_view text);
bool FileWriteBinary(const std::string& path, std::span<const std::uint8_t> bytes);
// Rewrites the file with `text` added at its end (a missing file starts empty).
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
