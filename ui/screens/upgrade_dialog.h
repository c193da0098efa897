#pragma once
// The restaurant's upgrade dialog: up to three of the upgrades a buyer still offers, as cards in
// a pop-up while the game waits, closed by its check mark. Also the earlier game's upgrade
// button and the panel of cards it raises, which nothing opens here.
#include <string>

#include "engine/engine.h"
#include "ui/button.h"
#include "ui/element.h"

class UpgradeItem;

// Opens the dialog for the target (Game or a chef or worker); "Game" names the restaurant.
// Returns the pop-up.
engine::Instance* DialogShowUpgrades(engine::Instance* target);
void DialogShowUpgrades(const std::string& target);
// The dialogs' done button: closes every pop-up after 5 frames; the check mark on it or not.
Button* DialogDoneButton(bool checkMark);

// A button that rises into the lower right corner and opens the upgrade widget.
class UpgradeBtn : public Button {
  FD_KIND(UpgradeBtn, Button)

 public:
  double bob = 0;
  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
};

// A panel rising from the bottom with up to three cards of the upgrade table.
class UpgradeWidget : public UiElement {
  FD_KIND(UpgradeWidget, UiElement)

 public:
  std::vector<engine::Ref<UiElement>> items, subItems;
  int itemCount = 0;
  std::string info;
  int timeMax = 480, time = 0;
  double timeRatio = 1;
  double itemWidth = 128, itemSpacing = 30, itemHeight = 300;
  double yOffHide = 512, yOff = 512;
  bool inPosition = false;
  bool canBeSkipped = false;
  double yItemOff = 0;
  int closeIn = 0;
  double bgAlpha = 0;
  double bottomPadd = 40;
  std::function<void()> onHide;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

void UpgradeButtonPress(UiElement& button);
// Every upgrade button goes (the game ended).
void UpgradeButtonsRemove();
// The widget with the first three rows of the table; nullptr when the table is empty.
UpgradeWidget* UpgradeWidgetShow();
