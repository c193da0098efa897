#pragma once
// The count bubble on a button's corner: set from a count or from a wardrobe item's marks, and
// drawn where the button says.
#include <string>

#include "engine/io/json.h"
#include "wardrobe/items.h"

class UiElement;

// A badge's kind (its colours) and mode.
inline constexpr int kBubbleGreen = 0, kBubbleOrange = 1;
inline constexpr int kBubbleBlank = 2;  // an empty badge (any mode but the count's)
inline constexpr int kBubbleCount = 3;  // shows the count

// The count badge of a list or menu button. A count of 0 or less hides it. False when hidden or
// no button.
bool ItemShowBubble(UiElement* button, int kind, const Json& count = Json(), int mode = kBubbleCount);
// The "just unlocked" and "new" marks of a wardrobe item button; which one it shows.
ItemMark ItemShowItemBubbles(UiElement& button, const std::string& id);
// The element's count bubble centred on (x, y), when it shows one.
void DrawBubble(const UiElement& element, double x, double y);
