/*
 * Opens the end-of-game list of unlock progress, and closes or queries the pop-ups in the world.
 * The list starts out below the view; its rows and its done button are created as separate
 * instances and handed to it. Closing only sets a flag or a countdown on the pop-ups found, and
 * nothing is destroyed here.
 */
#include "ui/screens/dialogs.h"

#include <algorithm>

#include "characters/track_ball.h"
#include "ui/screens/upgrade_dialog.h"
#include "engine/gfx/view.h"
#include "frame/game.h"
#include "ui/button.h"
#include "ui/popup.h"
#include "wardrobe/slot_queries.h"
#include "ui/screens/unlock_row.h"

namespace {
engine::World& W() { return engine::GetWorld(); }
// Shown, not closing and not waiting.
bool IsUp(const MenuPopup& p) { return !p.hide && p.closeIn == 0 && p.wait == 0; }

constexpr std::size_t kMaxUnlockRows = 3;
}  // namespace

void DialogCloseDelayed(int frames) {
  W().Each<MenuPopup>([frames](MenuPopup& p) {
    // A countdown already running keeps its remaining frames, so a second call cannot put off a
    // close that is under way.
    if (!p.hide && p.closeIn == 0) p.closeIn = frames;
  });
  W().Each<UpgradeWidget>([frames](UpgradeWidget& w) {
    if (!w.hide && w.closeIn == 0) w.closeIn = frames;
  });
}

MenuPopupList* DialogShowUnlocks() {
  const std::vector<UnlockProgress> moved = ItemsAffectedByStats();
  if (moved.empty()) return nullptr;
  // The pause and the hiding come after the empty check, so a run that moved nothing leaves the
  // game as it was.
  GamePauseSilent();
  MenuHideAll();
  GameSetContext(kContextGuiHidden);
  TrackBallSetType(kTrackCloseUp);

  const engine::gfx::ViewState& v = engine::gfx::View();
  auto* popup = W().Create<MenuPopupList>(v.viewX + v.viewW / 2, v.viewY + v.viewH * 2);
  popup->ID = "popupUnlocks";
  popup->title = "UNLOCK PROGRESS";
  popup->width = 1000;
  popup->height = 540;
  popup->itemSpacing = 40;
  popup->canBeSkipped = true;
  popup->itemWidth = 300;
  popup->itemHeight = 100;
  popup->bottomPadd = 90;
  popup->yOffHide = v.viewH / 2 + popup->height;
  popup->yOff = popup->yOffHide;
  const std::size_t n = std::min(kMaxUnlockRows, moved.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto* row = W().Create<StatUnlockItem>(popup->x, popup->y);
    row->callback = nullptr;
    row->item = moved[i];
    row->hasItem = true;
    row->ignore = 30;
    row->group = -1;
    row->width = popup->itemWidth;
    row->height = popup->itemHeight;
    // Rows start one after another: the three wait 30, 60 and 90.
    row->progWait = 30 + 30 * static_cast<int>(i);
    row->index = static_cast<int>(i);
    popup->items.emplace_back(row);
  }
  // The list lays out no second row and closes on any press: its done button stays out of
  // sight and only goes with it.
  Button* done = DialogDoneButton(false);
  done->visible = false;
  popup->subItems.emplace_back(done);
  return popup;
}

bool DialogClose() {
  MenuPopup* found = nullptr;
  W().Each<MenuPopup>([&](MenuPopup& p) {
    // Only the first pop-up met that is not already hiding is told to hide; the others stay as
    // they are.
    if (!found && !p.hide) found = &p;
  });
  if (!found) return false;
  found->hide = true;
  return true;
}

bool PopupIsActive(const std::optional<std::string>& id) {
  bool up = false;
  W().Each<MenuPopup>([&](MenuPopup& p) {
    if (!up && IsUp(p) && (!id || p.ID == *id)) up = true;
  });
  return up;
}
