#pragma once
// The settings pop-up: a wide box over a darkening backdrop with a two-column grid of setting
// rows (language, screen shake, and on the desktop store build full screen and vsync) and a
// close button on its bottom edge. Panels and pop-ups closing for a new screen leave it alone;
// when it goes, the main menu comes back.
#include <vector>

#include "engine/engine.h"
#include "ui/element.h"

class CloseButton;

class MenuPopupSettings : public UiElement {
  FD_KIND(MenuPopupSettings, UiElement)

 public:
  std::vector<engine::Ref<UiElement>> items;
  engine::Ref<CloseButton> closeBtn;
  double yOff = 0, yOffHide = 0;
  bool inPosition = false;
  double bgAlpha = 0;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

// Builds the settings pop-up above the view, from where it slides in; the rows are read from
// their settings.
MenuPopupSettings* PopupShowSettings();
// Hides a settings pop-up that shows and is not hiding; true when it did.
bool SettingsPopupHide();
// The first settings pop-up that is not hiding, or none.
MenuPopupSettings* SettingsPopupGet();
