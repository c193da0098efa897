#pragma once
// The ground layer: one object for the whole run that draws, under every placed object, the
// station shadows and ground art, the floor zones, the tap-destination marker, item shadows and
// highlights and character shadows; over the finished world it draws the chef's control hint
// and the arrows to its point of interest. Its end step runs last, after everything has moved:
// it refreshes the in-view flags, runs the character pass and makes loose coins glint.
#include <array>
#include <optional>
#include <vector>

#include "characters/blood.h"
#include "customers/arrow_path.h"
#include "engine/engine.h"
#include "engine/io/json.h"
#include "kitchen/drop_record.h"

class Shadows : public engine::Instance {
  FD_KIND(Shadows, engine::Instance)

 public:
  double vLeft = 0, vRight = 0, vTop = 0, vBottom = 0;  // the camera's view, copied each end step
  int step = 0;                                        // end steps run in the game room
  bool drawDest = false;
  double xDest = 0, yDest = 0, scaleDest = 0;
  int shadowsDrawn = 0;  // station shadows of the last frame
  int createCount = 0;   // raised by the instance pool
  bool isGameRunning = true;
  bool drawControls = false;  // desktop browser without co-op only
  bool perfMode = false, drawShadows = true;
  bool drawBlood = true;
  int drawBloodMax = 25;
  int maxDrops = 250, drawDropsMax = 250;
  std::array<int, 5> fpsLog{60, 60, 60, 60, 60};
  int fpsAvg = 0, fpsFails = 0;
  std::vector<DropRecord> drops;  // the earlier game's loot records; nothing in the kitchen adds one
  std::vector<Blood> bloods;  // splat decals of the earlier game; nothing in the kitchen adds one
  int bloodCount = 0;
  std::optional<ArrowPath> arrowPath;  // the task pointer's trail; replaced by the next aim

  void OnCreate() override;
  void OnRoomStart() override;
  void OnEndStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

Shadows* GetShadows();
