#pragma once
// A pet's place in its player's fan of followers.
#include "engine/engine.h"
#include "engine/io/json.h"

struct FollowerInfo {
  double xOff = 0, yOff = 0;
  engine::Json ID = nullptr;
  double life = 0;
  double distOff = 0;  // extra distance, chosen at each layout
  double angle = 0;    // degrees: this pet's place in the fan
  int index = 0;
  engine::Ref<engine::Instance> obj;

  FollowerInfo() = default;
  FollowerInfo(int i, engine::Instance* instance) : index(i), obj(instance) {}
};
