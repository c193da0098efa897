#pragma once
// The command line of the fennodrip executable.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "frame/release.h"

struct AppOptions {
  bool headless = false;
  long frames = -1;            // headless: frames to run
  bool seedGiven = false;
  unsigned long long seed = 0;
  std::string inputFile;
  std::vector<std::pair<long, std::string>> screenshots;  // frame, PNG path
  std::string dumpFile;
  std::string dataDir;
  std::string date;            // headless start date and time, as given
  engine::DateTime start;      // ... and as read (2026-01-01 12:00 without --date)
  bool dev = false;
  int release = kReleaseDesktopStore;
  bool fullscreen = false;
  int width = 1280, height = 720;
  bool sizeGiven = false;      // --size was given
  bool help = false;
  // Headless: frames paced at 60 a second, and the frames at which the game connects to the
  // online test server (online play between processes on this machine).
  bool realtime = false;
  std::vector<long> onlineConnect;
  // The room the game goes to after its splash, in place of the restaurant (side rooms that
  // no path of the game reaches, such as the fighting test room).
  std::string room;
  // With --dev: the files the outfit editor's file chooser answers, in turn.
  std::vector<std::string> chooseImages;
  // With --dev: a JSON file of the store platform's leaderboard rows (desktop store build).
  std::string leaderboard;
};

// False with a message naming the fault when the arguments are bad.
bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* AppUsage();
