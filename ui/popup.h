#pragma once
// Pop-up windows: a centred box that rises from below the view over a darkening backdrop, holds a
// row of elements and a second row of small ones on its bottom edge, and sinks away again; the
// last one to leave resumes the game. Also the lookups and closers of panels and pop-ups.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "frame/press.h"
#include "ui/element.h"

class MenuPopup : public UiElement {
  FD_KIND(MenuPopup, UiElement)

 public:
  std::string info;
  std::vector<engine::Ref<UiElement>> items;
  int itemCount = 0;
  std::vector<engine::Ref<UiElement>> subItems;
  engine::Ref<engine::Instance> target;
  double itemWidth = 128, itemSpacing = 30;
  double itemHeight = 128;
  double bottomPadd = 50;
  double yOff = 0, yOffHide = 0;
  bool inPosition = false;
  double bgAlpha = 0;
  int closeIn = 0;
  bool canBeSkipped = false;
  std::function<void()> onHide;
  bool unPauseAttempt = false;

  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;

 protected:
  double RestY() const;
  void Backdrop() const;
  // The resume attempt on the way out; true once the pop-up may go.
  // With endAGameOver, a game that ended while the pop-up was up ends once it has sunk.
  bool SinkAndResume(bool endAGameOver = false);
};

// Its elements stand in a column and any click closes it.
class MenuPopupList : public MenuPopup, public PressArea {
  FD_KIND(MenuPopupList, MenuPopup)

 public:
  int inputDelay = 30;
  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
  // Its backdrop covers the view: a press anywhere lands on it once its delay is spent.
  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::DrawEnd; }
  void PressTake(int part) override;
};

// A restart boost as the boost pop-up lists it.
struct RestartBoost {
  std::string ID, title;
  double time = 0;
  int icon = 0;
};

// Hides every panel and pop-up that is not hiding, except the one with this ID (or this very
// instance).
void MenuHideAll();
void MenuHideAll(const std::string& exceptId);
void MenuHideAll(const engine::Instance* except);
// The first pop-up with this ID that is not hiding.
MenuPopup* PopupById(const std::string& id);
// A pop-up window or the settings pop-up is on screen, coming in or going out.
bool PopupOnScreen();
// Escape and Back hide the first shown pop-up; true when one did.
bool PopupHideOpen();
// The boost pop-up: three restart boosts, two for an advert and one free.
void MenuShowPopup(const std::string& id = "popupBoost");
// Every item sheet, pop-up window and settings pop-up hides.
void WidgetCloseAll();
// The pop-up hides after that many frames, its items made deaf at once; without a pop-up, every
// pop-up window does.
void HideDelayed(MenuPopup& popup, int frames);
void HideDelayed(int frames);
