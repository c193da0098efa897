#include "characters/performance.h"

#include "characters/chef.h"
#include "engine/engine.h"
#include "frame/config.h"
#include "frame/settings.h"
#include "frame/utils.h"
#include "kitchen/shadows.h"

void PerformanceModeSet(bool on) {
  if (Shadows* s = GetShadows()) {
    s->perfMode = on;
    s->drawShadows = !on;
    s->drawBlood = !on;
    // Off goes back to 200, not the 250 the layer starts with.
    s->drawDropsMax = on ? 50 : 200;
  }
  engine::GetWorld().Each<Player>([&](Player& p) { p.movementTrail = !on; });
}

void PerformanceModeToggle() {
  Config* cfg = GetConfig();
  const bool on = !(cfg && PerformanceModeIsOn(cfg->cfg));
  CfgSet("cfgPerformance", on, true);
  PerformanceModeSet(on);
}
