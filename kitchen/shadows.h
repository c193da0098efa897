#pragma once
// The ground-layer renderer. Here it counts instance creations and follows the running state.
#include "engine/engine.h"
#include "engine/io/json.h"

class Shadows : public engine::Instance {
  FD_KIND(Shadows, engine::Instance)

 public:
  bool isGameRunning = false;
  int createCount = 0;
  void OnCreate() override;
  void DumpFields(engine::Json& out) const override;
};

Shadows* GetShadows();
