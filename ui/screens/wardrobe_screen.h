#pragma once
// The wardrobe screen's flow: opening it for a player, a worker or every player, building a
// slot's list, what a tap on a cell does (wear, arm and buy, advert, empty the slot, locked),
// and closing it back to what it found. Also the weapon variant of the sheet.
#include <optional>
#include <string>

#include "engine/engine.h"

class Character;
class ConfirmPop;
class GroupItem;
class ItemItem;
class UiElement;
class WidgetItems;

// Opens the wardrobe for player 0 (the HUD's outfits button, the pause menu's Outfits).
void OutfitButtonClicked();
// Opens the wardrobe; hook is the spot that opened it (or none), target the character (none:
// every player). False when refused because a pop-up is up; true when it opened.
bool WidgetShowClothingSelect(engine::Instance* hook, Character* target);
// The outfit menu's variant for the first player; checks, counts, stops and pauses nothing.
void WidgetShowItemSelect(int unused = 0);
// The weapon variant; checks nothing and pauses nothing.
void WidgetShowWeaponSelect(engine::Instance* hook, Character* character);
void GroupFocusFirst();
void ItemGroupClicked(UiElement& tab);
void GroupItemEnter(GroupItem& tab);
// Builds the slot's list; false when that slot already shows.
bool WidgetShowItems(WidgetItems& sheet, const std::string& slot);
// A press or Enter on a cell: wears an owned item; a priced or advert one asks first and acts
// on a confirmed second press. Without `mayAsk` (the focus arriving by keys or pad) it only
// wears, so walking the grid never arms a purchase.
void ItemItemSelected(ItemItem& button, bool confirmed = false, bool mayAsk = true);
void ItemItemEnter(ItemItem& button);
void ItemItemClicked(ItemItem& button);
ConfirmPop* PopConfirm(UiElement& button, const std::string& text);
ConfirmPop* ShowAdPop(UiElement& button, const std::string& text);
ConfirmPop* ShowUnlockPop(UiElement& button, const std::string& text);
bool ItemHasPop(const UiElement& button);
// Hides every bubble not owned by the button (every bubble without one); their owners disarm.
void PopsHide(const UiElement* except = nullptr);
// Closes the wardrobe, restoring the state and context it found. The button may be none.
void WidgetHideItems(UiElement* button);
// The coin counter's red flash when coins are short (the HUD draws it).
struct CoinBg;
CoinBg& WardrobeCoinBg();
