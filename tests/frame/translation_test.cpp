// Loading a language over the English base, titling the content, and the developer sheet sync
// against a small HTTP server on loopback.
#include "frame/translation.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/http.h"
#include "frame/strings.h"
#include "tests/frame/game_fixture.h"
#include "tests/engine/loopback_listen.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Answers every request with the reply its request line asks for, until stopped.
class SheetServer {
 public:
  using Answer = std::function<std::string(const std::string& requestLine)>;
  // Starts the server thread only once the socket listens and port_ is filled in. On failure it
  // adds a non-fatal failure, since ASSERT macros cannot be used in a constructor, and thread_
  // stays empty.
  explicit SheetServer(Answer answer) : answer_(std::move(answer)) {
    fd_ = fdtest::ListenLoopback(8, port_);
    if (fd_ < 0) {
      ADD_FAILURE() << "sheet server could not listen";
      return;
    }
    thread_ = std::thread([this] { Serve(); });
  }
  // The join comes before the close because Serve still polls and accepts on fd_ until it sees
  // stop_. An idle server notices within about 20 ms, one waiting for the rest of a request within
  // about 2 s.
  ~SheetServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Returns a copy made under the lock, because the server thread may append while a test reads.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Runs on thread_ and handles one connection at a time: read the header, note the request line,
  // send the answer, close.
  void Serve() {
    while (!stop_) {
      // The short timeout is what lets the loop look at stop_ again; a blocking accept would hang
      // the destructor's join.
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int conn = ::accept(fd_, nullptr, nullptr);
      if (conn < 0) continue;
      std::string request;
      char chunk[4096];
      // A request may arrive in several pieces, so it reads on until the blank line that ends the
      // headers. After 2 s of silence, or when the client closes, it goes on with whatever has
      // arrived.
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd c{conn, POLLIN, 0};
        if (::poll(&c, 1, 2000) <= 0) break;
        ssize_t got = ::recv(conn, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, static_cast<std::size_t>(got));
      }
      const std::string line = request.substr(0, request.find("\r\n"));
      {
        // Noted before the answer is sent, so a test that has its reply also finds the line in
        // Requests(). The inner block frees the lock before the slower answer and send.
        std::lock_guard lock(mutex_);
        requests_.push_back(line);
      }
      const std::string reply = answer_(line);
      std::size_t sent = 0;
      // send may take only part of the reply. MSG_NOSIGNAL turns a client that has already gone
      // into an error return instead of a SIGPIPE that would end the test process.
      while (sent < reply.size()) {
        ssize_t put = ::send(conn, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<std::size_t>(put);
      }
      ::close(conn);
    }
  }

  Answer answer_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // The constructor starts this thread in its body, when the members Serve uses are already
  // initialised.
  std::thread thread_;
};

// Builds a whole HTTP reply whose Content-Length matches the body, so an empty body is still a
// complete reply of length 0.
std::string Reply(int code, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(code) +
         " X\r\nContent-Type: text/csv\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Gives each test its own strings directory holding only the English base table, and collects the
// log lines written after boot so tests can count them.
class Translation : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The options outlive a single test, so the old directory is kept here and put back in
    // TearDown.
    savedStrings_ = engine::Options().stringsDir;
    // Process id and test name keep tests that run at the same time out of each other's files;
    // remove_all clears what a broken-off run with the same name left.
    strings_ = std::filesystem::temp_directory_path() /
               ("fd_lang_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(strings_);
    std::filesystem::create_directories(strings_);
    std::filesystem::copy_file(FD_SOURCE_DIR "/strings/english.json", Strings("english.json"));
    // Set before Boot, so the game already starts with the temporary directory.
    engine::Options().stringsDir = strings_.string();
    Boot(2);
    engine::SetLogSink([this](std::string_view l) {
      std::lock_guard lock(logMutex_);
      lines_.emplace_back(l);
    });
  }
  // The sink captures this fixture, so it is removed first. HTTP is then shut down before the
  // queue is emptied, so that no late reply reaches the next test. The directory goes last, after
  // the game itself is torn down.
  void TearDown() override {
    engine::SetLogSink(nullptr);
    engine::HttpShutdown();
    engine::Async().TakeAll();
    engine::Options().stringsDir = savedStrings_;
    GameTest::TearDown();
    std::filesystem::remove_all(strings_);
  }
  std::string Strings(const std::string& name) const { return (strings_ / name).string(); }
  std::string Text(const std::string& key) const {
    return engine::JsonString(GetConfig()->strings, key, "<none>");
  }
  // Counts lines that contain the part, not occurrences: a line holding it twice adds 1.
  int LinesWith(const std::string& part) {
    std::lock_guard lock(logMutex_);
    int n = 0;
    for (const std::string& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }
  void AddGerman() { LanguageAdd(Language("de", "Deutsch", "doc-de", "font_main", "de", true)); }
  // Only English gets its document id from this file; German carries "doc-de" in the Language that
  // AddGerman makes.
  void WriteSyncSettings(const std::string& address, const std::string& target) {
    engine::FileWriteText(
        DataFile("translation_sync.json"),
        engine::JsonDump(Json{
            {"sheetAddress", address}, {"docs", {{"en", "doc-en_1"}}}, {"targetDir", target}}));
  }
  // Delivers sheet replies to the game until `count` have come back.
  void PumpReplies(int count) {
    // Events are handed straight to the world without stepping frames. Each Http event counts,
    // failed requests included, and the 20 s limit turns a lost reply into a failure instead of a
    // hang. The final ASSERT leaves only this helper, so the calling test still runs on.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    int seen = 0;
    while (seen < count && std::chrono::steady_clock::now() < deadline) {
      std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
      for (const engine::AsyncEvent& ev : events) seen += ev.kind == engine::AsyncKind::Http;
      W().DeliverAsync(events);
      std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(seen, count);
  }

  std::filesystem::path strings_;
  std::string savedStrings_;
  std::mutex logMutex_;
  std::vector<std::string> lines_;
};

TEST_F(Translation, EnglishIsTheWholeBaseTableWithLineBreaksAndTitledItems) {
  // Three situations: an item with a row in the table, one without, and one whose old title must
  // be replaced.
  C().items = Json::array({Json{{"itemId", "cookHat"}}, Json{{"itemId", "neckBatTie"}},
                           Json{{"itemId", "santaHat"}, {"itemTitle", "old"}}});
  ASSERT_TRUE(TranslationLoad("en"));
  const Json english = StringsEN();
  EXPECT_EQ(C().strings.size(), english.size());
  EXPECT_EQ(Text("label_wave_x_cleared"), "Wave \n% cleared!");
  EXPECT_EQ(_s("label_wave_x_cleared", 10), "Wave \n10 cleared!");
  EXPECT_EQ(Text("label_leave"), "Leave ");
  EXPECT_EQ(C().language, "en");
  EXPECT_EQ(engine::JsonString(C().items[0], "itemTitle"), Text("cookHat"));
  EXPECT_NE(Text("cookHat"), "<none>");
  EXPECT_EQ(engine::JsonString(C().items[1], "itemTitle"), "neckBatTie");  // no row: its id
  EXPECT_EQ(engine::JsonString(C().items[2], "itemTitle"), Text("santaHat"));
}

TEST_F(Translation, ATranslationFallsBackToEnglishKeyByKey) {
  AddGerman();
  // One "key|text|" per line, in a file named by the upper-case language id. The text ends at the
  // second separator, so the carriage return of a "\r\n" ending never becomes part of it.
  engine::FileWriteText(Strings("DE.txt"),
                        "label_restart|Neustart|\n"
                        "label_exit||\n"  // empty: English stays
                        "a line without a separator\n"
                        "notAnEnglishKey|Nur hier|\n"  // not in the key set: not stored
                        "label_back|Zur#ck|\r\n"
                        "label_back|Zurueck|\r\n");  // a later line wins
  C().items = Json::array({Json{{"itemId", "cookHat"}}});
  ASSERT_TRUE(TranslationLoad("de"));
  EXPECT_EQ(C().language, "de");
  EXPECT_EQ(Text("label_restart"), "Neustart");
  EXPECT_EQ(Text("label_exit"), "Exit");
  EXPECT_EQ(Text("label_back"), "Zurueck");
  EXPECT_EQ(Text("notAnEnglishKey"), "<none>");
  EXPECT_EQ(Text("settings_music"), "Music");
  // The same size as English shows both directions: missing translations removed no key, and the
  // unknown key added none.
  EXPECT_EQ(C().strings.size(), StringsEN().size());
  EXPECT_EQ(engine::JsonString(C().items[0], "itemTitle"), Text("cookHat"));

  // No file at all: every text is English.
  std::filesystem::remove(Strings("DE.txt"));
  // Loading again starts from English, so "Neustart" from the earlier load must not linger.
  ASSERT_TRUE(TranslationLoad("de"));
  EXPECT_EQ(Text("label_restart"), "Restart");
}

TEST_F(Translation, AnUnknownLanguageShowsEnglishWithOneLogLine) {
  // An unknown id, a value of the wrong type and null all take the same path: the call returns
  // false, yet the full English table is in place.
  for (const Json& asked : {Json("xx"), Json(7), Json()}) {
    SCOPED_TRACE(asked.dump());
    // The collected lines pile up over the loop, so each round compares with its own starting
    // count.
    const int before = LinesWith("no language");
    EXPECT_FALSE(TranslationLoad(asked));
    EXPECT_EQ(LinesWith("no language"), before + 1);
    EXPECT_EQ(C().language, "en");
    EXPECT_EQ(_s("label_restart"), "Restart");
    EXPECT_EQ(C().strings.size(), StringsEN().size());
  }
}

TEST_F(Translation, TheLanguageListHoldsEnglishWithItsDocumentFromTheSettings) {
  ASSERT_EQ(C().languages.size(), 1u);
  const Json en = LanguageById("en");
  EXPECT_EQ(engine::JsonString(en, "name"), "English");
  // -1 stands for no request made; the sync tests look for 1 or more once one has started.
  EXPECT_EQ(engine::JsonNumber(en, "request"), -1);
  EXPECT_TRUE(en.value("full", false));
  EXPECT_EQ(engine::JsonString(en, "doc"), "");  // nothing built in
  EXPECT_TRUE(LanguageById("de").is_null());
  EXPECT_EQ(LanguageGetDefault().empty(), false);
}

TEST_F(Translation, ContentTitlesComeFromTheTableAndTheCheckLogsMarkedOnes) {
  C().strings = Json{{"cookHat", "Cook Hat"}, {"oddHat", "Odd Hat (!)"}, {"bat", "Bat"}};
  // The bare number among the items is no object, and titling must get past it.
  C().items = Json::array({Json{{"itemId", "cookHat"}}, Json{{"itemId", "oddHat"}}, Json(3)});
  C().itemStruct = Json{{"cookHat", Json{{"itemId", "cookHat"}}}};
  C().enemies = Json{{"bat", Json{{"enemyID", "bat"}}}};
  TranslateContent(true);
  EXPECT_EQ(engine::JsonString(C().itemStruct["cookHat"], "itemTitle"), "Cook Hat");
  EXPECT_EQ(engine::JsonString(C().items[0], "itemTitle"), "Cook Hat");
  EXPECT_EQ(engine::JsonString(C().items[1], "itemTitle"), "Odd Hat (!)");
  EXPECT_EQ(engine::JsonString(C().enemies["bat"], "enemyName"), "Bat");
  // Only the title marked "(!)" is logged, once and with its id.
  EXPECT_EQ(LinesWith("oddHat"), 1);
  EXPECT_EQ(LinesWith("cookHat"), 0);
}

// The first row is the header. German texts are taken from the third column, so a row with fewer
// fields has nothing to give.
const char* kGoodSheet =
    "\"key\",\"English\",\"Deutsch\"\n"
    "\"label_restart\",\"Restart\",\"Neustart\"\r\n"
    "\"label_exit\",\"Exit\",\"\"\n"                      // no translation: skipped
    "\"short row\"\n"                                     // too few fields: skipped
    "\"label_back\",\"Back\",\"Zur\\\"u|ck\"\n"           // a quote and a separator in the text
    "\"bad|key\",\"X\",\"Y\"\n"                           // a key that cannot be stored
    "\"chat_love_it\",\"Love it!\",\"Toll \\\\n {}\"\n";  // backslashes stay data

TEST_F(Translation, TheSheetSyncWritesEscapedDataForEveryLanguage) {
  AddGerman();
  SheetServer server([](const std::string& line) {
    if (line.find("sheet=DE") != std::string::npos) return Reply(200, kGoodSheet);
    return Reply(200, "\"key\",\"English\"\n\"label_restart\",\"Restart!\"\n");
  });
  const std::string target = Strings("out");
  WriteSyncSettings(server.Address(), target);
  TranslationsSync();
  EXPECT_GE(engine::JsonNumber(LanguageById("en"), "request", -1), 1);
  EXPECT_GE(engine::JsonNumber(LanguageById("de"), "request", -1), 1);
  PumpReplies(2);

  // The two requests are independent, so their order of arrival is not fixed.
  EXPECT_THAT(server.Requests(),
              ::testing::UnorderedElementsAre(
                  "GET /spreadsheets/d/doc-en_1/gviz/tq?tqx=out:csv&sheet=EN HTTP/1.1",
                  "GET /spreadsheets/d/doc-de/gviz/tq?tqx=out:csv&sheet=DE HTTP/1.1"));
  auto de = engine::FileReadText(target + "/DE.txt");
  ASSERT_TRUE(de.has_value());
  EXPECT_EQ(*de,
            "label_restart|Neustart|\n"
            "label_back|Zur\\uck|\n"
            "chat_love_it|Toll \\\\n {}|\n");
  auto table = engine::JsonLoadFile(target + "/DE.json");
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(*table, (Json{{"label_restart", "Neustart"},
                          {"label_back", "Zur\\uck"},
                          {"chat_love_it", "Toll \\\\n {}"}}));
  // English takes the second column, into the base table's own file.
  auto en = engine::JsonLoadFile(target + "/english.json");
  ASSERT_TRUE(en.has_value());
  EXPECT_EQ(*en, (Json{{"label_restart", "Restart!"}}));
  EXPECT_EQ(*engine::FileReadText(target + "/EN.txt"), "label_restart|Restart!|\n");

  // What was written reads back as a language.
  engine::Options().stringsDir = target;
  // The sync has just written an english.json with a single row. Without the full table over it,
  // "label_exit" would have no English text to fall back on.
  std::filesystem::copy_file(FD_SOURCE_DIR "/strings/english.json", target + "/english.json",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(TranslationLoad("de"));
  EXPECT_EQ(Text("label_restart"), "Neustart");
  EXPECT_EQ(Text("label_exit"), "Exit");
}

TEST_F(Translation, AFailedOrMalformedReplyKeepsTheFilesThatAreThere) {
  struct Case {
    const char* name;
    std::string reply;  // empty: nobody answers
  };
  // The two error replies carry well-formed rows, so the status code alone must reject them. The
  // cut connection promises 500 bytes and sends 5.
  const std::vector<Case> cases = {
      {"server error", Reply(500, std::string(kGoodSheet))},
      {"not found", Reply(404, "\"key\",\"a\",\"b\"\n\"label_exit\",\"x\",\"y\"\n")},
      {"an html page", Reply(200, "<!DOCTYPE html><html><body>Sign in</body></html>\n")},
      {"a header only", Reply(200, "\"key\",\"English\",\"Deutsch\"\n")},
      {"rows without fields", Reply(200, "\"key\",\"English\",\"Deutsch\"\n\"a\"\n\"b\"\n")},
      {"an empty body", Reply(200, "")},
      {"a cut connection", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n\"key\""},
  };
  AddGerman();
  const std::string target = Strings("out");
  std::filesystem::create_directories(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written afresh for each case, so damage done by one reply cannot carry over into the next
    // check.
    engine::FileWriteText(target + "/DE.txt", "label_exit|Beenden|\n");
    engine::FileWriteText(target + "/DE.json", "{\"label_exit\": \"Beenden\"}\n");
    SheetServer server([&](const std::string&) { return c.reply; });
    WriteSyncSettings(server.Address(), target);
    TranslationsSync();
    // Both languages get the same bad reply, and a failed request still counts as one that came
    // back.
    PumpReplies(2);
    EXPECT_EQ(*engine::FileReadText(target + "/DE.txt"), "label_exit|Beenden|\n");
    EXPECT_EQ(*engine::FileReadText(target + "/DE.json"), "{\"label_exit\": \"Beenden\"}\n");
    // No English file was there beforehand, so a bad reply must not create one either.
    EXPECT_FALSE(engine::FileExists(target + "/english.json"));
  }
}

TEST_F(Translation, TheSyncAsksForNothingWithoutItsSettings) {
  SheetServer server([](const std::string&) { return Reply(200, kGoodSheet); });
  TranslationsSync();  // no settings at all
  // The default here is 0, so the check passes only if -1 is really stored.
  EXPECT_EQ(engine::JsonNumber(LanguageById("en"), "request", 0), -1);
  EXPECT_EQ(LinesWith("no sheet address"), 1);

  // A document id that would change the address is not sent.
  engine::FileWriteText(
      DataFile("translation_sync.json"),
      engine::JsonDump(Json{{"sheetAddress", server.Address()}, {"docs", {{"en", "../x?y=1"}}}}));
  TranslationsSync();
  EXPECT_EQ(engine::JsonNumber(LanguageById("en"), "request", 0), -1);
  // Gives a request sent by mistake time to arrive; without the wait the empty list would prove
  // little.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Translation, TheKeySheetWritesDataNotCode) {
  const std::string target = Strings("out");
  // Nothing has to answer at this address: the sheet text is passed in directly, and only the
  // target directory is used.
  WriteSyncSettings("http://127.0.0.1:1", target);
  TranslationParseKeyData(
      "\"key\",\"text\"\n"
      "\"label_back\",\"Back\"\n"
      "\"#REF!\",\"broken\"\n"
      "\"lonely\"\n"
      "\"label_exit\",\"Exit\\\"); system(\\\"rm\"\n");
  // The 5 counts every row of the text, the header and the two unusable rows included.
  EXPECT_EQ(LinesWith("ParseKeyData 5"), 1);
  auto keys = engine::JsonLoadFile(target + "/string_keys.json");
  ASSERT_TRUE(keys.has_value());
  // Compared as text, so the key order counts too: the later row comes first. The quotes in the
  // value are gone and its backslashes remain, shown doubled by JSON escaping.
  EXPECT_EQ(keys->dump(), "{\"label_exit\":\"Exit\\\\); system(\\\\rm\",\"label_back\":\"Back\"}");
}

}  // namespace
