#pragma once
// The earlier fighting game's loot: supply boxes and the crediting of collected drops. The
// fighting code owns them; these are the least the ground layer's drop records need.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

struct DropRecord;

class Box : public engine::Instance {
  FD_KIND(Box, engine::Instance)

 public:
  std::string ID = "weapon";
  double basex = 0, basey = 0;
  bool active = true, ready = false, hide = false, picked = false, inView = true;

  void OnCreate() override;
  void DumpFields(engine::Json& out) const override;
};

// Boxes of the kind that are in view and not hidden.
int BoxesInView(const std::string& kind);
// Credits a collected drop record to its picker.
void DropWasPicked(DropRecord& drop);
