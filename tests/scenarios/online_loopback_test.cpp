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
  std::unique_ptr<Child> StartRelay(int port) {
    fs::remove(dir_ / "port");
    auto relay = std::make_unique<Child>(
        std::vector<std::string>{FD_RELAY_PATH, "--port", std::to_string(port), "--port-file",
                                 (dir_ / "port").string(), "--max-seconds", "150"},
        dir_ / "relay.err");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(dir_ / "port") && fs::file_size(dir_ / "port") > 0; },
                        10s));
    return relay;
  }
  std::vector<std::string> Game(const char* name, long frames, int seed,
                                const std::vector<long>& connects) {
    std::vector<std::string> args{FD_EXE_PATH, "--headless", "--realtime", "--frames",
                                  std::to_string(frames), "--seed", std::to_string(seed),
                                  "--data-dir", (dir_ / name).string(), "--dump-state",
                                  (dir_ / (std::string(name) + ".json")).string()};
    for (long f : connects) {
      args.push_back("--online-connect");
      args.push_back(std::to_string(f));
    }
    return args;
  }
};

TEST_F(OnlineLoopback, TwoGamesPlayThroughTheRelay) {
  auto relay = StartRelay(0);
  const int port = std::atoi(Log("port").c_str());
  ASSERT_GT(port, 0);
  setenv("FENNODRIP_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);

  // The host connects at once and tries again late in its run, after the relay was replaced.
  Child host(Game("a", 1900, 11, {5, 1400, 1600}), dir_ / "a.err");
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(WaitFor([&] { return Log("a.err").find("Friends can join you now!") != std::string::npos; }, 30s))
      << Log("a.err");

  // The joiner holds Right for a second, then runs out and leaves.
  std::ofstream(dir_ / "b.txt") << "300 key down Right\n360 key up Right\n";
  std::vector<std::string> bArgs = Game("b", 480, 22, {5});
  bArgs.push_back("--input");
  bArgs.push_back((dir_ / "b.txt").string());
  Child joiner(bArgs, dir_ / "b.err");
  ASSERT_TRUE(joiner.started());
  ASSERT_EQ(joiner.Wait(60s), 0) << Log("b.err");
  const Json b = fdtest::ReadDump(dir_ / "b.json");
  Json bNet, aOnB;
  for (const Json& inst : b["instances"]) {
    if (inst.value("kind", "") == "Network") bNet = inst;
  }
  ASSERT_FALSE(bNet.is_null());
  const std::string bId = bNet["ID"].get<std::string>();
  const std::string aId = bNet["hostId"].get<std::string>();
  EXPECT_NE(aId, bId);
  EXPECT_FALSE(bNet["isHost"].get<bool>());
  EXPECT_EQ(Count(Log("b.err"), "WELCOME AND SET HOST!"), 1);

  // The host saw the joiner come, move right and leave; its own fighter stayed.
  ASSERT_TRUE(WaitFor([&] { return Log("a.err").find("BYE: " + bId) != std::string::npos; }, 20s))
      << Log("a.err");
  const std::string a = Log("a.err");
  EXPECT_EQ(Count(a, "PLAYER JOINED THE GAME: " + bId), 1);
  EXPECT_EQ(Count(a, "BYE: "), 1);
  EXPECT_EQ(Count(a, "BYE: " + aId), 0);
  {
    // Where the host spawned the joiner's fighter and where it was when it left: the held
    // Right carried it well to the right.
    const std::string spawned = "SPAWN FIGHTER: " + bId + " at ";
    const std::size_t s = a.find(spawned);
    const std::size_t at = a.find("BYE: " + bId + " left at ");
    ASSERT_NE(s, std::string::npos);
    ASSERT_NE(at, std::string::npos);
    const double spawnX = std::atof(a.c_str() + s + spawned.size());
    const double leftAt = std::atof(a.c_str() + at + bId.size() + 14);
    EXPECT_GT(leftAt, spawnX + 30);
    EXPECT_NE(a.find("online: New player joined!"), std::string::npos);
  }

  // Killing the relay takes the host down the disconnect path.
  relay->Kill();
  ASSERT_TRUE(WaitFor([&] { return Log("a.err").find("Disconnected: 127.0.0.1") != std::string::npos; }, 20s))
      << Log("a.err");
  // A new relay on the same port, and the host's next connect joins it.
  auto relay2 = StartRelay(port);
  ASSERT_EQ(host.Wait(90s), 0) << Log("a.err");
  relay2->Kill();
  const std::string aEnd = Log("a.err");
  EXPECT_EQ(Count(aEnd, "WELCOME AND SET HOST!"), 2);
  const Json aDump = fdtest::ReadDump(dir_ / "a.json");
  Json aNet;
  for (const Json& inst : aDump["instances"])
    if (inst.value("kind", "") == "Network") aNet = inst;
  ASSERT_FALSE(aNet.is_null());
  EXPECT_EQ(aNet["ID"], aId);
  EXPECT_EQ(aNet["hostId"], aId);
  EXPECT_TRUE(aNet["isHost"].get<bool>());
  EXPECT_EQ(aNet["server"], "local");
  unsetenv("FENNODRIP_SERVER");
}

}  // namespace
