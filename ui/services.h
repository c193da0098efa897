#pragma once
// The interface as the frame calls it: controls, menus, the HUD's counters and buttons.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/io/json.h"

using Json = engine::Json;

#include <array>

#include "ui/button.h"
#include "ui/input_loop.h"

#include "ui/hud.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "ui/screens/pause.h"
#include "ui/screens/main_menu.h"
#include "ui/screens/restart.h"
#include "ui/screens/sound.h"
#include "ui/screens/settings_popup.h"
#include "ui/screens/upgrade_dialog.h"

// The Back action's interface steps, each true when it took the action: unselecting a widget
// that Back unselects, hiding the open pop-up, hiding a menu that Back closes.
bool WidgetEscUnselect();
// The statistics screen at the end of a game.
void MenuShowStatistics();
// The earlier game's game-over menu: statistics, outfits, revive, restart and endless buttons.
void MenuShowGameOver();
// A random upgrade of the panel is chosen; nothing in the game defines how.
void UpgradeChooseRandom(engine::Instance* menu);
