// Where the data folder is, names that try to leave it, and finding the read-only folders.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "tests/engine/io_test_util.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears environment variables for one test, putting them back afterwards.
class EnvOverride {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned. An unset variable is saved as nullopt, which keeps it apart from
    // one set to an empty string.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvOverride() {
    // Undone newest first, so a variable set twice ends with the value it had before the first
    // change.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(IoPaths, DataFolderResolutionOrder) {
  struct Case {
    const char* name;
    std::string cli;
    std::optional<std::string> data, xdg, home;
    std::string expected;
  };
  // The option and FENNODRIP_DATA are used exactly as given, while the XDG and HOME folders are
  // shared with other programs and get a folder of the game's own added.
  const std::vector<Case> cases = {
      {"option wins", "/opt/d", "/env/d", "/xdg", "/home/p", "/opt/d"},
      {"then FENNODRIP_DATA", "", "/env/d", "/xdg", "/home/p", "/env/d"},
      {"then XDG_DATA_HOME", "", std::nullopt, "/xdg", "/home/p", "/xdg/fennodrip"},
      {"empty variables count as unset", "", "", "", "/home/p", "/home/p/.local/share/fennodrip"},
      {"then HOME", "", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/fennodrip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so its destructor puts the variables back before the next case
    // starts.
    EnvOverride env;
    env.Set("FENNODRIP_DATA", c.data);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(engine::ResolveDataDir(c.cli), c.expected);
  }
  EnvOverride bare;
  bare.Set("FENNODRIP_DATA", std::nullopt);
  bare.Set("XDG_DATA_HOME", std::nullopt);
  bare.Set("HOME", std::nullopt);
  // With no option and no variables there must still be some folder to use; which one is left open
  // here.
  EXPECT_FALSE(engine::ResolveDataDir("").empty());
}

TEST(IoPaths, DataPathStaysInsideTheDataFolder) {
  fdtest::TempDir dir;
  engine::SetDataDir(dir.Path());
  struct Case {
    const char* name;
    std::string expected;  // relative to the data folder
    bool refused;
  };
  // A refused name still gives a usable path. The ".." parts are dropped, not followed, so
  // "slots/../../../etc/passwd" keeps "slots" and becomes "slots/etc/passwd". A name with nothing
  // left becomes "unnamed".
  const std::vector<Case> cases = {
      {"save.json", "save.json", false},
      {"slots/2/save.json", "slots/2/save.json", false},
      {"../escape.txt", "escape.txt", true},
      {"slots/../../../etc/passwd", "slots/etc/passwd", true},
      {"/etc/passwd", "etc/passwd", true},
      {"..", "unnamed", true},
      {"", "unnamed", true},
      {"a/./b//c", "a/b/c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new catcher each round, so a "refusing" line from an earlier name cannot count for this
    // one.
    fdtest::LogCatcher log;
    const std::string got = engine::DataPath(c.name);
    EXPECT_EQ(got, dir.Path() + "/" + c.expected);
    EXPECT_EQ(log.Saw("refusing"), c.refused);
    // Whatever comes back resolves to somewhere under the data folder.
    const fs::path rel = fs::path(got).lexically_normal().lexically_relative(dir.Path());
    // An empty relative path would mean the two could not be related at all, and a leading ".."
    // would mean the result lies outside.
    EXPECT_FALSE(rel.empty());
    EXPECT_NE(*rel.begin(), "..");
  }
  engine::SetDataDir(dir.Path() + "/next");
  // The folder is looked up on each call, so names resolved after the change use the new one.
  EXPECT_EQ(engine::DataPath("x"), dir.Path() + "/next/x");
}

TEST(IoPaths, ReadOnlyFolderBesideTheExecutableThenItsParentThenTheSourceTree) {
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  // The process number keeps test runs going on at the same time from finding or removing each
  // other's folders.
  const std::string name = "fd-ro-probe-" + std::to_string(::getpid());
  const fs::path beside = exeDir / name;
  const fs::path above = exeDir.parent_path() / name;
  std::error_code ec;
  // The parent's folder is made first and found alone; once the one beside the executable exists
  // too, it has to win.
  fs::create_directory(above, ec);
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(engine::FindReadOnlyDir(name), above.string());
  fs::create_directory(beside, ec);
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(engine::FindReadOnlyDir(name), beside.string());
  // Both are removed before the last check, which expects an empty string when the name is found
  // nowhere.
  fs::remove(beside, ec);
  fs::remove(above, ec);
  EXPECT_EQ(engine::FindReadOnlyDir(name), "");

  // The tests run from a build folder, so the assets come from the source tree.
  const std::string assets = engine::FindReadOnlyDir("assets");
  ASSERT_FALSE(assets.empty());
  EXPECT_TRUE(fs::is_directory(assets));
}

TEST(IoPaths, EnsureDirMakesParents) {
  fdtest::TempDir dir;
  EXPECT_TRUE(engine::EnsureDir(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(engine::EnsureDir(dir / "a/b/c"));  // already there
  {
    fdtest::LogCatcher log;
    // A plain file stands where a parent folder is needed, so the folder below it cannot be made.
    ASSERT_TRUE(engine::FileWriteText(dir / "file", "not a folder"));
    EXPECT_FALSE(engine::EnsureDir(dir / "file/sub"));
    EXPECT_TRUE(log.Saw("cannot create"));
  }
}

TEST(IoPaths, APlainPartHasNoSeparatorNoDotsAndNoLeadingDot) {
  struct Case {
    const char* name;
    bool plain;
    const char* why;
  };
  // A dot inside a name is fine, but not at its start. "../x" is reported for its separator, while
  // ".." alone is named in its own message. The backslash counts as a separator too, even where
  // the system would allow it in a name.
  for (const Case& c : {Case{"myHat", true, ""}, Case{"my hat 2", true, ""},
                        Case{"a.b", true, ""}, Case{"", false, "empty"},
                        Case{"..", false, "\"..\""}, Case{".", false, "dot"},
                        Case{".hidden", false, "dot"}, Case{"a/b", false, "separator"},
                        Case{"a\\b", false, "separator"}, Case{"/", false, "separator"},
                        Case{"../x", false, "separator"}}) {
    std::string why;
    EXPECT_EQ(engine::PathPartIsPlain(c.name, &why), c.plain) << c.name;
    if (!c.plain) {
      EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
  }
  EXPECT_EQ(engine::PathJoin("a", "b.png"), "a/b.png");
  // A slash already at the end is not doubled, and an empty first part adds none, since "/b" would
  // point to the root of the disk.
  EXPECT_EQ(engine::PathJoin("a/", "b"), "a/b");
  EXPECT_EQ(engine::PathJoin("", "b"), "b");
}

}  // namespace
