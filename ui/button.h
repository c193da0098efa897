#pragma once
// The circular icon button, its invisible placeholder and the round close button, and the one
// activation path that every element goes through.
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "frame/draw.h"
#include "ui/element.h"

// The fields a button and its placeholder share.
struct ButtonFields {
  std::string text;
  int icon = 0;  // frame of iconSet; -1 none
  engine::gfx::SpriteId iconSet = engine::gfx::kNoSprite;
  engine::gfx::Color iconBlend = engine::gfx::kWhite;
  double iconAngle = 0, iconRotate = 0, iconAngleSpd = 20;
  int bg = 0;  // -1 draws no disc
  int bgIndex = kItemBgOwned;
  bool drawOutline = false;
  bool toggler = true;
  bool on = true;
  double onAlpha = 1, offAlpha = 0.5;
  bool available = true;
  engine::Json value = -1;
  int price = 0;
  std::string bubble;
  bool point = false;
  bool adButton = false;
  bool popup = false;
  std::vector<std::string> strings;
  double popupScale = 0;
  engine::Ref<engine::Instance> menu;  // the panel that places it
  bool customPos = false;
  bool hookedPos = true;
  double xOff = 0, yOff = 0;
  double cx = 0, cy = 0;
  engine::Ref<engine::Instance> owner;
  int index = 0;
  engine::Json item = -1;
  bool settingBtn = false;
  // Carried, no behaviour.
  bool canUpgradeSlots = false, drawBonusTag = false, adClapper = false, levelBubble = false;
  double bonusTagAngle = 0, turnSpd = 0;
  int bdir = 1, holdMax = 30, hold = 0;
  double chatBubbleDist = 44, size = 1;
};

class Button : public UiElement, public ButtonFields {
  FD_KIND(Button, UiElement)

 public:
  bool showStockBonus = false;
  int stockBonus = 0;
  engine::gfx::Color color = engine::gfx::kWhite;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;

 protected:
  // Where the button stands this frame (free buttons follow the view).
  void Place();
};

// An invisible placeholder with the button's fields.
class ButtonEmpty : public UiElement, public ButtonFields {
  FD_KIND(ButtonEmpty, UiElement)

 public:
  void OnCreate() override;
  void OnEndStep() override;
};

class CloseButton : public Button {
  FD_KIND(CloseButton, Button)

 public:
  double markAngle = -90;
  void OnCreate() override;
  void OnDrawEnd() override;
};

// Activates the element: refused (false) when hidden, invisible, ignoring or locked.
bool ButtonActivated(UiElement* element);
// Destroys every button at once, without the shrinking.
void ButtonsRemove();
// Every button with this ID takes the on state.
void ButtonsSetOn(const std::string& id, bool on);
// The first button with this ID.
Button* ButtonById(const std::string& id);
