#pragma once
// The level controller, least form until the customers' side is built: made by the game start,
// its first alarm one frame later spawns the chefs and starts the level with a hop of every chef.
#include "engine/engine.h"
#include "engine/io/json.h"

class LevelControl : public engine::Instance {
  FD_KIND(LevelControl, engine::Instance)

 public:
  bool firstLevelHold = true;  // cleared by the chef's first input
  bool active = false;
  bool spawnEnemies = false;
  int spawnBreak = 8;
  bool learnedTheControls = false;
  int popIndex = 0;
  bool startInNextStep = false;
  int endGameIn = 0;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void DumpFields(engine::Json& out) const override;
};

LevelControl* GetLevelControl();
