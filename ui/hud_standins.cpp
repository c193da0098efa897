#include "ui/hud_standins.h"

#include "frame/camera.h"
#include "frame/standin.h"

// Weak: the HUD's own definition replaces it once it is linked in.
__attribute__((weak)) void GuiUpdateXp(double target) {
  StandIn("GuiUpdateXp");
  if (Camera* cam = GetCamera()) cam->gui.xpProgressTarget = target;
}
