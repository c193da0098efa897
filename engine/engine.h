#pragma once
// The engine's long-lived services, one each for the whole program.
#include "engine/core/async.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include <string>
#include <vector>

#include "engine/world/world.h"

namespace engine {

World& GetWorld();
// A fresh empty world (tests; a whole-game restart keeps the same world).
void ResetWorld();
Random& Rng();
Clock& GameClock();
AsyncQueue& Async();

struct RunOptions {
  bool headless = false;
  bool dev = false;
  std::string dataDir;
  std::string assetsDir;
  std::string stringsDir;
  // Headless online tests: the steps at which the game connects to its test server.
  std::vector<long> onlineConnectSteps;
  // The window's size or full screen was given at start: it wins over the game's own rule.
  bool windowGiven = false;
};
// What the app was started with; the game reads dev and the folders from here.
RunOptions& Options();

}  // namespace engine
