#pragma once
// The earlier game's online-play object. In this game its events do nothing.
#include "engine/engine.h"

class Network : public engine::Instance {
  FD_KIND(Network, engine::Instance)

 public:
  void OnCreate() override { persistent = true; }
};
