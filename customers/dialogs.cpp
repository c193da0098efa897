#include "customers/dialogs.h"

#include "engine/engine.h"
#include "frame/standin.h"

void DialogCloseDelayed(int) { StandIn("DialogCloseDelayed"); }

bool DialogShowUnlocks() {
  StandIn("DialogShowUnlocks");
  return false;
}

bool DialogClose() {
  StandIn("DialogClose");
  return false;
}

bool PopupIsActive(const std::optional<std::string>&) {
  StandIn("PopupIsActive");
  // Until the pop-up windows exist: any visible instance of their kind.
  const engine::KindInfo* popup = engine::KindByName("MenuPopup");
  if (!popup) return false;
  bool up = false;
  engine::GetWorld().Each(*popup, [&](engine::Instance& i) { up = up || i.visible; });
  return up;
}
