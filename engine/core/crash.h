#pragma once
// Crash reporting: a stack of named scopes per thread (what the game was doing), and one handler
// that hears about the first crash, whether a fatal signal, std::terminate, or an exception the
// main loop caught and passed to ReportCrash.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Names must outlive their scope (string literals, kind names).
class ScopeStack {
 public:
  static constexpr int kMaxNames = 32;
  // Deeper scopes are counted but not named: the outermost ones say where the game was.
  static void Push(const char* name);
  static void Pop();
  // Outermost first.
  static std::vector<std::string> Names();
  // The scopes an exception was thrown in, if one is unwinding or was just caught; else Names().
  static std::vector<std::string> CrashNames();
  static int Depth();
};

// When an exception unwinds through guards, the innermost one keeps a copy of the scopes, so
// that ReportCrash from the catch in the main loop still names where the throw happened.
struct ScopeGuard {
  explicit ScopeGuard(const char* name);
  ~ScopeGuard();
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  int uncaught_;
};

using CrashHandler =
    std::function<void(const std::string& message, const std::vector<std::string>& scopes)>;

// Sets the handler and hooks std::terminate and SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS (run on
// their own stack, so a stack overflow is reported too). After the handler the signal is raised
// again with its default action. Installing again replaces the handler and re-arms it.
void InstallCrashHandler(CrashHandler handler);
// Tells the handler (only the first crash is reported; later ones are logged) and returns, so
// the caller can shut down and exit 1 itself.
void ReportCrash(const std::string& message);
// The program is closing: what the handler reads (the world, the log) may already be torn
// down, so from here on a crash is only written to stderr as it stands. Also run at exit.
void CrashHandlerClose();

}  // namespace engine
