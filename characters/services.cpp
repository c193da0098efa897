#include "characters/services.h"

#include "frame/standin.h"

void CharsInit() { StandIn("CharsInit"); }
int GamepadCheck() {
  StandIn("GamepadCheck");
  return -1;
}
void GamepadSystemEvent(const std::string&, int) { StandIn("GamepadSystemEvent"); }
void ParticlesInit() { StandIn("ParticlesInit"); }
void CameraTrackPlayer() { StandIn("CameraTrackPlayer"); }
void PlayerControlsResetAll() {}
void SetCharactersRunning(bool) {}
