#pragma once
// Closing the pop-up dialogs from game code.
#include <optional>
#include <string>

// Every visible pop-up menu and upgrade widget whose close countdown is not running starts
// closing after that many frames.
void DialogCloseDelayed(int frames);
// Opens the list of newly unlocked cosmetics; false when there is nothing new to show.
bool DialogShowUnlocks();
// Closes the open pop-ups; false when none was open.
bool DialogClose();
// A pop-up with this ID (any, without one) is shown, not closing and not waiting.
bool PopupIsActive(const std::optional<std::string>& id = std::nullopt);
