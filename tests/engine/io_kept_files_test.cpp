// Reads that refuse what they cannot take whole without waiting, files kept as found (never
// written, copied over or deleted), and copies kept aside under names of their own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/io/files.h"
#include "engine/io/writer.h"
#include "tests/engine/io_test_util.h"

namespace {

namespace fs = std::filesystem;

class IoKeptFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::FileWritesFlush();
    engine::FilesForgetKept();
  }
  fdtest::TempDir dir;
  fdtest::LogCatcher log;
};

TEST_F(IoKeptFiles, AReadTakesOnlyAPlainFileWithinTheBound) {
  ASSERT_TRUE(engine::FileWriteText(dir / "plain", std::string(64, 'x')));
  fs::create_directory(dir / "folder");
  // A socket: stat tells it apart, open never could read it.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir / "socket";
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, sockPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // One byte over the game's bound, sparse: it takes no disk.
  { std::ofstream(dir / "huge"); }
  fs::resize_file(dir / "huge", engine::kMaxReadBytes + 1);

  struct Case {
    const char* name;
    std::size_t bound;
    engine::FileReadResult want;
    const char* reason;  // part of it
  };
  const Case cases[] = {
      {"plain", 64, engine::FileReadResult::kRead, ""},
      {"plain", 63, engine::FileReadResult::kRefused, "larger than 63 bytes (64 bytes)"},
      {"missing", engine::kMaxReadBytes, engine::FileReadResult::kMissing, ""},
      {"folder", engine::kMaxReadBytes, engine::FileReadResult::kRefused, "a folder"},
      {"socket", engine::kMaxReadBytes, engine::FileReadResult::kRefused, "a socket"},
      {"huge", engine::kMaxReadBytes, engine::FileReadResult::kRefused, "larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bound));
    std::string text = "stale", reason;
    EXPECT_EQ(engine::FileTryRead(dir / c.name, text, reason, c.bound), c.want);
    if (c.want == engine::FileReadResult::kRead)
      EXPECT_EQ(text, std::string(64, 'x'));
    else
      EXPECT_TRUE(text.empty());
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
  ::close(sock);
  // The logging reads say the same.
  log.Clear();
  EXPECT_FALSE(engine::FileReadText(dir / "huge").has_value());
  EXPECT_TRUE(log.Saw("huge: larger than 16 MiB"));
}

TEST_F(IoKeptFiles, AKeptFileIsNeverWrittenCopiedOverOrDeleted) {
  const std::string kept = dir / "save.json", other = dir / "other.json";
  ASSERT_TRUE(engine::FileWriteText(kept, "the player's"));
  ASSERT_TRUE(engine::FileWriteText(other, "another"));
  engine::FileKeepAsFound(kept, "permission denied");
  EXPECT_TRUE(engine::FileIsKeptAsFound(kept));
  EXPECT_FALSE(engine::FileIsKeptAsFound(other));

  log.Clear();
  EXPECT_FALSE(engine::FileWriteText(kept, "fresh"));
  EXPECT_FALSE(engine::FileAppendText(kept, "more"));
  EXPECT_FALSE(engine::FileCopy(other, kept));
  EXPECT_FALSE(engine::FileDelete(kept));
  EXPECT_TRUE(log.Saw("not writing " + kept + ": it is kept as found (permission denied)"));
  EXPECT_TRUE(log.Saw("not deleting " + kept));
  // The background writer drops it at once: no retries that would run for ever.
  engine::FileWriteLater(kept, [](std::string& text) {
    text = "fresh";
    return true;
  });
  EXPECT_TRUE(engine::FileWritesFlush());
  EXPECT_EQ(engine::FileWritesPending(), 0);
  EXPECT_EQ(engine::FileReadText(kept).value_or("?"), "the player's");
  // Other files go on as ever.
  EXPECT_TRUE(engine::FileWriteText(other, "changed"));
  ASSERT_EQ(engine::FilesKeptAsFound().size(), 1u);
  EXPECT_EQ(engine::FilesKeptAsFound()[0].second, "permission denied");

  engine::FilesForgetKept();
  EXPECT_TRUE(engine::FileWriteText(kept, "fresh"));
}

TEST_F(IoKeptFiles, CopiesKeptAsideNeverReplaceAnEarlierOne) {
  const std::string base = dir / "save.json.bad";
  fs::create_directory(dir / "save.json.bad.3");  // a taken name that is not even a file
  struct Step {
    const char* text;
    const char* name;  // where it ends up
  };
  const Step steps[] = {
      {"first", "save.json.bad"},   {"second", "save.json.bad.2"},
      {"first", "save.json.bad"},  // already kept: not copied twice
      {"third", "save.json.bad.4"}, {"second", "save.json.bad.2"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    const std::optional<std::string> written = engine::FileWriteAside(base, s.text);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, dir / s.name);
  }
  EXPECT_EQ(engine::FileReadText(dir / "save.json.bad").value_or("?"), "first");
  EXPECT_EQ(engine::FileReadText(dir / "save.json.bad.2").value_or("?"), "second");
  EXPECT_EQ(engine::FileReadText(dir / "save.json.bad.4").value_or("?"), "third");
  EXPECT_TRUE(fs::is_directory(dir / "save.json.bad.3"));
  EXPECT_FALSE(fs::exists(dir / "save.json.bad.5"));
  // A failed write of the copy says so and leaves no name taken.
  engine::FilesFailNextWrites(1);
  log.Clear();
  EXPECT_FALSE(engine::FileWriteAside(base, "fourth").has_value());
  EXPECT_TRUE(log.Saw("save.json.bad.5"));
  EXPECT_FALSE(fs::exists(dir / "save.json.bad.5"));
}

}  // namespace
