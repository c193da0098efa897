#pragma once
// Interactive: placed things that own area triggers. Station: every placed station of the map;
// it grows its produce onto its stacks, runs its triggers, falls in when placed and levels up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "frame/game_object.h"
#include "kitchen/catalogue.h"
#include "kitchen/triggers.h"

class Interactive : public GameObject {
  FD_KIND(Interactive, GameObject)

 public:
  std::vector<std::shared_ptr<Trigger>> triggers;
  int triggerCount = 0;
  bool isBeingActivated = false;
  bool playerInside = false;
  bool validPlayerInside = false;

  void OnCreate() override;
  void DumpFields(Json& out) const override;
};

// The owner's first trigger, the one its set-up adds; nullptr when it has none.
Trigger* GetTrigger(Interactive& owner);

// A station's state; a converter cooks in its own (kitchen/converter.h).
constexpr int kStationIdle = 10;

class Station : public Interactive {
  FD_KIND(Station, Interactive)

 public:
  // inputs and outputs live on GameObject, since customers hold them too.
  int inputCount = 0;
  std::vector<Recipe> recipes;
  SpriteId outputIcon = engine::gfx::kNoSprite;
  bool canBreak = false;
  int durabilityBase = 0, durabilityMax = 0, durability = 0;
  bool waitForPlayer = false;
  bool firstOutput = true;
  bool drawShadow = true;
  double shadScale = 2;
  double yShad = 15;
  SpriteId groundSprite = engine::gfx::kNoSprite;
  double scaleWiggle = 0;
  int stateTime = 0;
  bool hasOutput = false;
  bool triggered = false;
  bool drawInputs = true;
  double yOff = 0;
  // The full-stack alert of an output stack (kitchen/stacks.cpp raises it).
  bool drawStackAlert = false;
  int stackAlertTime = 0;
  int stackFirstPos = -1;  // index of the first taken place when the alert went up

  void OnCreate() override;
  void OnBeginStep() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  // Scale, drawn height and depth from the fields; each end step, and at once when placed, so a
  // station placed late in a frame is drawn and sorted right in that frame too.
  void ApplyPose();

 protected:
  // The produce generator; converters cook instead.
  void GenerateOutputs();
};

// The highest level a station kind reaches.
int StationMaxLevel(const Station& station);
// Sets the level, clamped to 1 .. the kind's maximum; nothing when that is the current level.
void StationUpgrade(Station& station, int level);

Station* StationFindById(std::string_view ID);
Station* StationFindNearestById(std::string_view ID, double x, double y, bool hasOutput = false);
// The nearest station with that output holding goods: counted ones, or a converter's dishes
// waiting on its stack.
Station* StationFindNearestByOutput(double x, double y, std::string_view ID);
int StationGetCount(std::string_view ID);
bool StationIsActive(std::string_view ID);
