// Online play between processes on this machine: the relay and two headless games on
// 127.0.0.1. The host and a joiner agree on the host, the joiner's press moves its fighter on
// the host, its leaving removes only its fighter, killing the relay drops the host to the main
// room, and a second connect to a new relay works. Every wait is bounded; every process stops
// by itself.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// A child process with its stderr in a file; killed at the end if it is still running.
class Child {
 public:
  Child(const std::vector<std::string>& args, const fs::path& errFile) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~Child() {
    if (pid_ > 0 && !done_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  // The exit status once it ended within the time, else -1.
  int Wait(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done_ && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        done_ = true;
        rc_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(20ms);
      }
    }
    return done_ ? rc_ : -1;
  }
  void Kill() {
    if (pid_ > 0 && !done_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      done_ = true;
    }
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int rc_ = -1;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class OnlineLoopback : public fdtest::HeadlessRunner {
 protected:
  std::string Log(const char* name) { return fdtest::ReadAll(dir_ / name); }
  bool LogHas(const char* name, const std::string& part, int times = 1) {
    return Count(Log(name), part) >= times;
  }
  std::unique_ptr<Child> StartRelay(int port) {
    fs::remove(dir_ / "port");
    auto relay = std::make_unique<Child>(
        std::vector<std::string>{FD_RELAY_PATH, "--port", std::to_string(port), "--port-file",
                                 (dir_ / "port").string(), "--max-seconds", "280"},
        dir_ / "relay.err");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(dir_ / "port") && fs::file_size(dir_ / "port") > 0; },
                        20s));
    return relay;
  }
  // A game paced at 60 frames a second that connects at frame 5 and, while not connected, again
  // every 150 frames; the test ends it once it has seen what it waits for.
  std::vector<std::string> Game(const char* name, int seed) {
    std::vector<std::string> args{FD_EXE_PATH, "--headless",  "--release",
                                  "6",         "--realtime",  "--frames",
                                  "9000",      "--seed",      std::to_string(seed),
                                  "--data-dir", (dir_ / name).string()};
    for (long f = 5; f < 9000; f += 150) {
      args.push_back("--online-connect");
      args.push_back(std::to_string(f));
    }
    return args;
  }
  // The id that follows `prefix` in a log.
  static std::string IdAfter(const std::string& log, const std::string& prefix) {
    const std::size_t at = log.find(prefix);
    if (at == std::string::npos) return "";
    return log.substr(at + prefix.size(), 36);
  }
};

TEST_F(OnlineLoopback, TwoGamesPlayThroughTheRelay) {
  auto relay = StartRelay(0);
  const int port = std::atoi(Log("port").c_str());
  ASSERT_GT(port, 0);
  setenv("FENNODRIP_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);

  Child host(Game("a", 11), dir_ / "a.err");
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "Friends can join you now!"); }, 90s))
      << Log("a.err");
  const std::string aId = IdAfter(Log("a.err"), "SPAWN FIGHTER: ");
  ASSERT_EQ(aId.size(), 36u);

  // The joiner taps Right again and again from early on.
  {
    std::ofstream taps(dir_ / "b.txt");
    for (int f = 60; f < 9000; f += 40) taps << f << " key down Right\n" << f + 25 << " key up Right\n";
  }
  std::vector<std::string> bArgs = Game("b", 22);
  bArgs.push_back("--input");
  bArgs.push_back((dir_ / "b.txt").string());
  Child joiner(bArgs, dir_ / "b.err");
  ASSERT_TRUE(joiner.started());
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "PLAYER JOINED THE GAME: "); }, 90s))
      << Log("a.err") << Log("b.err");
  const std::string bId = IdAfter(Log("a.err"), "PLAYER JOINED THE GAME: ");
  ASSERT_EQ(bId.size(), 36u);
  EXPECT_NE(aId, bId);
  // The joiner's presses reach the host, which moves the joiner's fighter.
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "INPUT: " + bId + " 7", 3); }, 90s))
      << Log("a.err");
  // Both agree on the host: the joiner took the host's sync (a peer's would be refused) and
  // made its copy of the host's fighter from it.
  ASSERT_TRUE(WaitFor([&] { return LogHas("b.err", "SPAWN FIGHTER: " + aId); }, 30s)) << Log("b.err");
  EXPECT_EQ(Count(Log("b.err"), "an error occured"), 0);

  // The joiner goes away: the relay says so, and only its fighter leaves the host's game.
  joiner.Kill();
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "BYE: " + bId); }, 30s)) << Log("a.err");
  {
    const std::string a = Log("a.err");
    EXPECT_EQ(Count(a, "PLAYER JOINED THE GAME: " + bId), 1);
    EXPECT_EQ(Count(a, "BYE: "), 1);
    const std::string spawned = "SPAWN FIGHTER: " + bId + " at ";
    const std::size_t s = a.find(spawned);
    const std::size_t at = a.find("BYE: " + bId + " left at ");
    ASSERT_NE(s, std::string::npos);
    ASSERT_NE(at, std::string::npos);
    const double spawnX = std::atof(a.c_str() + s + spawned.size());
    const double leftAt = std::atof(a.c_str() + at + bId.size() + 14);
    EXPECT_GT(leftAt, spawnX + 30);
    EXPECT_EQ(Count(a, "an error occured"), 0);
  }

  // Killing the relay takes the host down the disconnect path...
  relay->Kill();
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "Disconnected: 127.0.0.1"); }, 30s))
      << Log("a.err");
  EXPECT_TRUE(LogHas("a.err", "online: Disconnected..."));
  EXPECT_TRUE(WaitFor([&] { return LogHas("a.err", "ROOM START: RoomMain"); }, 30s));
  // ...and a new relay on the same port takes its next connect.
  auto relay2 = StartRelay(port);
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "WELCOME AND SET HOST!", 2); }, 90s))
      << Log("a.err");
  EXPECT_TRUE(WaitFor([&] { return LogHas("relay.err", aId + " joined; the host is " + aId); }, 10s));
  host.Kill();
  relay2->Kill();
  unsetenv("FENNODRIP_SERVER");
}

// A joiner whose relay stops lands on the main menu; the joined game neither deleted nor wrote
// over its own save, and the menu's Start brings its restaurant back from it.
TEST_F(OnlineLoopback, AJoinerWhoseRelayStopsLandsOnTheMainMenuWithItsSaveIntact) {
  // The joiner's own restaurant, saved with 777 coins on its map.
  {
    std::ofstream taps(dir_ / "seed.txt");
    taps << "20 key down Right\n25 key up Right\n";
  }
  ASSERT_EQ(Run("--headless --release 10 --frames 200 --input " + P("seed.txt"), "b"), 0) << err_;
  const fs::path save = dir_ / "b" / "fennodrip-save1.json";
  ASSERT_TRUE(fs::exists(save));
  {
    Json s = Json::parse(fdtest::ReadAll(save));
    s["maps"][s["mapId"].get<std::string>()]["coins"] = 777;
    std::ofstream(save) << s.dump();
  }
  const std::string mine = fdtest::ReadAll(save);
  fs::copy(dir_ / "b", dir_ / "ctrl");
  ASSERT_EQ(Run("--headless --release 10 --frames 240 --dump-state " + P("ctrl.json"), "ctrl"), 0);
  const double coins = (*fdtest::FindInstance(fdtest::ReadDump(dir_ / "ctrl.json"), "Game"))["coins"];

  auto relay = StartRelay(0);
  const int port = std::atoi(Log("port").c_str());
  ASSERT_GT(port, 0);
  setenv("FENNODRIP_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  Child host(Game("a", 11), dir_ / "a.err");
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "Friends can join you now!"); }, 90s))
      << Log("a.err");
  Child joiner(Game("b", 22), dir_ / "b.err");
  ASSERT_TRUE(WaitFor([&] { return LogHas("a.err", "PLAYER JOINED THE GAME: "); }, 90s))
      << Log("a.err") << Log("b.err");
  ASSERT_TRUE(WaitFor([&] { return LogHas("b.err", "WELCOME AND SET HOST!"); }, 30s));
  relay->Kill();
  ASSERT_TRUE(WaitFor([&] { return LogHas("b.err", "ROOM START: RoomMain"); }, 30s)) << Log("b.err");
  ASSERT_TRUE(WaitFor([&] { return LogHas("b.err", "main menu"); }, 30s)) << Log("b.err");
  joiner.Kill();
  host.Kill();
  unsetenv("FENNODRIP_SERVER");
  EXPECT_EQ(Count(Log("b.err"), "game save deleted"), 0);
  EXPECT_EQ(fdtest::ReadAll(save), mine) << "the joined game left the joiner's save alone";

  // The main menu's Start: the joiner's own restaurant, from its save.
  ASSERT_EQ(Run("--headless --release 10 --room RoomMain --frames 100 --dump-state " + P("probe.json"), "b"), 0);
  const Json probe = fdtest::ReadDump(dir_ / "probe.json");
  const Json* start = fdtest::FindButton(probe, "btnCallback");
  ASSERT_NE(start, nullptr);
  {
    std::ofstream click(dir_ / "start.txt");
    click << fdtest::ClickLine(100, fdtest::WindowPoint(probe, *start));
  }
  ASSERT_EQ(Run("--headless --release 10 --room RoomMain --frames 340 --input " + P("start.txt") +
                    " --dump-state " + P("back.json"),
                "b"),
            0);
  const Json back = fdtest::ReadDump(dir_ / "back.json");
  EXPECT_EQ(back["room"], "RoomGame");
  EXPECT_EQ((*fdtest::FindInstance(back, "Game"))["coins"], coins);
}

}  // namespace
