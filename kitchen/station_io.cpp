#include "kitchen/station_io.h"

#include "frame/standin.h"
#include "frame/stats.h"
#include "kitchen/station.h"

namespace {
template <typename R>
void Refresh(R& r) {
  r.isEmpty = r.count == 0;
  r.isFull = r.limit != 0 && r.count >= r.limit;
  r.freeRoom = r.limit != 0 ? r.limit - r.count : 99999;
}
}  // namespace

void UpdateCounts(Input& input) {
  if (input.hasItems) input.count = static_cast<int>(input.items.size());
  Refresh(input);
}

void UpdateCounts(Output& output) { Refresh(output); }

bool StationAddItemToOutputs(GameObject& station, const std::string& ID, int amount) {
  StandIn("StationAddItemToOutputs");
  for (Output& out : station.outputs) {
    if (out.ID != ID) continue;
    out.count += amount;
    StatOutChange(ID, amount);
    if (station.IsA<Station>()) static_cast<Station&>(station).hasOutput = out.count > 0;
    UpdateCounts(out);
    if (out.uses > 0 && --out.uses == 0) out.completed = true;
    return true;
  }
  return false;
}
