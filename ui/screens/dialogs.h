#pragma once
// Closing the pop-up dialogs from game code.
#include <optional>
#include <string>

// Every visible pop-up menu and upgrade widget whose close countdown is not running starts
// closing after that many frames.
void DialogCloseDelayed(int frames);
class MenuPopupList;

// The end-of-game list of locked cosmetics whose unlock progress moved in the run, furthest
// along first: pauses, hides the menus and the HUD and returns the list; nullptr, opening
// nothing, when none moved.
MenuPopupList* DialogShowUnlocks();
// Closes the open pop-ups; false when none was open.
bool DialogClose();
// A pop-up with this ID (any, without one) is shown, not closing and not waiting.
bool PopupIsActive(const std::optional<std::string>& id = std::nullopt);
