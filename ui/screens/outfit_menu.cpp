#include "ui/screens/outfit_menu.h"

#include "engine/engine.h"
#include "ui/popup.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/wardrobe_screen.h"
#include "ui/services.h"
#include "wardrobe/unlocks.h"

void MenuShowOutfitMenu() {
  ItemsCheckUnlocks();
  MenuHideAll();
  WidgetShowItemSelect();
  WidgetItems* sheet = WidgetGetCurrent();
  if (!sheet) return;
  // Closing returns to the main menu it came from; elsewhere (a developer's call over play) the
  // play it lay over goes on.
  sheet->onHide = [](WidgetItems&) {
    if (engine::GetWorld().RoomName() == "RoomMain") MenuShowMainMenu();
  };
}
