#pragma once
// Select mode: the chef shops for upgrades on the map. The world goes under a dark veil, one
// floor zone per upgrade the target still offers is laid above the chef with its card floating
// over it, and an exit zone below. Walking onto a zone buys its tier; the exit zone, Escape,
// Back or walking to the view's edge ends the mode. The game is not paused meanwhile.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class Character;
class GameObject;
struct Trigger;

class SelectMode : public engine::Instance {
  FD_KIND(SelectMode, engine::Instance)

 public:
  int state = 4;
  engine::Ref<engine::Instance> player;  // the chef who shops
  engine::Ref<engine::Instance> target;  // the chef or worker being upgraded
  engine::Ref<engine::Instance> zone;    // the upgrade zone that opened the mode
  std::string title = "UPGRADE";
  engine::Json items = engine::Json::array();
  bool edgeArmed = false;  // the chef has been well inside the view since the mode opened

  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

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
