#include "legacy/loot.h"

#include "frame/standin.h"
#include "kitchen/drops.h"

void Box::OnCreate() {
  basex = x;
  basey = y;
}

void Box::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["basex"] = basex;
  out["basey"] = basey;
  out["ready"] = ready;
  out["hide"] = hide;
}

int BoxesInView(const std::string& kind) {
  int n = 0;
  engine::GetWorld().Each<Box>([&](Box& b) {
    if (b.ID == kind && b.inView && !b.hide) ++n;
  });
  return n;
}

void DropWasPicked(DropRecord&) { StandIn("DropWasPicked"); }
