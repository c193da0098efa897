/*
 * Closes pop-ups and tells whether one is up by walking the world's instances; closing only sets
 * hide or a countdown on them.
 */
#include "customers/dialogs.h"

#include "customers/upgrade_dialog.h"
#include "frame/standin.h"
#include "ui/popup.h"

namespace {
engine::World& W() { return engine::GetWorld(); }
// Shown, not closing and not waiting.
bool IsUp(const MenuPopup& p) { return !p.hide && p.closeIn == 0 && p.wait == 0; }
}  // namespace

void DialogCloseDelayed(int frames) {
  W().Each<MenuPopup>([frames](MenuPopup& p) {
    // A countdown already running is left alone, so a second call cannot put off the closing.
    if (!p.hide && p.closeIn == 0) p.closeIn = frames;
  });
  W().Each<UpgradeWidget>([frames](UpgradeWidget& w) {
    if (!w.hide && w.closeIn == 0) w.closeIn = frames;
  });
}

bool DialogShowUnlocks() {
  StandIn("DialogShowUnlocks");
  return false;
}

bool DialogClose() {
  MenuPopup* found = nullptr;
  W().Each<MenuPopup>([&](MenuPopup& p) {
    // Takes the first pop-up not already hiding, so two open ones need two calls.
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
