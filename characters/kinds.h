#pragma once
// The animal kinds (pig, bunny, bear): they differ only in their body-part sprites and in the
// hands drawn around carried goods. Each local player's kind lives in its inventory record.
#include <string>
#include <string_view>

#include "engine/io/json.h"

class Character;

// Config.pigs in the order pig, bunny, bear.
void CharKindsInit();
// The kind record with the ID, or null; PigFind gives it where Config.pigs keeps it.
engine::Json PigById(const std::string& ID);
const engine::Json* PigFind(std::string_view ID);
// Gives the character the kind ("itemNone" or empty mean the pig); an unknown ID changes
// nothing. With save, the kind is stored as its player's.
void CharSet(Character& c, const std::string& ID, bool save = false);
// Stores the kind as the player's and asks for the data file to be saved.
void CharSetByIndex(int playerIndex, const std::string& ID);
// Nothing calls it; kept for the content records.
void LockContent(engine::Json& content, const engine::Json& lock);
