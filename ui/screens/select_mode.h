#pragma once
// Select mode's overlay: a dark veil over the world with the zones and the shopping chef drawn
// over it, each select zone's upgrade card floating above it inside the view, and the target's
// preview at the lower left. The world's side (customers/select_mode.h) opens, fills and closes
// it through its hooks.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class Character;
class GameObject;
class Zone;

// SelectMode's `state`: set at creation and never read.
inline constexpr int kSelectModeStateUnread = 4;

class SelectMode : public engine::Instance {
  FD_KIND(SelectMode, engine::Instance)

 public:
  int state = kSelectModeStateUnread;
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

// The hooks' bodies.
bool SelectOverlayIsOpen();
void SelectOverlayOpen(Character& chr, GameObject& target, GameObject& zone, double x, double y);
void SelectOverlayAddCard(Zone& zone, const engine::Json& row, GameObject& target, int index,
                          bool pointer);
void SelectOverlayPlaceCards();
// Buys on the zone's card when the coins (or stocks) cover it, else a coin bubble.
void SelectOverlayBuy(Zone& zone, Character& chr);
void SelectOverlayClose();
