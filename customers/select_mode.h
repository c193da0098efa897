#pragma once
// The upgrade selection mode, as the map calls it. Least form until the mode is built.
class Character;
class GameObject;
struct Trigger;

// Default callback of a select zone.
void SelectZoneActivated(GameObject& zone, Character& chr, Trigger& trigger);

// Opens the upgrade choice for the character, aimed at the target, from the zone.
void EnterSelectMode(Character& chr, GameObject& target, GameObject& zone);
// Leaves the upgrade choice, restoring the zones it hid.
void ExitSelectMode();
