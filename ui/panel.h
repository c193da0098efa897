#pragma once
// Menu panels: invisible containers that slide in from an edge of the view, lay their items out,
// darken the view behind them and slide out again, destroying their items; and the panel's own
// simple entries.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"
#include "ui/element.h"

class Button;
class Character;

// Slide rules (Menu.animation).
inline constexpr int kSlideBottom = 0;
inline constexpr int kSlideRight = 1;
inline constexpr int kSlideLeft = 2;
inline constexpr int kSlideTop = 3;
// Vertical rules (Menu.valign).
inline constexpr int kVAlignTop = 0;
inline constexpr int kVAlignCentre = 1;
inline constexpr int kVAlignSlide = 2;

class Menu : public engine::Instance {
  FD_KIND(Menu, engine::Instance)

 public:
  std::string ID = "0";
  std::vector<engine::Ref<UiElement>> items;
  std::string title;
  bool showTitle = false;
  double titleHeight = 58;
  std::string info;
  bool blackout = false;
  bool hideWithBack = false;
  int valign = kVAlignSlide;
  int animation = kSlideBottom;
  double width = 386;
  double padd = 140;
  double wpadd = 32;
  double tx = 0, ty = 0;
  int mDelay = 0;
  bool hide = false;
  bool didAppear = false, justAppear = false;
  bool scrollable = false;
  double targetOffset = 0, listOffset = 0, minOff = 0, maxOff = 0;
  bool touching = false;
  // Run when the panel is hidden through MenuHide (a screen reopening the one it came from).
  std::function<void()> prevMenuCall;

  void OnCreate() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

// A text on a filled rectangle, or a sprite card.
class MenuItem : public UiElement {
  FD_KIND(MenuItem, UiElement)

 public:
  std::string text;
  engine::gfx::Color bgColor = 0x404040;
  engine::gfx::Color textColor = 0xFFFFFF;
  engine::gfx::Color bgHovered = 0x808080;
  bool enabled = true;
  engine::Json value;
  bool drawTitle = true;
  engine::Ref<Menu> menu;

  void OnCreate() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// Appends the element to the panel's items; returns it.
UiElement* MenuAddItem(Menu& menu, UiElement* element);
// A button at the panel's place with the ID, caption, icon frame and callback; not added.
Button* MenuCreateButton(Menu& menu, const std::string& id, const std::string& text, int icon,
                         UiCallback callback = {});
MenuItem* MenuCreateItem(Menu& menu, const std::string& id, const std::string& text,
                         UiCallback callback = {});
// Locks the item while the feature is locked, with the message.
void MenuItemLock(UiElement& item, const std::string& featureId, const std::string& message);
// Focuses the panel's item at that position, when there is one.
void MenuFocusItemAtPos(Menu& menu, int position);
// Starts hiding the panel and runs its prevMenuCall.
void MenuHide(Menu& menu);
void MenuShowGameModes();
// The chef wears nothing in the head, neck, glasses and pants slots.
bool PigIsNude(const Character* chef);
// Escape and Back hide the first shown panel that hides with back; true when one did.
bool MenuHideWithBack();
// The first panel with this ID, hidden or not.
Menu* MenuById(const std::string& id);
// The panel slides in from below the view at the given distance under its bottom edge.
Menu* MenuCreateBelowView(double below = 128);
