#pragma once
// Select mode: the chef shops for upgrades on the map. The world goes under a dark veil, one
// floor zone per upgrade the target still offers is laid above the chef with its card floating
// over it, and an exit zone below. Walking onto a zone buys its tier; the exit zone, Escape,
// Back or walking to the view's edge ends the mode. The game is not paused meanwhile.
#include "engine/io/json.h"

class Character;
class GameObject;
class Zone;
struct Trigger;

// The overlay over it all (the veil, the cards, the target's preview) is the interface's: these
// hooks open, fill and close it, set at start (game/hooks_ui.cpp). Left empty (a run with no
// interface) the world still changes as below, with no overlay and no cards to buy on.
struct SelectModeHooks {
  bool (*isOpen)() = nullptr;
  // The overlay at (x, y), for the chef shopping for the target from the upgrade zone.
  void (*open)(Character& chr, GameObject& target, GameObject& zone, double x, double y) = nullptr;
  // The card of the upgrade row over its select zone, the index-th; with a pointing hand.
  void (*addCard)(Zone& zone, const engine::Json& row, GameObject& target, int index,
                  bool pointer) = nullptr;
  void (*placeCards)() = nullptr;
  // The chef on the zone buys on its card when the coins or stocks cover it.
  void (*buy)(Zone& zone, Character& chr) = nullptr;
  // The cards and the overlay go; the chef is put below the upgrade zone.
  void (*close)() = nullptr;
};
// Replaces the whole set; setting the same set again changes nothing.
void SetSelectModeHooks(const SelectModeHooks& hooks);

// A point record; nothing makes one.
struct SelectModeItem {
  SelectModeItem(double x_, double y_) : x(x_), y(y_) {}
  double x = 0, y = 0;
};

// Select zone trigger: buys on the zone's card when the coins cover it, else a coin bubble.
void SelectZoneActivated(GameObject& zone, Character& chr, Trigger& trigger);
// Exit zone trigger.
void SelectModeExitActivated(GameObject& zone, Character& chr, Trigger& trigger);

// Opens select mode for the chef, aimed at the target, from the upgrade zone; closes it
// instead when it is already open.
void EnterSelectMode(Character& chr, GameObject& target, GameObject& zone);
// Closes select mode, putting the chef below the upgrade zone; nothing when it is not open.
void ExitSelectMode();
