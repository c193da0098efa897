#pragma once
// A good, coin or gift lying in the world: on a station's stack or loose on the ground. Pooled,
// so every spawn sets it up afresh (ItemSetup). It falls in from above, becomes pickable when it
// lands, and a picked coin or gift flies to the character that picked it.
#include "engine/engine.h"
#include "frame/game_object.h"

class Item : public GameObject {
  FD_KIND(Item, GameObject)

 public:
  int value = 1;
  int stackIndex = 0;
  bool highlight = false;
  double pickupRadius = 100;
  bool canBePicked = false;
  bool isDecoration = false;
  bool isBaggable = true;
  bool isDragged = false;
  engine::Ref<engine::Instance> target;
  double dragPickDist = 30;
  double rotAngle = 0, baseAngle = 0;
  bool drawShadow = true;
  double xShadScale = 1, yShadScale = 1, xShadow = 0, yShadow = 0;
  bool draw = true;
  int delayFor = 0;
  bool delayed = false;
  bool isPicked = false;
  double scaleTarget = 1;
  double yOff = -128;
  bool enterAnim = true;
  double dropSpd = 5;
  int freezeFor = 0;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(Json& out) const override;
};
