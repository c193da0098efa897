#pragma once
// One row of the unlock-progress pop-up: a locked item's progress bar filling up after a short
// wait, its icon on a card, and a check mark that bumps in once the lock is met (else a lock).
#include "ui/element.h"
#include "wardrobe/slot_queries.h"

class StatUnlockItem : public UiElement {
  FD_KIND(StatUnlockItem, UiElement)

 public:
  UnlockProgress item;
  bool hasItem = false;  // the pop-up sets item and this
  int index = 0;
  double progress = 0;   // drawn fill, 0..1
  double progRatio = 0;  // drawn fill over the entry's percent
  int progWait = 30;     // frames before the fill starts (row i waits 30 + 30 i)
  bool bumped = false;
  double bumpScale = 0;

  void OnCreate() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// One frame of the row's fill and check-mark bump; the draw end runs it after drawing.
void StatUnlockItemAdvance(StatUnlockItem& row);
