// Every saved fuzz input (the seeds and each input that once crashed) read again through its
// reader in the sanitizer build, so a finding stays fixed without clang or a fuzzing run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "tests/fuzz/fuzz_targets.h"

namespace fdfuzz {
// The target's name in test names and messages, not its bytes.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace fdfuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(const std::string& target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(FD_SOURCE_DIR) / "fuzz/corpus" / target, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class CorpusReplay : public ::testing::TestWithParam<fdfuzz::Target> {
 protected:
  void SetUp() override { fdfuzz::Reset(); }
  void TearDown() override {
    fdfuzz::Reset();
    fdfuzz::QuietLog(false);
    engine::SetDataDir(engine::ResolveDataDir(""));
  }
};

TEST_P(CorpusReplay, EverySavedInputReadsSafely) {
  const fdfuzz::Target target = GetParam();
  const std::vector<fs::path> files = CorpusFiles(target.name);
  ASSERT_FALSE(files.empty()) << "no corpus in fuzz/corpus/" << target.name;
  fdfuzz::QuietLog(true);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto bytes = engine::FileReadBinary(file.string());
    ASSERT_TRUE(bytes.has_value());
    target.run(bytes->data(), bytes->size());
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(fdfuzz::Targets().begin(),
                                                                 fdfuzz::Targets().end()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
