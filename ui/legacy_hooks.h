#pragma once
// What the interface opens or asks of the earlier game: set from above at start. A run that
// sets none (a logic test) opens nothing and gets the default noted at each.
#include <string>

#include "engine/io/json.h"

class UiElement;

struct UiLegacyHooks {
  void (*showDailies)() = nullptr;             // the dailies dialog
  void (*dailyItemsShow)(bool shown) = nullptr;  // every daily card shows and answers, or neither
  void (*itemSelectHideAll)() = nullptr;       // the item-select grid goes away
  void (*showLevelSelect)() = nullptr;         // the level select
  // The record of a restart boost ("itemId", "itemTitle", "itemIcon"); none: an empty record.
  engine::Json (*runeGet)(const std::string& id) = nullptr;
  bool (*featureIsLocked)(const std::string& id) = nullptr;  // none: nothing is locked
  void (*levelUpBoost)() = nullptr;  // the burst that a "LEVEL UP!" banner's arrival fires
  void (*showOutfitMenu)() = nullptr;     // the wardrobe sheet of the main menu's Outfits
  void (*dailyShowCurrent)() = nullptr;   // the main menu's card of the current daily
  void (*outfitShopsDestroy)() = nullptr;  // the workshop's outfit panels go
  void (*workshopEntryClicked)(UiElement& entry) = nullptr;  // a workshop entry of the row
  bool (*changePage)(int page) = nullptr;  // the item grid shows that page
  // The main menu's workshop entries ("outfitWorkshop", "steamShop"); none: nothing opens.
  bool (*workshopEntry)(const std::string& id) = nullptr;
  void (*specialRewardHideAll)() = nullptr;  // every coin-deal card slides away
  void (*missionItemsTempHide)() = nullptr;  // the mission bars keep out of the way this frame
};

void UiSetLegacyHooks(const UiLegacyHooks& hooks);
const UiLegacyHooks& UiLegacy();
