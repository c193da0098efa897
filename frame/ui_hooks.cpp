/*
 * Forwards calls from lower layers to function pointers held in one table local to this unit,
 * testing each pointer first so that an entry left null is skipped.
 */
#include "frame/ui_hooks.h"

namespace {
UiHooks gHooks;
}  // namespace

// Stores a copy, so later edits to the caller's struct have no effect until it is set again.
void SetUiHooks(const UiHooks& hooks) { gHooks = hooks; }

bool UiHovered() { return gHooks.anyHovered && gHooks.anyHovered(); }

bool UiPopupShown() { return gHooks.popupOnScreen && gHooks.popupOnScreen(); }

void UiClickableBump(int index, double amount) {
  if (gHooks.clickableBump) gHooks.clickableBump(index, amount);
}

void UiShowCoopButton() {
  if (gHooks.showCoopButton) gHooks.showCoopButton();
}

void HideCoopButton() {
  if (gHooks.hideCoopButton) gHooks.hideCoopButton();
}

bool UiShowWardrobe(engine::Instance* spot) {
  return gHooks.showClothingSelect && gHooks.showClothingSelect(spot);
}

void UiPopUnlockItem(const std::string& id) {
  if (gHooks.popUnlockItem) gHooks.popUnlockItem(id);
}

void UiPopMissionCompleted(const MissionRecord& mission) {
  if (gHooks.popMissionCompleted) gHooks.popMissionCompleted(mission);
}
