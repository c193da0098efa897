#pragma once
// The level select: three big cards (forest, dungeon, snow) slide up into the middle with an
// exit button at the row's end. A card starts the restaurant (its biome and start level are
// carried in the mode settings, which the restaurant does not read: it loads its own save);
// the exit returns to the main menu.
#include "engine/gfx/draw.h"
#include "ui/panel.h"

class MenuLevels : public Menu {
  FD_KIND(MenuLevels, Menu)

 public:
  double yOffset = 0, yTarget = 0;
  double xScroll = 0, xScrollTarget = 0;
  int levelItemCount = 0;

  void OnCreate() override;
  void OnStep() override;
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};

class LevelSelectItem : public MenuItem {
  FD_KIND(LevelSelectItem, MenuItem)

 public:
  bool locked = false;
  int level = 0;  // the start level
  double tScale = 1;
  double lockShake = 0;
  std::string unlockStr;
  // One picture serves every biome: each card tints it its own way.
  engine::gfx::Color tint = engine::gfx::kWhite;

  void OnCreate() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

void MenuShowLevelSelect();
// A card's press: the mode settings for its biome and start level, and the restaurant.
void CallbackLevelSelect(UiElement& card);
// The exit's press: back to the main menu.
void CallbackLeaveLevelSelect(UiElement& exit);
// The dungeon's start level: 5 once more than 10 levels were completed in all, else 0.
int DungeonStartLevel();
