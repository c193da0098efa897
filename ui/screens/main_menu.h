#pragma once
// The main menu of the main-menu room: the big button row at the bottom (start, outfits, and on
// the desktop store build the workshop entries; achievements on the phone), the settings
// buttons at the top left, the XP bar at the top and the all-time statistics sliding in from
// the right, with the first chef standing at the room's marker.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"

class Menu;
class UiElement;

// Where the main menu's chef stands; the camera frames it with these offsets.
class MainScreenUI : public engine::Instance {
  FD_KIND(MainScreenUI, engine::Instance)

 public:
  double cameraFixX = 0, cameraFixY = 0;
  bool zoomDone = false;

  // Poses the characters each frame: the room has no ground layer to do it.
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};

// Builds the main menu; the statistics panel is kept when it still shows.
void MenuShowMainMenu();
// Start: the first press ever starts the restaurant, every later one opens the level select.
void MenuShowFirstRewardOrModes(UiElement& pressed);
// The three hats a first reward would offer (nothing offers them).
std::vector<std::string> FirstUnlockOptions();
// The XP bar replays the XP since it was last shown; an existing bar is only centred.
void ShowXpWidget();
// On the desktop store build, in the main-menu room: the workshop's two entries join the row.
void ShowWorkshopButtons(Menu& menu);
// The main-menu room's start: its marker, the first chef standing at it, and the menu.
void MainRoomStart();
