#include "ui/hud.h"

#include "frame/camera.h"
#include "frame/standin.h"

// These run every frame: log the stand-in once without building its text again.
#define FD_STANDIN_ONCE(name)                              \
  static const bool standInLogged = (StandIn(name), true); \
  (void)standInLogged

engine::Json GuiSetup(engine::Json record) {
  StandIn("GuiSetup");
  if (!record.is_object()) record = engine::Json::object();
  record["shouldDraw"] = false;
  return record;
}

void GuiUpdateClickables(Camera& cam) {
  FD_STANDIN_ONCE("GuiUpdateClickables");
  cam.uiHovered = false;  // no clickables yet, so nothing can be under the pointer
}

void GuiUpdate(Camera&) { FD_STANDIN_ONCE("GuiUpdate"); }

void GuiAnimate(Camera&) { FD_STANDIN_ONCE("GuiAnimate"); }

void DrawGui(const engine::Json&) { FD_STANDIN_ONCE("DrawGui"); }

void GuiUpdateAfterScale(Camera&) { FD_STANDIN_ONCE("GuiUpdateAfterScale"); }
void GuiUpdateXpBar(Camera&) { FD_STANDIN_ONCE("GuiUpdateXpBar"); }
