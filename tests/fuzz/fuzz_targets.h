#pragma once
// Every reader of outside bytes the game has, as one function each taking those bytes: the fuzz
// programs (fuzz/, built by ./fuzz.sh) run them on generated inputs, and the corpus replay test
// runs them on every saved input in fuzz/corpus/<name>/. A function returns normally for any
// input; a crash, sanitizer report or failed check inside is the finding.
#include <cstddef>
#include <cstdint>
#include <span>

namespace fdfuzz {

using TargetFn = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also the corpus folder's name
  TargetFn run;
};

void GameSaveRestore(const std::uint8_t* data, std::size_t size);
void DataFileLoad(const std::uint8_t* data, std::size_t size);
void StringTable(const std::uint8_t* data, std::size_t size);
void SpriteManifest(const std::uint8_t* data, std::size_t size);
void SoundBank(const std::uint8_t* data, std::size_t size);
void InputScript(const std::uint8_t* data, std::size_t size);
void MsgpackFrames(const std::uint8_t* data, std::size_t size);
void MissionsFile(const std::uint8_t* data, std::size_t size);

std::span<const Target> Targets();

// Drops the game the loader targets keep booted between inputs (the next input boots one).
void Reset();

// Drops log lines while a target runs (millions of runs would drown the terminal); undone by
// QuietLog(false).
void QuietLog(bool quiet);

}  // namespace fdfuzz
