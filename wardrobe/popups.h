#pragma once
// Unlock banners, as the wardrobe asks for them.
#include <string>

// A banner announcing the item; nothing for an id without a record.
void PopUnlockItem(const std::string& id);
