/*
 * Gives the frame and the customers' select mode their way to the interface. Two structures are
 * filled with functions and lambdas, and each goes to its setter once its members are assigned.
 */
#include "game/hooks_ui.h"

#include <string>

#include "customers/select_mode.h"
#include "frame/ui_hooks.h"
#include "ui/clickables.h"
#include "ui/element.h"
#include "ui/popup.h"
#include "ui/screens/game_menu.h"
#include "ui/screens/select_mode.h"
#include "ui/screens/wardrobe_popups.h"
#include "ui/screens/wardrobe_screen.h"

void InstallUiHooks() {
  UiHooks ui;
  ui.anyHovered = &UiAnyHovered;
  ui.popupOnScreen = &PopupOnScreen;
  ui.clickableBump = &ClickableBump;
  ui.showCoopButton = &ShowCoopButton;
  ui.hideCoopButton = &CoopButtonsHide;
  // The map's spot opens the wardrobe for every chef.
  ui.showClothingSelect = [](engine::Instance* spot) {
    return WidgetShowClothingSelect(spot, nullptr);
  };
  // A lambda, so the hook passes on just the id and any result of the pop-up call is dropped.
  ui.popUnlockItem = [](const std::string& id) { PopUnlockItem(id); };
  ui.popMissionCompleted = &PopMissionCompleted;
  SetUiHooks(ui);

  SelectModeHooks select;
  select.isOpen = &SelectOverlayIsOpen;
  select.open = &SelectOverlayOpen;
  select.addCard = &SelectOverlayAddCard;
  select.placeCards = &SelectOverlayPlaceCards;
  select.buy = &SelectOverlayBuy;
  select.close = &SelectOverlayClose;
  SetSelectModeHooks(select);
}
