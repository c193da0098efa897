#pragma once
// Unlock banners, as the wardrobe asks for them.
#include <string>

// A banner announcing the item; nothing for an id without a record.
void PopUnlockItem(const std::string& id);
// A text banner with a label and a title, for network messages.
void PopMessage(const std::string& label, const std::string& title);
// The same as a short notice.
void PopQuickInfo(const std::string& label, const std::string& title);
