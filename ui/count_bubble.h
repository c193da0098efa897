#pragma once
// The count bubble on a button's corner: set from a count or from a wardrobe item's marks, and
// drawn where the button says.
#include <string>

#include "engine/io/json.h"
#include "wardrobe/items.h"

class UiElement;

// The count badge of a list or menu button. Kind 1 orange, 0 green; mode 3 shows the count, any
// other mode an empty badge. A count of 0 or less hides it. False when hidden or no button.
bool ItemShowBubble(UiElement* button, int kind, const Json& count = Json(), int mode = 3);
// The "just unlocked" and "new" marks of a wardrobe item button; which one it shows.
ItemMark ItemShowItemBubbles(UiElement& button, const std::string& id);
// The element's count bubble centred on (x, y), when it shows one.
void DrawBubble(const UiElement& element, double x, double y);
