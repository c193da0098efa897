#pragma once
// The earlier fighting game's XP chain: XP from picked-up drops fills the HUD bar, each level
// grants an upgrade point with a "LEVEL UP!" banner, whose arrival fires a burst around every
// player. Beside it: feature flags that lock nothing, the level's horizontal bounds, the
// current level's index, a character's own level-up, the HUD's pointer to the clothes, and a
// PNG chooser for the outfit editor.
#include <functional>
#include <optional>
#include <string>

#include "engine/io/json.h"

class Player;
class Character;

// Adds XP to the character and handles its level-up. False when XP is off, the character is
// dead or already at the top, or when this gain takes it to the top; otherwise nothing.
std::optional<bool> StatXpAdd(Player& character, double amount);
void GrantUpgradePoint(int count);
// The burst of a level-up around every player: its animation, a blast, a shake, a ring of
// 20 shots.
void PlayerLevelUpBoost();
void PointToClothes();
// On a character: the floating "Level Up!", two seconds without body-contact damage.
void LevelUp(Player& character);

void FeaturesInit();
void FeatureCheckUnlocks();
void FeatureUnlock(const std::string& id);
engine::Json FeatureCreate(const std::string& id);
const engine::Json* FeatureById(const std::string& id);
bool FeatureIsLocked(const std::string& id);

void LevelControlSetup();
int LevelDataCurrent();

// The platform's file-open dialog: the chosen path, or none. The desktop build has none, so
// the default chooses nothing; tests put their own in.
using ImageChooser = std::function<std::optional<std::string>(
    const std::string& filter, const std::string& startFolder, const std::string& title)>;
void ImageChooserSet(ImageChooser chooser);
// Lets the user choose a PNG (at most 128 px a side) and copies it to the path. True only
// when an image was copied.
bool ImageCopyToPath(const std::string& targetPath);
