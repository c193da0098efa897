#pragma once
// Whole-file writes off the game thread. The game hands over what a file should hold (a
// function that makes the text, run on the writer thread) and goes on with its frame; one
// background thread makes the text and writes it the safe way (temporary file, rename).
// - Newest wins: a newer request for a path replaces one that has not started.
// - A write that fails is tried again, sooner at first, then every few seconds, until it
//   succeeds or a newer request replaces it.
// - Every read, write, copy or delete of a path through engine/io/files.h first waits for a
//   write still pending on that path, so the program never sees an older file than it asked for.
// - The program waits for every pending write before it exits (FileWritesFlush).
// Log lines of the writer thread come out on the game thread, at the next call into this file.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using FileTextMaker = std::function<bool(std::string& text)>;

// Queues a write of `path` with the text `make` puts into its (cleared, reused) buffer. A maker
// that answers false leaves the file as it is (nothing to write).
void FileWriteLater(const std::string& path, FileTextMaker make);

// Tries every pending write now (one that failed once more, without waiting for its retry
// time) and waits for those tries. True when nothing is left pending.
bool FileWritesFlush();
// The same for one path; free when nothing is pending on it.
bool FileWritesFlush(const std::string& path);
// Paths with a write queued, running or waiting for its retry.
int FileWritesPending();
// The paths of those writes, sorted (the one running first).
std::vector<std::string> FileWritesPendingPaths();
// Failed tries of any write since the program started; cheap to poll every frame.
long FileWriteFailures();
// A write of `path` failed and waits for its next try.
bool FileWriteFailing(const std::string& path);
// Log lines of the writer thread, written out now (the other calls here do this too).
void FileWritesPoll();

// Test hooks. The first delay after a failure (it doubles per failure, up to 32 times it);
// 250 ms by default.
void FileWritesSetRetryDelay(std::chrono::milliseconds first);
// While held the writer starts no write a flush does not ask for.
void FileWritesHold(bool hold);
// Writes that reached the disk since the program started.
long FileWritesDone();

}  // namespace engine
