#include "engine/core/crash.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Scopes {
  const char* names[ScopeStack::kMaxNames] = {};
  int depth = 0;
  // Copied by the first guard an exception unwinds; no allocation while unwinding.
  const char* thrown[ScopeStack::kMaxNames] = {};
  int thrownDepth = 0;
  bool captured = false;
};

std::vector<std::string> ToNames(const char* const* names, int depth) {
  const int named = depth < ScopeStack::kMaxNames ? depth : ScopeStack::kMaxNames;
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(named));
  for (int i = 0; i < named; ++i) out.emplace_back(names[i] ? names[i] : "?");
  return out;
}

thread_local Scopes tScopes;

CrashHandler gHandler;
std::atomic<bool> gReported{false};
std::atomic<bool> gClosing{false};

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// Static so that it exists when the stack it replaces has overflowed.
alignas(16) char gAltStack[256 * 1024];

// True for the one caller that gets to report.
bool ClaimReport() { return !gReported.exchange(true); }

void WriteRaw(const char* text) {
  if (::write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

void Deliver(const std::string& message) {
  if (gClosing) {
    WriteRaw("crash while closing: ");
    WriteRaw(message.c_str());
    WriteRaw("\n");
    return;
  }
  std::vector<std::string> scopes = ScopeStack::CrashNames();
  if (gHandler) {
    gHandler(message, scopes);
    return;
  }
  std::string line = "crash: " + message;
  for (const std::string& s : scopes) line += " < " + s;
  LogLine(line);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (bad memory access)";
    case SIGABRT:
      return "SIGABRT (aborted)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    default:
      return "fatal signal";
  }
}

void OnSignal(int sig) {
  // Not async-signal-safe, but the process is going down anyway; a report beats none.
  if (ClaimReport()) Deliver(std::string("signal ") + SignalName(sig));
  // SA_RESETHAND restored the default action; this fires as soon as the handler returns.
  ::raise(sig);
}

void OnTerminate() {
  std::string message = "std::terminate";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      message = std::string("uncaught exception: ") + e.what();
    } catch (...) {
      message = "uncaught exception of unknown type";
    }
  }
  if (ClaimReport()) Deliver(message);
  // The SIGABRT handler sees the report was made and only lets the default action run.
  std::abort();
}

}  // namespace

void ScopeStack::Push(const char* name) {
  Scopes& s = tScopes;
  // New work outside any unwinding: an earlier exception was dealt with.
  if (s.captured && std::uncaught_exceptions() == 0) s.captured = false;
  if (s.depth < kMaxNames) s.names[s.depth] = name;
  ++s.depth;
}

void ScopeStack::Pop() {
  Scopes& s = tScopes;
  if (s.depth > 0) --s.depth;
}

std::vector<std::string> ScopeStack::Names() { return ToNames(tScopes.names, tScopes.depth); }

std::vector<std::string> ScopeStack::CrashNames() {
  const Scopes& s = tScopes;
  if (s.captured) return ToNames(s.thrown, s.thrownDepth);
  return Names();
}

int ScopeStack::Depth() { return tScopes.depth; }

ScopeGuard::ScopeGuard(const char* name) : uncaught_(std::uncaught_exceptions()) {
  ScopeStack::Push(name);
}

ScopeGuard::~ScopeGuard() {
  Scopes& s = tScopes;
  if (!s.captured && std::uncaught_exceptions() > uncaught_) {
    std::memcpy(s.thrown, s.names, sizeof s.names);
    s.thrownDepth = s.depth;
    s.captured = true;
  }
  ScopeStack::Pop();
}

void InstallCrashHandler(CrashHandler handler) {
  gHandler = std::move(handler);
  gReported = false;
  gClosing = false;
  static const bool closesAtExit = std::atexit(CrashHandlerClose) == 0;
  (void)closesAtExit;
  std::set_terminate(OnTerminate);

  stack_t alt{};
  alt.ss_sp = gAltStack;
  alt.ss_size = sizeof gAltStack;
  if (::sigaltstack(&alt, nullptr) != 0) LogLine("crash: no separate signal stack");

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

void CrashHandlerClose() { gClosing = true; }

void ReportCrash(const std::string& message) {
  if (!ClaimReport()) {
    LogLine("crash (after the first, not reported): " + message);
    return;
  }
  Deliver(message);
  tScopes.captured = false;
}

}  // namespace engine
