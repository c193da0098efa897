// The scope stack, and the crash handler hearing about the first crash with those scopes.
#include "engine/core/crash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Report {
  int calls = 0;
  std::string message;
  std::vector<std::string> scopes;
};

// Static: the installed handler outlives each test.
Report& Last() {
  static Report report;
  return report;
}

void Remember(const std::string& message, const std::vector<std::string>& scopes) {
  Report& r = Last();
  ++r.calls;
  r.message = message;
  r.scopes = scopes;
}

class Crash : public ::testing::Test {
 protected:
  void SetUp() override {
    Last() = Report{};
    engine::InstallCrashHandler(Remember);
  }
};

TEST_F(Crash, GuardsNestAndUnwind) {
  EXPECT_THAT(engine::ScopeStack::Names(), IsEmpty());
  {
    engine::ScopeGuard frame("frame");
    {
      engine::ScopeGuard step("Customer step");
      engine::ScopeGuard order("order");
      EXPECT_THAT(engine::ScopeStack::Names(), ElementsAre("frame", "Customer step", "order"));
    }
    engine::ScopeGuard draw("draw");
    EXPECT_THAT(engine::ScopeStack::Names(), ElementsAre("frame", "draw"));
    // Each thread has its own stack.
    std::vector<std::string> other = {"?"};
    std::thread([&] { other = engine::ScopeStack::Names(); }).join();
    EXPECT_THAT(other, IsEmpty());
  }
  EXPECT_THAT(engine::ScopeStack::Names(), IsEmpty());
  engine::ScopeStack::Pop();  // one too many is ignored
  EXPECT_EQ(engine::ScopeStack::Depth(), 0);
}

TEST_F(Crash, DeepNestingKeepsTheOutermostNames) {
  static const char* const kNames[] = {"a", "b", "c"};
  for (int i = 0; i < 40; ++i) engine::ScopeStack::Push(kNames[i % 3]);
  std::vector<std::string> names = engine::ScopeStack::Names();
  ASSERT_EQ(names.size(), static_cast<std::size_t>(engine::ScopeStack::kMaxNames));
  EXPECT_EQ(names.front(), "a");
  EXPECT_EQ(names.back(), kNames[(engine::ScopeStack::kMaxNames - 1) % 3]);
  EXPECT_EQ(engine::ScopeStack::Depth(), 40);
  for (int i = 0; i < 40; ++i) engine::ScopeStack::Pop();
  engine::ScopeStack::Push("x");
  EXPECT_THAT(engine::ScopeStack::Names(), ElementsAre("x"));
  engine::ScopeStack::Pop();
}

TEST_F(Crash, ReportCrashCallsTheHandlerOnceWithTheScopes) {
  {
    engine::ScopeGuard frame("frame");
    engine::ScopeGuard save("save game");
    engine::ReportCrash("disk on fire");
    engine::ReportCrash("and again");  // a crash while reporting one is only logged
  }
  EXPECT_EQ(Last().calls, 1);
  EXPECT_EQ(Last().message, "disk on fire");
  EXPECT_THAT(Last().scopes, ElementsAre("frame", "save game"));

  engine::InstallCrashHandler(Remember);  // re-armed
  engine::ReportCrash("second run");
  EXPECT_EQ(Last().calls, 2);
  EXPECT_THAT(Last().scopes, IsEmpty());
}

TEST_F(Crash, CaughtExceptionReportsWhereItWasThrown) {
  // The way the main loop does it: the guards have unwound by the time of the catch.
  try {
    engine::ScopeGuard frame("frame");
    engine::ScopeGuard kind("Stove step");
    engine::ScopeGuard inner("recipe");
    throw std::runtime_error("no such recipe");
  } catch (const std::exception& e) {
    engine::ReportCrash(e.what());
  }
  EXPECT_EQ(Last().message, "no such recipe");
  EXPECT_THAT(Last().scopes, ElementsAre("frame", "Stove step", "recipe"));

  // An exception handled inside the game is forgotten once work goes on.
  engine::InstallCrashHandler(Remember);
  try {
    engine::ScopeGuard lookup("lookup");
    throw std::runtime_error("handled");
  } catch (const std::exception&) {
  }
  engine::ScopeGuard later("later");
  engine::ReportCrash("later crash");
  EXPECT_THAT(Last().scopes, ElementsAre("later"));
}

// Writes the report where the death test can see it. Called at most once, or the exit code shows.
void PrintOnce(const std::string& message, const std::vector<std::string>& scopes) {
  static int calls = 0;
  if (++calls > 1) std::_Exit(3);
  std::string line = "handled: " + message;
  for (const std::string& s : scopes) line += " | " + s;
  engine::SetLogSink(nullptr);
  engine::LogLine(line);
}

TEST(CrashDeathTest, FatalSignalsReachTheHandlerThenKill) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          engine::InstallCrashHandler(PrintOnce);
          engine::ScopeGuard g("oven");
          ::raise(sig);
        },
        ::testing::KilledBySignal(sig), "handled: signal SIG.* \\| oven");
  }
}

[[noreturn]] void Escape() noexcept(false) { throw std::logic_error("burnt pie"); }
void NoThrowWrapper() noexcept { Escape(); }

TEST(CrashDeathTest, UncaughtExceptionIsReportedOnceThenAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine::InstallCrashHandler(PrintOnce);
        engine::ScopeGuard g("serve");
        NoThrowWrapper();
      },
      ::testing::KilledBySignal(SIGABRT), "handled: uncaught exception: burnt pie");
}

// A crash while the program closes (a sanitizer's exit check, a destructor) must not reach the
// game's handler, which reads the world that is already gone.
TEST(CrashDeathTest, ACrashWhileClosingIsOnlyWrittenOut) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine::InstallCrashHandler(PrintOnce);
        engine::CrashHandlerClose();
        ::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "^crash while closing: signal SIGSEGV[^|]*$");
}

}  // namespace
