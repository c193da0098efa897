#include "kitchen/shadows.h"

void Shadows::OnCreate() {
  persistent = true;
  depth = 199;
}

void Shadows::DumpFields(engine::Json& out) const {
  out["isGameRunning"] = isGameRunning;
  out["createCount"] = createCount;
}

Shadows* GetShadows() { return engine::GetWorld().First<Shadows>(); }
