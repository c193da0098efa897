// The background writer: the newest text of a file wins, a failed write is tried again on its
// own, and a read or the program's end waits for what is pending.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/writer.h"
#include "tests/engine/io_test_util.h"

namespace {

using namespace std::chrono_literals;

// The file as the disk holds it, read past the writer (no wait for pending writes).
std::string RawRead(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "<missing>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

engine::FileTextMaker Text(std::string text, std::atomic<int>* made = nullptr) {
  return [text = std::move(text), made](std::string& out) {
    if (made) ++*made;
    out = text;
    return true;
  };
}

class IoWriter : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::FileWritesHold(false);
    engine::FileWritesFlush();
    engine::FilesFailNextWrites(0);
    engine::FileWritesSetRetryDelay(250ms);
  }
  // Waits (bounded) until nothing is pending, without asking for a try.
  static bool Settles(std::chrono::milliseconds limit = 3000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (engine::FileWritesPending() > 0) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  fdtest::TempDir dir;
  fdtest::LogCatcher log;
};

TEST_F(IoWriter, TheNewestTextOfAFileWinsAndOlderOnesAreNeverMade) {
  const std::string path = dir / "save.json";
  const long before = engine::FileWritesDone();
  std::atomic<int> made{0};
  engine::FileWritesHold(true);  // the frames queue faster than the disk takes them
  for (int i = 1; i <= 20; ++i) engine::FileWriteLater(path, Text("record " + std::to_string(i), &made));
  engine::FileWriteLater(dir / "other.json", Text("other"));
  EXPECT_EQ(engine::FileWritesPending(), 2);
  EXPECT_EQ(RawRead(path), "<missing>") << "nothing is written while the writer is held";
  engine::FileWritesHold(false);
  ASSERT_TRUE(Settles());
  EXPECT_EQ(RawRead(path), "record 20");
  EXPECT_EQ(RawRead(dir / "other.json"), "other") << "each file keeps its own newest text";
  EXPECT_EQ(made.load(), 1) << "replaced records are never turned into text";
  EXPECT_EQ(engine::FileWritesDone() - before, 2);
}

TEST_F(IoWriter, AFailedWriteIsTriedAgainOnItsOwnAndTheOldFileStaysWhole) {
  const std::string path = dir / "save.json";
  ASSERT_TRUE(engine::FileWriteText(path, "old"));
  engine::FileWritesSetRetryDelay(5ms);
  engine::FilesFailNextWrites(3);
  engine::FileWriteLater(path, Text("new"));
  ASSERT_TRUE(Settles()) << "three failures, then the fourth try lands";
  EXPECT_EQ(RawRead(path), "new");
  engine::FileWritesPoll();
  EXPECT_TRUE(log.Saw("try 3")) << "each failure is logged with its count";
  EXPECT_FALSE(log.Saw("try 4"));
}

TEST_F(IoWriter, ANewerTextReplacesOneWaitingForItsRetry) {
  const std::string path = dir / "save.json";
  ASSERT_TRUE(engine::FileWriteText(path, "old"));
  engine::FileWritesSetRetryDelay(60000ms);  // the retry would come far too late
  engine::FilesFailNextWrites(1);
  engine::FileWriteLater(path, Text("first"));
  while (engine::FilesFailNextWritesLeft() > 0) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(engine::FileWritesPending(), 1);
  engine::FileWriteLater(path, Text("second"));
  ASSERT_TRUE(Settles()) << "the new text does not wait for the old one's retry time";
  EXPECT_EQ(RawRead(path), "second");
}

TEST_F(IoWriter, ReadsAndTheEndWaitForPendingWrites) {
  const std::string path = dir / "save.json";
  engine::FileWritesHold(true);
  engine::FileWriteLater(path, Text("queued"));
  EXPECT_EQ(RawRead(path), "<missing>");
  // Every file operation sees the newest text, held writer or not.
  EXPECT_TRUE(engine::FileExists(path));
  EXPECT_EQ(engine::FileReadText(path).value_or(""), "queued");

  // A plain write after a queued one is not overtaken by it.
  engine::FileWriteLater(path, Text("older"));
  ASSERT_TRUE(engine::FileWriteText(path, "newer"));
  EXPECT_EQ(RawRead(path), "newer");

  // The end of the program: a flush leaves nothing pending and everything on disk.
  engine::FileWriteLater(path, Text("last"));
  engine::FileWriteLater(dir / "data.json", Text("data"));
  EXPECT_TRUE(engine::FileWritesFlush());
  EXPECT_EQ(engine::FileWritesPending(), 0);
  EXPECT_EQ(RawRead(path), "last");
  EXPECT_EQ(RawRead(dir / "data.json"), "data");

  // A flush on a failing disk answers false and keeps the text for a later try.
  engine::FilesFailNextWrites(1);
  engine::FileWriteLater(path, Text("after a full disk"));
  EXPECT_FALSE(engine::FileWritesFlush());
  EXPECT_EQ(RawRead(path), "last");
  EXPECT_TRUE(engine::FileWritesFlush());
  EXPECT_EQ(RawRead(path), "after a full disk");
}

TEST_F(IoWriter, AMakerWithNothingToWriteLeavesTheFile) {
  const std::string path = dir / "save.json";
  ASSERT_TRUE(engine::FileWriteText(path, "kept"));
  engine::FileWriteLater(path, [](std::string&) { return false; });
  EXPECT_TRUE(engine::FileWritesFlush());
  EXPECT_EQ(RawRead(path), "kept");
  EXPECT_TRUE(log.Saw("nothing to write"));
}

}  // namespace
