/*
 * Connects the characters with the game around them: start-up, controllers, the camera's mode and
 * the running flag. Changes are pushed to the live instances at the moment of the call, so one
 * created later is not reached by an earlier call.
 */
#include "characters/services.h"

#include "characters/character.h"
#include "characters/chat.h"
#include "characters/controls.h"
#include "characters/input_state.h"
#include "characters/kinds.h"
#include "characters/track_ball.h"
#include "customers/services.h"
#include "frame/game.h"
#include "engine/input/input.h"
#include "characters/gamepad.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/strings.h"
#include "characters/chef.h"

void CharsInit() {
  CharKindsInit();
  ControlSchemesInit();
}
int GamepadCheck() {
  Config* c = GetConfig();
  if (!c) return -1;
  const int previous = c->gamepadCount;
  // Connected pads fill the slots without gaps: devices 1 and 3 become slots 0 and 1. Pads beyond
  // the list are still counted. The result is the first slot, 0, or -1 with no pad, and not a
  // device number.
  int n = 0;
  for (int device = 0; device < engine::input::kMaxPads; ++device) {
    if (!engine::input::PadConnected(device)) continue;
    if (n < static_cast<int>(c->gamepad.size())) c->gamepad[static_cast<std::size_t>(n)] = device;
    ++n;
  }
  if (n > 0) engine::input::SetPadDeadZone(0.2);
  c->gamepadCount = n;
  Log("Controllers: " + std::to_string(n) + " Previously: " + std::to_string(previous));
  return n > 0 ? 0 : -1;
}


void GamepadSystemEvent(const std::string& type, int device) {
  const Game* g = GetGame();
  if (type == "gamepad discovered") {
    const int slot = GamepadCheck();
    // Only a lone chef is switched to the pad by itself; with more players the pads are just
    // recounted.
    if (!g || g->playerCount != 1 || slot < 0) return;
    engine::GetWorld().Each<Player>([slot](Player& p) {
      if (p.controls == kSchemePad) return;
      p.controls = kSchemePad;
      p.device = slot;
      Chat(p, _s("system_gamepad_connected", slot));
    });
  } else if (type == "gamepad lost") {
    engine::GetWorld().Each<Player>([device](Player& p) {
      // The event gives a device number while the chef stores a slot, so the slot is translated
      // before comparing.
      if (p.controls != kSchemePad || GamepadDevice(p.device) != device) return;
      Chat(p, _s("system_gamepad_disconnected"));
      p.controls = kSchemeArrows;
    });
  }
}
void CameraTrackPlayer() {
  const Game* g = GetGame();
  // A level on hold takes precedence over the number of players; without a game the single-chef
  // mode is used.
  const int mode = LevelControlOnHold() ? kTrackIntro : (g && g->playerCount > 1 ? kTrackCoop : kTrackChef);
  engine::GetWorld().Each<TrackBall>([mode](TrackBall& t) { t.type = mode; });
}
// Keys held across a pause must be pressed again.
void PlayerControlsResetAll() { PlayerInputReleaseAll(); }
void SetCharactersRunning(bool running) {
  engine::GetWorld().Each<Character>([running](Character& c) { c.isGameRunning = running; });
}
