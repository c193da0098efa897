// fennodrip: opens the game in a window, or runs it headless from a script for tests.
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/audio/mixer.h"
#include "engine/core/crash.h"
#include "engine/core/pacer.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/gfx/vsync.h"
#include "engine/input/input.h"
#include "engine/input/script.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/socket.h"
#include "engine/io/writer.h"
#include "frame/release.h"
#include "game/boot.h"

namespace {

constexpr int kStepsPerSecond = 60;

bool gCrashed = false;

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // a crash, or an output that could not be written
constexpr int kExitBadSetup = 2;  // bad arguments, input script, data folder or room
// A headless run that ends with a file of the game not written: still pending after its
// tries, or kept as found since the start.
constexpr int kExitNotSaved = 3;

// Logs every file this run leaves unwritten; true when there is one.
bool ReportUnsavedFiles() {
  bool any = false;
  for (const std::string& path : engine::FileWritesPendingPaths()) {
    engine::LogLine("exit: " + path + " is not saved: its last write failed every try");
    any = true;
  }
  for (const auto& [path, why] : engine::FilesKeptAsFound()) {
    engine::LogLine("exit: " + path + " is not saved in this run: it is kept as found (" + why +
                    ")");
    any = true;
  }
  return any;
}

// Until the game installs its own crash log writer, a crash goes to crash.log in the data folder.
void WriteCrashLog(const std::string& message, const std::vector<std::string>& scopes) {
  gCrashed = true;
  std::string text = "fennodrip crashed: " + message + "\n";
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) text += "  in " + *it + "\n";
  std::fputs(text.c_str(), stderr);
  engine::FileWriteText(engine::DataPath("crash.log"), text);
}

void DeliverBetweenFrames() {
  engine::TcpPoll();
  std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
  if (!events.empty()) engine::GetWorld().DeliverAsync(events);
}

// One step, with exceptions turned into the crash log. False when the game crashed.
bool SafeStep() {
  try {
    DeliverBetweenFrames();
    engine::GetWorld().Step();
    return true;
  } catch (const std::exception& e) {
    engine::ReportCrash(e.what());
  } catch (...) {
    engine::ReportCrash("unknown exception");
  }
  return false;
}

int RunHeadless(const AppOptions& opt, unsigned long long seed) {
  std::vector<engine::input::ScriptEvent> script;
  if (!opt.inputFile.empty()) {
    auto text = engine::FileReadText(opt.inputFile);
    if (!text) {
      std::fprintf(stderr, "fennodrip: cannot read input script '%s'\n", opt.inputFile.c_str());
      return kExitBadSetup;
    }
    std::string error;
    if (!engine::input::ParseInputScript(*text, script, error)) {
      std::fprintf(stderr, "fennodrip: %s\n", error.c_str());
      return kExitBadSetup;
    }
  }
  engine::World& world = engine::GetWorld();
  // Only the frames a screenshot saves, and the few before each, are rasterised: the picture
  // of a frame depends on no earlier ones but those (which art sizes have settled), so the rest
  // only run their draw events. FENNODRIP_DRAW_EVERY_FRAME=1 draws them all (to check that the
  // pictures come out the same).
  const char* everyFrame = std::getenv("FENNODRIP_DRAW_EVERY_FRAME");
  const bool drawAll = everyFrame && std::string(everyFrame) == "1";
  std::size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long frame = 0; frame < opt.frames; ++frame) {
    if (opt.realtime) std::this_thread::sleep_until(start + frame * std::chrono::microseconds(16667));
    engine::input::BeginFrame();
    while (next < script.size() && script[next].frame <= frame)
      engine::input::ApplyScriptEvent(script[next++]);
    bool shot = drawAll;
    for (const auto& s : opt.screenshots)
      shot = shot || (s.first >= frame && s.first - frame <= engine::gfx::kFramesArtLooksBack);
    world.SetDrawEnabled(shot);
    if (!SafeStep()) return kExitFailed;
    for (const auto& [shotFrame, path] : opt.screenshots) {
      if (shotFrame != frame) continue;
      if (!engine::gfx::Screenshot(path)) {
        std::fprintf(stderr, "fennodrip: could not write screenshot '%s'\n", path.c_str());
        return kExitFailed;
      }
    }
    if (world.EndRequested()) break;
  }
  engine::FileWritesFlush();  // the run's files are on disk before its dump is
  if (!opt.dumpFile.empty()) {
    engine::Json full = world.Dump();
    engine::Json out;
    out["frame"] = full["frame"];
    out["room"] = full["room"];
    out["seed"] = seed;
    out["instances"] = std::move(full["instances"]);
    if (!engine::FileWriteText(opt.dumpFile, engine::JsonDump(out, 1) + "\n")) {
      std::fprintf(stderr, "fennodrip: could not write the state dump '%s'\n",
                   opt.dumpFile.c_str());
      return kExitFailed;
    }
  }
  return kExitOk;
}

// The game thread's CPU time in ms: what a frame cost it, without the time the machine gave to
// other programs.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What one window frame cost, in ms of wall time: its steps (logic and drawing), the wait
// for its due time, its present; and the game thread's CPU time for the steps.
struct FrameCost {
  double intervalMs = 0;  // from the previous present's end to this one's
  double workMs = 0, waitMs = 0, presentMs = 0, cpuMs = 0;
  double lateMs = 0;  // how far past its due time the present began
  int steps = 0;
};

// FENNODRIP_FRAME_LOG=1: a line every 600 frames on the window's frame intervals and costs.
// FENNODRIP_FRAME_TIMES=FILE: every frame's costs, written to FILE at exit (tools/pacing.sh).
class FrameCostLog {
 public:
  FrameCostLog() {
    const char* log = std::getenv("FENNODRIP_FRAME_LOG");
    periodic_ = log && *log && std::string(log) != "0";
    if (const char* file = std::getenv("FENNODRIP_FRAME_TIMES"); file && *file) {
      file_ = file;
      all_.reserve(kKeptFrames);  // up front: no allocation while the game runs
    }
  }
  void Add(engine::FramePacer& pacer, const FrameCost& c) {
    if (!file_.empty() && all_.size() < kKeptFrames) all_.push_back(c);
    if (!periodic_) return;
    sum_.workMs += c.workMs;
    sum_.presentMs += c.presentMs;
    sum_.cpuMs += c.cpuMs;
    max_.workMs = std::max(max_.workMs, c.workMs);
    max_.presentMs = std::max(max_.presentMs, c.presentMs);
    max_.cpuMs = std::max(max_.cpuMs, c.cpuMs);
    if (++frames_ < 10 * kStepsPerSecond) return;
    const engine::FramePacer::Stats s = pacer.TakeStats();
    char line[400];
    std::snprintf(line, sizeof line,
                  "frame intervals: %d in %.2f s (%.1f fps), %d over 20 ms, median %.1f ms, "
                  "99th percentile %.1f ms, longest %.1f ms; steps %.2f ms a frame on average, "
                  "%.1f ms at most; present %.2f ms on average, %.1f ms at most; game thread CPU "
                  "%.2f ms a frame on average, %.1f ms at most",
                  s.frames, s.seconds, s.seconds > 0 ? s.frames / s.seconds : 0.0, s.over20ms,
                  s.p50Ms, s.p99Ms, s.longestMs, sum_.workMs / frames_, max_.workMs,
                  sum_.presentMs / frames_, max_.presentMs, sum_.cpuMs / frames_, max_.cpuMs);
    engine::LogLine(line);
    frames_ = 0;
    sum_ = max_ = FrameCost{};
  }
  // At exit, off the running game.
  void Write() const {
    if (file_.empty()) return;
    std::string text = "interval_ms work_ms wait_ms present_ms cpu_ms steps late_ms\n";
    char line[160];
    for (const FrameCost& c : all_) {
      std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f %.3f %d %.3f\n", c.intervalMs,
                    c.workMs, c.waitMs, c.presentMs, c.cpuMs, c.steps, c.lateMs);
      text += line;
    }
    if (!engine::FileWriteText(file_, text))
      std::fprintf(stderr, "fennodrip: could not write the frame times to '%s'\n", file_.c_str());
  }

 private:
  static constexpr std::size_t kKeptFrames = 60 * 60 * kStepsPerSecond;  // an hour
  bool periodic_ = false;
  std::string file_;
  std::vector<FrameCost> all_;
  int frames_ = 0;
  FrameCost sum_, max_;
};

double MsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

int RunWindow() {
  using SteadyClock = std::chrono::steady_clock;
  engine::World& world = engine::GetWorld();
  std::string noVsync;
  const bool vsync = engine::gfx::VsyncEnable(kStepsPerSecond, noVsync);
  engine::FramePacer pacer(kStepsPerSecond, vsync, noVsync);
  std::string renderer = " (renderer ";
  renderer += engine::gfx::RendererName();
  renderer += ')';
  if (!vsync) engine::LogLine(pacer.Describe() + renderer);
  bool logged = !vsync;
  bool quit = false;
  FrameCostLog costs;
  // On a busy machine the frames' due times are kept only if the game thread is woken and run
  // when they come; where the system allows it (nothing changes otherwise), it asks to be first.
  if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH) != 0)
    engine::LogLine(std::string("frame pacing: the game thread keeps its normal priority (") +
                    SDL_GetError() + ")");
  // The frame is presented when it is due, not when its drawing ends.
  engine::gfx::HoldPresent(true);
  SteadyClock::time_point lastPresent{};
  while (!quit && !world.EndRequested()) {
    const int steps = pacer.BeginFrame();
    const auto workStart = SteadyClock::now();
    const double cpuStart = ThreadCpuMs();
    for (int s = 0; s < steps && !quit; ++s) {
      engine::input::BeginFrame();
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) quit = true;
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          engine::gfx::SetWindowSize(ev.window.data1, ev.window.data2);
        engine::input::HandleSdlEvent(ev);
      }
      // Only the last catch-up step is drawn to the window.
      world.SetDrawEnabled(s == steps - 1);
      if (!SafeStep()) return kExitFailed;
    }
    FrameCost cost;
    cost.steps = steps;
    cost.cpuMs = ThreadCpuMs() - cpuStart;
    const auto workEnd = SteadyClock::now();
    pacer.WaitToPresent();
    const auto presentStart = SteadyClock::now();
    engine::gfx::PresentHeld();
    const auto presentEnd = SteadyClock::now();
    cost.workMs = MsBetween(workStart, workEnd);
    cost.waitMs = MsBetween(workEnd, presentStart);
    cost.presentMs = MsBetween(presentStart, presentEnd);
    if (pacer.mode() == engine::FramePacer::Mode::Timer && presentStart > pacer.Due())
      cost.lateMs = MsBetween(pacer.Due(), presentStart);
    cost.intervalMs = lastPresent == SteadyClock::time_point{} ? 0 : MsBetween(lastPresent, presentEnd);
    lastPresent = presentEnd;
    if (pacer.EndFrame()) {
      engine::gfx::VsyncDisable();
      if (logged) engine::LogLine(pacer.Describe() + renderer);  // a change later in the run
    }
    if (!logged && pacer.Settled()) {
      engine::LogLine(pacer.Describe() + renderer);
      logged = true;
    }
    costs.Add(pacer, cost);
  }
  engine::gfx::HoldPresent(false);
  costs.Write();
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Art sheets and frames are large blocks made and freed as sizes come and go: each mapped on
  // its own, a freed one goes back to the system rather than leaving a hole in the heap (glibc
  // would otherwise raise its threshold past them after the first is freed). Art of a few
  // thousand pixels comes and goes too, and left the heap a fifth free in a long 4K run.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024);
  AppOptions opt;
  std::string error;
  if (!ParseAppOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "fennodrip: %s\n%s\n", error.c_str(), AppUsage());
    return kExitBadSetup;
  }
  if (opt.help) {
    std::printf("%s\n", AppUsage());
    return kExitOk;
  }
  const engine::DateTime start = opt.start;
  if (opt.headless) {
    // No display or sound card is needed, or touched.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  const std::string dataDir = engine::ResolveDataDir(opt.dataDir);
  engine::SetDataDir(dataDir);
  if (!engine::EnsureDir(dataDir)) {
    std::fprintf(stderr, "fennodrip: cannot create the data folder '%s'\n", dataDir.c_str());
    return kExitBadSetup;
  }
  // Before any writer starts: what is left now is from a run that was cut off mid-write.
  engine::SweepStaleTemporaries(dataDir);
  engine::InstallCrashHandler(WriteCrashLog);

  engine::RunOptions& run = engine::Options();
  run.headless = opt.headless;
  run.dev = opt.dev;
  run.dataDir = dataDir;
  run.assetsDir = engine::FindReadOnlyDir("assets");
  run.stringsDir = engine::FindReadOnlyDir("strings");
  run.onlineConnectSteps = opt.onlineConnect;
  run.windowGiven = opt.fullscreen || opt.sizeGiven;
  GameSetStartRoom(opt.room);
  if (opt.dev) GameSetChosenImages(opt.chooseImages);
  if (opt.dev && !opt.leaderboard.empty()) GameSetLeaderboardFile(opt.leaderboard);
  ReleaseChoose(opt.release);

  // Headless runs replay byte for byte: a fixed clock, and a fixed seed unless one is given.
  if (opt.headless) engine::GameClock().UseFixed(start);
  else engine::GameClock().UseReal();
  unsigned long long seed = opt.seed;
  if (opt.seedGiven) {
    engine::Rng().SetSeed(seed);
  } else if (opt.headless) {
    seed = 1;
    engine::Rng().SetSeed(seed);
  } else {
    engine::Rng().SeedFromClock();
    seed = engine::Rng().Seed();
  }

  engine::gfx::InitOptions gfxOptions;
  gfxOptions.headless = opt.headless;
  gfxOptions.width = opt.width;
  gfxOptions.height = opt.height;
  gfxOptions.assetsDir = run.assetsDir;
  if (!engine::gfx::Init(gfxOptions)) {
    std::fprintf(stderr, "fennodrip: no renderer could be made\n");
    return kExitFailed;
  }
  engine::gfx::SetWindowSize(opt.width, opt.height);
  if (opt.fullscreen) engine::gfx::SetFullscreen(true);
  engine::audio::Init(run.assetsDir, opt.headless);
  engine::input::Init(opt.headless);

  int status = kExitOk;
  try {
    GameInstall();
    // The first room is the splash itself, which would only go on to itself.
    if (!opt.room.empty() && engine::GetWorld().RoomIndex(opt.room) <= 0) {
      std::fprintf(stderr, "fennodrip: --room: no room '%s' follows the splash\n",
                   opt.room.c_str());
      status = kExitBadSetup;
    } else {
      engine::GetWorld().Start();
    }
  } catch (const std::exception& e) {
    engine::ReportCrash(e.what());
    status = kExitFailed;
  }
  if (status == kExitOk) status = opt.headless ? RunHeadless(opt, seed) : RunWindow();
  if (gCrashed) status = kExitFailed;
  // The last save reaches the disk before the program ends (a failing disk gets a few tries).
  for (int i = 0; i < 3 && !engine::FileWritesFlush(); ++i) SDL_Delay(200);
  if (ReportUnsavedFiles() && opt.headless && status == kExitOk) status = kExitNotSaved;

  engine::TcpCloseAll();
  engine::HttpShutdown();
  engine::audio::Shutdown();
  engine::gfx::Shutdown();
  SDL_Quit();
  // What the game's crash handler reads is torn down from here on.
  engine::CrashHandlerClose();
  return status;
}
