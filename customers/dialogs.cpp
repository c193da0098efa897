#include "customers/dialogs.h"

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
