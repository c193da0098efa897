#pragma once
// The chef's control function: turns this frame's input into a heading and wanted speed, a
// click target, and the first input that wakes the game up.
class PlayerFighter;

void SurvivorControls(PlayerFighter& chef);
void PlayerStartLevelUpAnim(PlayerFighter& chef);
