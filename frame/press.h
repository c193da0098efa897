#pragma once
// One press, one receiver. The interface's input loop looks, once a frame, at everything a
// pointer press can land on (elements, bubbles, the HUD's buttons, clickable zones and the
// press areas below) and gives the press to the one drawn on top at that point; nothing else
// reacts to it. Things that are not interface elements take part as press areas.
#include <cstdint>
#include <vector>

#include "engine/engine.h"

// The draw passes, in the order the frame draws them: a later pass lies on top.
enum class PressPass { Draw = 0, DrawEnd = 1, DrawGui = 2, DrawGuiEnd = 3 };

// Where a receiver lies in the drawing order; a greater rank is drawn later, on top.
struct PressRank {
  int pass = 0;
  double depth = 0;  // a lower depth draws later
  engine::InstanceId order = 0;  // equal depths draw in creation order
  bool valid = false;
};
// The rank of an instance drawn in that pass.
PressRank PressRankOf(const engine::Instance& inst, PressPass pass);
// True when a lies on top of b (an invalid rank lies under everything).
bool PressAbove(const PressRank& a, const PressRank& b);

// The pointer of this frame's press in both spaces.
struct PressPoint {
  double guiX = 0, guiY = 0;
  double worldX = 0, worldY = 0;
};

// Something on screen that answers presses by itself: an instance that also derives from this.
// It is listed while it lives; the input loop asks it where it lies and gives it the press when
// it is the top receiver.
class PressArea {
 public:
  PressArea();
  virtual ~PressArea();
  PressArea(const PressArea&) = delete;
  PressArea& operator=(const PressArea&) = delete;

  // The part under the point, 0 for none (a receiver may have several parts).
  virtual int PressHit(const PressPoint& p) const = 0;
  // The draw pass it is drawn in.
  virtual PressPass PressDrawPass() const = 0;
  // The press landed on that part.
  virtual void PressTake(int part) = 0;
};

// Every living press area, in creation order.
const std::vector<PressArea*>& PressAreas();

// The receiver of the press that started the pointer's current hold (empty once the pointer
// is up); a drag asks it, so a hold that began on something else does not scroll a list below.
void PressHoldSet(const engine::Instance* receiver);
bool PressHoldIs(const engine::Instance* receiver);
// The pointer's current hold began on a receiver that still lives: whatever reads raw touches
// by itself leaves that hold alone.
bool PressHoldTaken();
