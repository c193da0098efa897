/*
 * Each accessor hands out one program-wide object built on first use; ResetWorld replaces the
 * world, so a reference taken from GetWorld before it must not be kept.
 */
#include "engine/engine.h"

#include <memory>

namespace engine {
namespace {
std::unique_ptr<World> gWorld;
}

World& GetWorld() {
  if (!gWorld) gWorld = std::make_unique<World>();
  return *gWorld;
}

void ResetWorld() { gWorld = std::make_unique<World>(); }

Random& Rng() {
  static Random random;
  return random;
}

Clock& GameClock() {
  static Clock clock;
  return clock;
}

AsyncQueue& Async() {
  static AsyncQueue queue;
  return queue;
}

RunOptions& Options() {
  static RunOptions options;
  return options;
}

}  // namespace engine
