// Every test of the binary starts as a fresh process would: the random generator on its first
// seed and an empty scratch data folder of its own. Without this a test run after others in one
// process drew other numbers than alone, and fixtures that set no folder of their own saved into
// the last test's removed folder, or into the player's real one when run alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"

namespace {

class FreshStart : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& info) override {
    engine::Rng().SetSeed(engine::Random().Seed());
    // One folder level whatever the name: parameterised names hold a slash.
    std::string name = std::string(info.test_suite_name()) + "_" + info.name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() /
           ("fd_scratch_" + std::to_string(::getpid()) + "_" + name);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_, ec);
    engine::SetDataDir(dir_.string());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    engine::FileWritesFlush();  // nothing may land in the folder once it is gone
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  return true;
}();

// The first test leaves the generator and the folder used; the second, run after it in the
// same process, must find both as new.
TEST(FreshStart, ATestUsesTheGeneratorAndTheDataFolder) {
  ASSERT_TRUE(kInstalled);
  engine::Rng().SetSeed(99);
  engine::Rng().NextU64();
  EXPECT_TRUE(engine::FileWriteText(engine::DataPath("left.txt"), "left behind"));
}

TEST(FreshStart, TheNextTestFindsThemAsAFreshProcessWould) {
  engine::Random fresh;
  EXPECT_EQ(engine::Rng().Seed(), fresh.Seed());
  EXPECT_EQ(engine::Rng().NextU64(), fresh.NextU64());
  EXPECT_FALSE(engine::FileExists(engine::DataPath("left.txt")));
  EXPECT_NE(engine::DataDir(), engine::ResolveDataDir("")) << "never the player's own folder";
}

}  // namespace
