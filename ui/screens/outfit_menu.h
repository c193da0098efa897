#pragma once
// The outfit menu of the main menu: the wardrobe sheet for the first player, and back to the
// main menu when it closes.

void MenuShowOutfitMenu();
