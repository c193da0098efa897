#pragma once
// Characters, controls and effects, as the frame calls them.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void CharsInit();
// The slot of a connected pad, or -1 when none is connected.
int GamepadCheck();
void GamepadSystemEvent(const std::string& type, int device);
void ParticlesInit();
void CameraTrackPlayer();
void PlayerControlsResetAll();
// Every character's isGameRunning follows the game state.
void SetCharactersRunning(bool running);
// The co-op game menu takes the Back action; false when it is not open.
bool GameMenuBack();
