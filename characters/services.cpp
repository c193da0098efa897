#include "characters/services.h"

#include "characters/character.h"
#include "characters/controls.h"
#include "characters/input_state.h"
#include "characters/track_ball.h"
#include "customers/services.h"
#include "frame/game.h"
#include "frame/standin.h"

void CharsInit() {
  StandIn("CharsInit");
  ControlSchemesInit();
}
int GamepadCheck() {
  StandIn("GamepadCheck");
  return -1;
}
void GamepadSystemEvent(const std::string&, int) { StandIn("GamepadSystemEvent"); }
void ParticlesInit() { StandIn("ParticlesInit"); }
void CameraTrackPlayer() {
  const Game* g = GetGame();
  const int mode = LevelControlOnHold() ? 6 : (g && g->playerCount > 1 ? 1 : 0);
  engine::GetWorld().Each<TrackBall>([mode](TrackBall& t) { t.type = mode; });
}
// Keys held across a pause must be pressed again.
void PlayerControlsResetAll() { PlayerInputReleaseAll(); }
void SetCharactersRunning(bool running) {
  engine::GetWorld().Each<Character>([running](Character& c) { c.isGameRunning = running; });
}
