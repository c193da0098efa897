// The player's files through the real executable: a save or data file the game cannot read (no
// permission, a folder, a FIFO, one byte over the bound) is never waited on and never written
// over, the player is told, and the run ends with status 3; a data file of a newer version and
// every unusable file are copied aside under names of their own; a folder the game cannot write
// ends the run with status 3 too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/files.h"
#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadAll;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* kSave = "fennodrip-save1.json";
constexpr const char* kData = "fennodrip.json";

// The two files the game keeps, with what the player is told when one cannot be read.
struct Target {
  const char* file;
  const char* notice;  // the start of the on-screen text
};
constexpr Target kTargets[] = {
    {kSave, "Your saved game could not be opened."},
    {kData, "Your settings file could not be opened."},
};

// The uid the unprivileged runs take: as root a permission bit stops no read, so the game is
// started as nobody, on folders nobody owns.
constexpr uid_t kNobody = 65534;

const Dump* Find(const Dump& d, const std::string& kind) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind) return &rec;
  return nullptr;
}

// The notice the HUD shows at the end of the run, or "".
std::string NoticeShown(const fs::path& dump) {
  const Dump d = ReadDump(dump);
  const Dump* cam = Find(d, "Camera");
  if (!cam || !(*cam)["hud"]["notice"].is_string()) return "";
  return (*cam)["hud"]["notice"];
}

int StationCount(const Dump& d) {
  int n = 0;
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Station" || rec["kind"] == "Converter") ++n;
  return n;
}

class FileGuardScenario : public HeadlessRunner {
 protected:
  void SetUp() override {
    HeadlessRunner::SetUp();
    // Walk over the starting coins (a save) and switch the music off (a data file).
    std::ofstream(dir_ / "play.txt") << "30 key down Down\n75 key up Down\n"
                                        "100 key down M\n101 key up M\n";
  }

  // A first game with a restaurant worth keeping: every zone bought, the music off.
  void PlayFirstGame() {
    std::ofstream(dir_ / "first.txt") << "30 key down Down\n75 key up Down\n"
                                         "300 key down Left Ctrl\n301 key down U\n302 key up U\n"
                                         "303 key up Left Ctrl\n400 key down M\n401 key up M\n";
    ASSERT_EQ(Run("--headless --dev --frames 600 --input " + P("first.txt") + " --dump-state " +
                      P("first.json"),
                  "first"),
              0)
        << err_;
    ASSERT_TRUE(fs::exists(dir_ / "first" / kSave));
    ASSERT_TRUE(fs::exists(dir_ / "first" / kData));
    firstStations_ = StationCount(ReadDump(dir_ / "first.json"));
    ASSERT_GT(firstStations_, 6) << "the bought zones placed stations";
  }

  // A copy of the first game's data folder.
  fs::path CopyOfFirst(const std::string& name) {
    fs::copy(dir_ / "first", dir_ / name, fs::copy_options::recursive);
    return dir_ / name;
  }

  // Runs from here on as nobody (when run as root), with the scratch folder theirs.
  void RunAsNobody() {
    if (::geteuid() != 0) return;
    prefix_ += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    ChownTree(dir_);
  }
  static void ChownTree(const fs::path& root) {
    ASSERT_EQ(::chown(root.c_str(), kNobody, kNobody), 0);
    for (const auto& e : fs::recursive_directory_iterator(root))
      ASSERT_EQ(::lchown(e.path().c_str(), kNobody, kNobody), 0) << e.path();
  }

  // The log names the file and the reason, and calls it no parse error.
  void ExpectRefusedInTheLog(const fs::path& file, const std::string& reason) {
    EXPECT_NE(err_.find(file.string() + " cannot be read (" + reason), std::string::npos) << err_;
    EXPECT_EQ(err_.find("PARSE"), std::string::npos);
    EXPECT_NE(err_.find("exit: " + file.string() + " is not saved"), std::string::npos);
  }

  int firstStations_ = 0;
};

TEST_F(FileGuardScenario, AnUnreadableFileIsKeptUntouchedAndComesBackOnceItIsReadable) {
  PlayFirstGame();
  RunAsNobody();
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.file);
    const std::string name = std::string("locked-") + t.file;
    const fs::path data = CopyOfFirst(name);
    if (!prefix_.empty()) ChownTree(data);
    const fs::path file = data / t.file;
    const std::string original = ReadAll(file);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);

    const std::string dump = name + ".json";
    EXPECT_EQ(
        Run("--headless --frames 200 --input " + P("play.txt") + " --dump-state " + P(dump.c_str()),
            name),
        3)
        << err_;
    ExpectRefusedInTheLog(file, "Permission denied");
    EXPECT_EQ(NoticeShown(dir_ / dump).rfind(t.notice, 0), 0u) << NoticeShown(dir_ / dump);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(ReadAll(file), original) << "not a byte written";
    EXPECT_FALSE(fs::exists(data / (std::string(t.file) + ".bad")));

    // Readable again: the next start finds the player's restaurant and settings.
    const std::string after = name + "-fixed.json";
    EXPECT_EQ(Run("--headless --frames 120 --dump-state " + P(after.c_str()), name), 0) << err_;
    const Dump d = ReadDump(dir_ / after);
    if (t.file == std::string(kSave)) {
      EXPECT_EQ(StationCount(d), firstStations_);
    } else {
      EXPECT_EQ((*Find(d, "Config"))["cfg"]["cfgMusicLevel"], 0) << "the music stayed off";
    }
  }
}

// What stands in a file's place is not a file the game can read whole; the run neither waits on
// it (a FIFO would block a plain open for ever: the time limit turns a hang into a failure) nor
// replaces it.
TEST_F(FileGuardScenario, AFolderAFifoOrAnOversizedFileIsNeitherWaitedOnNorReplaced) {
  PlayFirstGame();
  prefix_ = "timeout -k 5 60 ";  // and SIGKILL should the game swallow the SIGTERM
  struct Kind {
    const char* name;
    const char* reason;  // the start of the reason in the log
  };
  const Kind kinds[] = {
      {"folder", "a folder"},
      {"fifo", "a FIFO"},
      {"oversized", "larger than 16 MiB"},
  };
  for (const Kind& k : kinds) {
    for (const Target& t : kTargets) {
      SCOPED_TRACE(std::string(k.name) + " " + t.file);
      const std::string name = std::string(k.name) + "-" + t.file;
      const fs::path data = CopyOfFirst(name);
      const fs::path file = data / t.file;
      std::string original;
      if (k.name == std::string("folder")) {
        fs::remove(file);
        fs::create_directory(file);
        std::ofstream(file / "inside.txt") << "mine";
      } else if (k.name == std::string("fifo")) {
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      } else {
        // The game's own file with spaces after it: good JSON, one byte over the bound.
        original = ReadAll(file);
        original.resize(engine::kMaxReadBytes + 1, ' ');
        std::ofstream(file, std::ios::binary) << original;
      }
      const std::string dump = name + ".json";
      EXPECT_EQ(Run("--headless --frames 200 --input " + P("play.txt") + " --dump-state " +
                        P(dump.c_str()),
                    name),
                3)
          << err_;
      ExpectRefusedInTheLog(file, k.reason);
      EXPECT_EQ(NoticeShown(dir_ / dump).rfind(t.notice, 0), 0u) << NoticeShown(dir_ / dump);
      if (k.name == std::string("folder")) {
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_EQ(ReadAll(file / "inside.txt"), "mine");
      } else if (k.name == std::string("fifo")) {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file)));
      } else {
        EXPECT_TRUE(ReadAll(file) == original) << "not a byte written";
      }
      EXPECT_FALSE(fs::exists(data / (std::string(t.file) + ".bad")));
      fs::remove_all(data);  // 16 MiB each
    }
  }
}

TEST_F(FileGuardScenario, ADataFileOfANewerVersionIsCopiedAsideWholeBeforeItIsWritten) {
  PlayFirstGame();
  const fs::path data = dir_ / "first";
  Dump file = Dump::parse(ReadAll(data / kData));
  file["version"] = 99;
  file["fromANewerGame"] = {{"pets", {"cat", "owl"}}};
  const std::string newer = file.dump(2);
  file["fromANewerGame"]["pets"].push_back("fox");
  const std::string newest = file.dump(2);

  struct Step {
    const std::string* text;
    const char* copy;        // where the text must be kept
    const char* notWritten;  // a name the step must not take
  };
  const Step steps[] = {
      {&newer, "fennodrip.json.v99", "fennodrip.json.v99.2"},
      {&newest, "fennodrip.json.v99.2", "fennodrip.json.v99.3"},
      {&newer, "fennodrip.json.v99", "fennodrip.json.v99.3"},  // kept already: not twice
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.copy);
    std::ofstream(data / kData, std::ios::binary) << *s.text;
    ASSERT_EQ(Run("--headless --frames 200 --input " + P("play.txt"), "first"), 0) << err_;
    EXPECT_EQ(ReadAll(data / s.copy), *s.text);
    EXPECT_NE(err_.find(std::string("kept as ") + s.copy), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(data / s.notWritten));
    // And the game saved as it always does, in its own version.
    const Dump written = Dump::parse(ReadAll(data / kData));
    EXPECT_EQ(written["version"], 1);
    EXPECT_TRUE(written["cfg"].is_object());
    EXPECT_FALSE(written.contains("fromANewerGame"));
  }
  EXPECT_EQ(ReadAll(data / "fennodrip.json.v99"), newer) << "never replaced";
}

TEST_F(FileGuardScenario, EveryUnusableFileKeepsItsOwnCopy) {
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.file);
    const std::string name = std::string("bad-") + t.file;
    const fs::path data = dir_ / name, base = data / (std::string(t.file) + ".bad");
    fs::create_directories(data);
    const char* broken[] = {"{ not json", "[1, 2"};
    for (const char* text : broken) {
      std::ofstream(data / t.file) << text;
      ASSERT_EQ(Run("--headless --frames 120", name), 0) << err_;
    }
    EXPECT_EQ(ReadAll(base), broken[0]);
    EXPECT_EQ(ReadAll(base.string() + ".2"), broken[1]);
    EXPECT_NE(err_.find(std::string("kept as ") + t.file + ".bad.2"), std::string::npos) << err_;
  }
}

TEST_F(FileGuardScenario, ADataFolderTheGameCannotWriteEndsTheRunWithThree) {
  const fs::path data = dir_ / "readonly";
  fs::create_directories(data);
  RunAsNobody();  // as root the scratch folder becomes nobody's, but the data folder stays root's
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(data.c_str(), 0, 0), 0);
  }
  ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
  const int status =
      Run("--headless --frames 200 --input " + P("play.txt") + " --dump-state " + P("ro.json"),
          "readonly");
  ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
  EXPECT_EQ(status, 3) << err_;
  EXPECT_NE(err_.find("exit: " + (data / kSave).string() + " is not saved"), std::string::npos)
      << err_;
  EXPECT_NE(err_.find("exit: " + (data / kData).string() + " is not saved"), std::string::npos);
  // While it played, the player was told.
  EXPECT_NE(NoticeShown(dir_ / "ro.json").find("could not be saved"), std::string::npos)
      << NoticeShown(dir_ / "ro.json");
}

}  // namespace
