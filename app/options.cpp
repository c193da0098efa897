/*
 * Turns argv into an AppOptions in one left-to-right pass, then checks the options against each
 * other once all are known, so their order on the command line does not matter. A repeated option
 * with a single value keeps its last one, while screenshots, connect frames and chosen images add
 * up. Numbers go through ToLong, which takes a whole decimal string or nothing. The first fault
 * ends the parse with false and a message in error; out is then partly filled, so it is usable
 * only after true.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>

#include "engine/gfx/window_limits.h"

namespace {
// Reads s as one base-10 long and writes out only on success. strtol stops at the first character
// it cannot use, so end must stand on the terminator: "12x" fails at the x. A value too large for
// long fails through errno. Signs are accepted, so callers check the range themselves.
bool ToLong(const std::string& s, long& out) {
  // strtol on an empty string leaves end on the terminator and sets no error that must be relied
  // on, so "" would otherwise pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol leaves errno alone when it succeeds, so an older error would look like a failure here.
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}
}  // namespace

const char* AppUsage() {
  return "usage: fennodrip [--dev] [--fullscreen] [--size WxH] [--data-dir DIR]\n"
         "       fennodrip --headless --frames N [--seed S] [--input FILE]\n"
         "                 [--screenshot FRAME:FILE.png ...] [--dump-state FILE.json]\n"
         "                 [--data-dir DIR] [--date YYYY-MM-DD[THH:MM[:SS]]] [--dev]\n"
         "                 [--realtime] [--online-connect FRAME ...] [--room NAME]\n"
         "                 [--choose-image FILE ...] [--leaderboard FILE.json] (with --dev)\n"
         "       either form also takes [--release 3|4|6|10] (10, the desktop store release, by\n"
         "       default)";
}

bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as this option's value and moves i past it, so that the loop does
    // not read it as an option. Whatever comes next is taken, dashes or not: "--room --dev" names
    // a room "--dev" and leaves dev unset.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--dev") {
      out.dev = true;
    } else if (arg == "--realtime") {
      out.realtime = true;
    } else if (arg == "--online-connect") {
      long frame = 0;
      if (!value(v)) return false;
      if (!ToLong(v, frame) || frame < 0) {
        error = "--online-connect wants a frame number, not '" + v + "'";
        return false;
      }
      out.onlineConnect.push_back(frame);
    } else if (arg == "--release") {
      long r = 0;
      if (!value(v)) return false;
      if (!ToLong(v, r) || !(r == 3 || r == 4 || r == 6 || r == 10)) {
        error = "--release wants 3, 4, 6 or 10, not '" + v + "'";
        return false;
      }
      out.release = static_cast<int>(r);
    } else if (arg == "--room") {
      if (!value(out.room)) return false;
    } else if (arg == "--choose-image") {
      if (!value(v)) return false;
      out.chooseImages.push_back(v);
    } else if (arg == "--leaderboard") {
      if (!value(out.leaderboard)) return false;
    } else if (arg == "--fullscreen") {
      out.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      // The parse goes on, so a bad option elsewhere on the line still returns false.
      out.help = true;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      // Negative numbers are refused because the default of -1 stands for "not given" in the
      // checks after the loop; 0 counts as given.
      if (!ToLong(v, out.frames) || out.frames < 0) {
        error = "--frames wants a whole number of frames, not '" + v + "'";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      long s = 0;
      // The seed is read as a signed long, so values above its maximum are refused although
      // out.seed is unsigned.
      if (!ToLong(v, s) || s < 0) {
        error = "--seed wants a non-negative whole number, not '" + v + "'";
        return false;
      }
      out.seed = static_cast<unsigned long long>(s);
      out.seedGiven = true;
    } else if (arg == "--input") {
      if (!value(out.inputFile)) return false;
    } else if (arg == "--dump-state") {
      if (!value(out.dumpFile)) return false;
    } else if (arg == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (arg == "--date") {
      if (!value(out.date)) return false;
      if (!engine::Clock::ParseDate(out.date, out.start)) {
        error = "--date wants YYYY-MM-DD[THH:MM[:SS]], not '" + out.date + "'";
        return false;
      }
    } else if (arg == "--size") {
      if (!value(v)) return false;
      // Splits at the first x: "1280x720" gives "1280" and "720". A second x falls into the
      // height, which ToLong then refuses. The sides are range-checked as longs, before the casts
      // to int.
      const auto xpos = v.find('x');
      long w = 0, h = 0;
      if (xpos == std::string::npos || !ToLong(v.substr(0, xpos), w) ||
          !ToLong(v.substr(xpos + 1), h) || !engine::gfx::WindowSideInRange(w) ||
          !engine::gfx::WindowSideInRange(h)) {
        error = "--size wants WIDTHxHEIGHT, not '" + v + "'";
        return false;
      }
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
      out.sizeGiven = true;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      // Only the first colon separates, so the path may hold more of them: "30:a:b.png" is frame
      // 30 and path "a:b.png". An empty path is refused.
      const auto colon = v.find(':');
      long frame = 0;
      if (colon == std::string::npos || !ToLong(v.substr(0, colon), frame) || frame < 0 ||
          colon + 1 >= v.size()) {
        error = "--screenshot wants FRAME:FILE.png, not '" + v + "'";
        return false;
      }
      out.screenshots.emplace_back(frame, v.substr(colon + 1));
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // Checked after the loop because --dev may follow the option that needs it.
  if (!out.chooseImages.empty() && !out.dev) {
    error = "--choose-image belongs to --dev runs";
    return false;
  }
  if (!out.leaderboard.empty() && !out.dev) {
    error = "--leaderboard belongs to --dev runs";
    return false;
  }
  if (out.headless && out.frames < 0) {
    error = "--headless needs --frames N";
    return false;
  }
  for (const auto& [frame, path] : out.screenshots) {
    // Frames run 0 .. N-1: a later one would never be drawn, and the run would end without it.
    if (out.headless && frame >= out.frames) {
      error = "--screenshot frame " + std::to_string(frame) + " is not run: --frames " +
              std::to_string(out.frames) + " runs frames 0 to " + std::to_string(out.frames - 1);
      return false;
    }
  }
  if (!out.headless && (out.realtime || !out.onlineConnect.empty())) {
    error = "--realtime and --online-connect belong to --headless runs";
    return false;
  }
  if (!out.headless && (out.frames >= 0 || !out.inputFile.empty() || !out.dumpFile.empty() ||
                        !out.screenshots.empty())) {
    error = "--frames, --input, --screenshot and --dump-state belong to --headless runs";
    return false;
  }
  return true;
}
