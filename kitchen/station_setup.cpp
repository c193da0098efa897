#include "kitchen/station_setup.h"

#include <memory>

#include "frame/standin.h"
#include "kitchen/catalogue.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"

namespace {
Output& AddOutput(Station& s, const char* good, int period, int limit) {
  s.outputs.emplace_back(good, period, limit);
  return s.outputs.back();
}
void Connect(Output& out, std::shared_ptr<Stack> stack) {
  stack->isOutput = true;
  out.stack = std::move(stack);
}
}  // namespace

// The kinds that only grow or hold goods; the converters, fields with triggers, tables and the
// entrance come with the full set-up table.
void StationSetup(Station& s) {
  StandIn("StationSetup");
  s.visible = true;
  s.canBreak = false;
  if (const StationInfo* info = StationById(s.ID)) s.name = info->name;
  const engine::Ref<GameObject> self(&s);
  if (s.ID == "appleTree") {
    Connect(AddOutput(s, "apple", 240, 3), std::make_shared<StackArc>(self, 3, 160, 150, 270, 0, -20));
    s.outputIcon = engine::gfx::SpriteFind("sprite_ing_apple");
    s.upgradeOptions = Json::array({"outputCap", "outputSpeed"});
  } else if (s.ID == "hive") {
    Connect(AddOutput(s, "honey", 360, 3), std::make_shared<StackRegular>(self, 3, 150, 20, 55));
  } else if (s.ID == "shroomField") {
    Connect(AddOutput(s, "shroom", 360, 1), std::make_shared<StackRegular>(self, 1, 0, -30, 40));
  } else if (s.ID == "cashStack") {
    s.drawShadow = false;
    Connect(AddOutput(s, "coin", 0, 90), std::make_shared<StackCash>(self, 90, 0, 0, 9));
  } else if (s.ID == "tent") {
    s.yShad = 10;
    s.shadScale = 3.5;
  } else if (s.ID == "entrance" || s.ID == "guestTable" || s.ID == "recyclingBin") {
    s.drawInputs = false;
  }
}
