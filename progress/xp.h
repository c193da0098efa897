#pragma once
// Experience levels: the threshold table the game start builds, the XP bar banner that replays
// the progress since it was last shown, paying each level it completes, and the item each level
// unlocks.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"

// The XP a level needs (levels 0 to 29; outside, the nearest end of the table).
double XpForLevel(int level);
// The highest level whose threshold the XP reaches; 0 when none is.
int XpLevelFromXp(double xp);
// The level with the share of the way to the next threshold: 1.5 halfway from level 1 to 2.
// At the top level the share is full (29 levels with the top one full is 30).
double XpLevelProgress(double xp);

// Where the bar rests below the view's top, and above it while a screen has the view.
inline constexpr double kXpBarShownOffset = 48, kXpBarHiddenOffset = -128;

class WidgetXpBar : public engine::Instance {
  FD_KIND(WidgetXpBar, engine::Instance)

 public:
  double a = 0, b = 0;  // XP at the last showing, and now
  int lvlStart = 0, lvlNext = 0, lvlEnd = 0;
  int lvl = 0;  // the level being filled; the title shows lvl - 1
  double step = 0, stepEnd = 0, spd = 2;
  int freeze = 0;
  bool wait = true;
  int mDelay = 15;
  double yoff = kXpBarHiddenOffset, targetOffset = kXpBarShownOffset;
  double shake = 0;
  std::string title;
  double width = 512, height = 54, bord = 6;
  engine::gfx::Color colorBg = 0, colorBar = 0, colorTxt = engine::gfx::kWhite;
  double textScale = 0.7;
  double barAlpha = 0;
  bool barFlash = false;
  bool hasUnlock = false;
  std::string unlockId;
  engine::gfx::SpriteId unlockSprite = engine::gfx::kNoSprite, nextUnlockSprite = engine::gfx::kNoSprite;
  int unlockIndex = 0, nextUnlockIndex = 0;
  double unlockScale = 0, unlockAngle = 0;
  bool unlockSwitch = false;
  engine::gfx::SpriteId unlockBg = engine::gfx::kNoSprite;

  void OnCreate() override;
  void OnUser(int n) override;  // 0 start, 1 title
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// The first item, in the order of Config's item ids, whose lock asks for the stat
// "statXpLevel" at exactly that level; null for none.
const engine::Json* ItemFindByXpLevel(int level);
// The bar's next unlock becomes the level's item (its id and icon, and the icon swap starts);
// without one, the bar has no unlock and no next icon.
void WidgetSetUnlockItem(WidgetXpBar& bar, int level);
