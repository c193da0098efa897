// Whole-file writes that never leave a half-written file, and the other file operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/io_test_util.h"

namespace {

using ::testing::ElementsAre;

// Tests whole-file operations and the sweep of leftovers on real files in a temporary folder. A
// write goes to a hidden temporary beside its target, named after the target, the process id and a
// number, so a failure leaves the old content whole. FilesFailNextWrites arms a shared count of
// writes that are to fail, which the fixture sets back to 0 after a test so that it cannot reach
// the next one. The struct here names one way of writing to save.json, so that several can be held
// to the same promise.
struct FailingWrite {
  const char* name;
  std::function<bool(const fdtest::TempDir&)> run;
};

class IoFiles : public ::testing::Test {
 protected:
  void TearDown() override { engine::FilesFailNextWrites(0); }
  fdtest::TempDir dir;
  fdtest::LogCatcher log;
};

TEST_F(IoFiles, FailedWriteLeavesOldFileWholeAndNoTemporaries) {
  const std::string big(200000, 'n');
  const std::vector<FailingWrite> cases = {
      {"write",
       [&](const fdtest::TempDir& d) { return engine::FileWriteText(d / "save.json", big); }},
      {"binary",
       [&](const fdtest::TempDir& d) {
         std::vector<std::uint8_t> bytes(big.begin(), big.end());
         return engine::FileWriteBinary(d / "save.json", bytes);
       }},
      {"append",
       [&](const fdtest::TempDir& d) { return engine::FileAppendText(d / "save.json", big); }},
      {"copy",
       [&](const fdtest::TempDir& d) { return engine::FileCopy(d / "other", d / "save.json"); }},
  };
  // The source for the copy row, written before any failure is armed.
  ASSERT_TRUE(engine::FileWriteText(dir / "other", big));
  for (const FailingWrite& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round ends by overwriting the file, so the old content is put back first. This has to
    // happen before the hook is armed, or it would use up the failure itself.
    ASSERT_TRUE(engine::FileWriteText(dir / "save.json", "old save"));
    engine::FilesFailNextWrites(1);
    log.Clear();
    EXPECT_FALSE(c.run(dir));
    // The "?" keeps an unreadable file from passing as one with the right content.
    EXPECT_EQ(engine::FileReadText(dir / "save.json").value_or("?"), "old save");
    EXPECT_TRUE(log.Saw("save.json"));
    // Nothing but the two real files, even counting hidden names.
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      all.push_back(e.path().filename().string());
    // Directory iteration has no defined order.
    std::sort(all.begin(), all.end());
    EXPECT_THAT(all, ElementsAre("other", "save.json"));
    // The hook was used up: the same write now goes through.
    EXPECT_TRUE(c.run(dir));
    // Holds for append too, which leaves "old save" followed by the new text.
    EXPECT_NE(engine::FileReadText(dir / "save.json").value_or("?"), "old save");
  }
}

// The temporary goes beside the target wherever the path points: a bare name, a folder below.
TEST_F(IoFiles, WritesLandWhereThePathPointsAndLeaveNoTemporary) {
  std::filesystem::create_directory(dir / "sub");
  // The working folder belongs to the whole process, so it is put back before the listing.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  for (const char* path : {"bare.json", "sub/below.json", "./dot.json"}) {
    SCOPED_TRACE(path);
    // EXPECT and not ASSERT: returning early here would leave the process inside a folder that is
    // about to go away.
    EXPECT_TRUE(engine::FileWriteText(path, "text"));
    EXPECT_EQ(engine::FileReadText(path).value_or("?"), "text");
  }
  std::filesystem::current_path(was);
  std::vector<std::string> all;
  // Recursive, so a temporary left in "sub" would show up too.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
    all.push_back(std::filesystem::relative(e.path(), dir.Path()).string());
  std::sort(all.begin(), all.end());
  EXPECT_THAT(all, ElementsAre("bare.json", "dot.json", "sub", "sub/below.json"));
}

TEST_F(IoFiles, HookFailsExactlyTheNextCountWrites) {
  engine::FilesFailNextWrites(2);
  EXPECT_FALSE(engine::FileWriteText(dir / "a", "1"));
  EXPECT_FALSE(engine::FileWriteText(dir / "a", "2"));
  EXPECT_TRUE(engine::FileWriteText(dir / "a", "3"));
  EXPECT_EQ(engine::FileReadText(dir / "a").value_or(""), "3");
}

TEST_F(IoFiles, AppendCopyDeleteAndList) {
  EXPECT_TRUE(engine::FileAppendText(dir / "log.txt", "one\n"));  // starts the missing file
  EXPECT_TRUE(engine::FileAppendText(dir / "log.txt", "two\n"));
  EXPECT_EQ(engine::FileReadText(dir / "log.txt").value_or(""), "one\ntwo\n");

  // Zero bytes, 0xff and a newline show whether anything on the way treats the data as text.
  const std::vector<std::uint8_t> bytes = {0, 1, 0xff, 0, 'x', '\n', 0};
  ASSERT_TRUE(engine::FileWriteBinary(dir / "blob.bin", bytes));
  ASSERT_TRUE(engine::FileCopy(dir / "blob.bin", dir / "copy.bin"));
  EXPECT_EQ(engine::FileReadBinary(dir / "copy.bin").value_or(std::vector<std::uint8_t>{}), bytes);

  std::filesystem::create_directory(dir / "slots");
  // What a write cut off by a crash leaves behind is not a save slot.
  ASSERT_TRUE(engine::FileWriteText(dir / ".copy.bin.tmp-99-1", "junk"));
  // Names come in sorted order, folders included, with the writer's leftover temporary skipped.
  EXPECT_THAT(engine::DirList(dir.Path()), ElementsAre("blob.bin", "copy.bin", "log.txt", "slots"));

  EXPECT_TRUE(engine::FileExists(dir / "copy.bin"));
  // A folder is there but is not a file, so the answer is false.
  EXPECT_FALSE(engine::FileExists(dir / "slots"));
  EXPECT_TRUE(engine::FileDelete(dir / "copy.bin"));
  EXPECT_FALSE(engine::FileExists(dir / "copy.bin"));
  EXPECT_FALSE(engine::FileDelete(dir / "copy.bin"));
}

TEST_F(IoFiles, TheStartSweepRemovesOnlyStaleTemporariesOfTheWriter) {
  namespace fs = std::filesystem;
  const std::string self = std::to_string(::getpid());
  const std::string gone = "4194399";  // past the kernel's largest pid: no such process
  // The parent is a process other than this one that is running during the test.
  const std::string alive = std::to_string(::getppid());
  // ASSERT_TRUE returns only from the lambda, so a failed put is reported but the test goes on.
  auto put = [&](const std::string& name) { ASSERT_TRUE(engine::FileWriteText(dir / name, "x")); };
  // Stale: a writer that is gone, our own pid (nothing has written yet), an old file of a live one.
  for (const std::string& name :
       {".fennodrip.json.tmp-" + gone + "-0", ".fennodrip-save1.json.tmp-" + self + "-12",
        ".a.tmp-b.tmp-" + gone + "-3", ".old.json.tmp-" + alive + "-1"})
    put(name);
  // Must follow the write, which sets a fresh time. A live process id alone does not protect a
  // file, because the system reuses ids; age decides here.
  fs::last_write_time(dir / (".old.json.tmp-" + alive + "-1"),
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  // Kept: a live writer's fresh temporary, and every name that is not the writer's pattern.
  const std::vector<std::string> kept = {".live.json.tmp-" + alive + "-4",
                                         "fennodrip.json",
                                         "notes.tmp-1-2",
                                         ".hidden",
                                         ".a.tmp-12x-1",
                                         ".a.tmp-12-",
                                         ".a.tmp--1",
                                         "..tmp-1-1",
                                         ".b.tmp-1-1.bak"};
  // Near misses of the pattern: no leading dot, a letter in the process id, a missing number, no
  // target name, or text after the number.
  for (const std::string& name : kept) put(name);
  // This folder and the link below fit the pattern and name a dead process, but are not regular
  // files and have to stay.
  fs::create_directory(dir / (".folder.tmp-" + gone + "-1"));
  fs::create_symlink(dir / "fennodrip.json", dir / (".link.tmp-" + gone + "-1"));
  fs::create_directory(dir / "sub");
  // The sweep looks at one folder only and does not go down into others.
  put("sub/.inner.tmp-" + gone + "-1");

  // One for each stale name above. In ".a.tmp-b.tmp-" the target's own name contains ".tmp-", so
  // the process id has to be taken after the last one.
  EXPECT_EQ(engine::SweepStaleTemporaries(dir.Path()), 4);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.Path())) left.push_back(e.path().filename());
  std::vector<std::string> want = kept;
  want.insert(want.end(), {".folder.tmp-" + gone + "-1", ".link.tmp-" + gone + "-1", "sub"});
  std::sort(left.begin(), left.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(left, want);
  EXPECT_TRUE(fs::exists(dir / ("sub/.inner.tmp-" + gone + "-1")));
  // A missing folder means nothing to remove, not an error.
  EXPECT_EQ(engine::SweepStaleTemporaries(dir / "missing"), 0);
}

TEST_F(IoFiles, BadPathsFailWithALogLine) {
  log.Clear();
  EXPECT_FALSE(engine::FileReadText(dir / "missing.json").has_value());
  EXPECT_FALSE(engine::FileReadText(dir.Path()).has_value());  // a folder
  EXPECT_FALSE(engine::FileWriteText(dir / "no/such/folder/x.json", "x"));
  EXPECT_FALSE(engine::FileCopy(dir / "missing.json", dir / "x.json"));
  // A copy that cannot read its source must not leave an empty target behind.
  EXPECT_FALSE(engine::FileExists(dir / "x.json"));
  EXPECT_TRUE(engine::DirList(dir / "nowhere").empty());
  // Five calls above fail: two reads, a write, a copy and a listing. FileExists() returning false
  // is an ordinary answer and is not counted.
  EXPECT_GE(log.Lines().size(), 5u);
  EXPECT_TRUE(log.Saw("missing.json"));
}

TEST_F(IoFiles, RewriteKeepsPermissions) {
  const std::string path = dir / "private.cfg";
  ASSERT_TRUE(engine::FileWriteText(path, "a"));
  // Tightened after the first write, because replacing the file with a new one would otherwise
  // bring that file's own mode and could open private data to other users.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(engine::FileWriteText(path, "b"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
