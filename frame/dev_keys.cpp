/*
 * Polls keys and the mouse for developer shortcuts and turns each press straight into a change of
 * the running game: coins, spawned helpers, another map, a save or a full reset. DevControls takes
 * most keys with or without Ctrl, while SecretControls does nothing unless Ctrl is held. The tests
 * are independent, so several shortcuts can act in one call.
 */
#include "frame/dev_keys.h"

#include <SDL.h>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "customers/minion.h"
#include "customers/services.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/pool.h"
#include "frame/translation.h"
#include "kitchen/catalogue.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/map_save.h"
#include "ui/screens/pause.h"

namespace {

bool Ctrl() {
  using engine::input::KeyDown;
  return KeyDown(SDLK_LCTRL) || KeyDown(SDLK_RCTRL);
}
bool Pressed(SDL_Keycode key) { return engine::input::KeyPressed(key); }

// Grid cell under the mouse, not rounded.
double MouseCol() { return col_from_x(engine::input::MouseWorldX()); }
double MouseRow() { return row_from_y(engine::input::MouseWorldY()); }

// One player, no save, an empty map and pool, no game upgrades, and the game room again.
void ResetGame() {
  if (Game* g = GetGame()) {
    g->playerCount = 1;
    g->upgrades = Json::object();
  }
  GameSaveDelete();
  GameDestroy();
  CacheClear();
  // The restart is asked for last, after the save is deleted and the map and pool are emptied.
  engine::GetWorld().RestartRoom();
}

}  // namespace

void DevControls() {
  const bool ctrl = Ctrl();
  if (ctrl && Pressed(SDLK_c)) GameSave();
  if (ctrl && (Pressed(SDLK_v) || Pressed(SDLK_d))) GameDestroy();
  if (Pressed(SDLK_i)) CoinsChange(100);
  // Nothing in play opens the sound panel.
  if (Pressed(SDLK_o)) MenuShowSoundSettings();
  if (Pressed(SDLK_q)) {
    const Game* g = GetGame();
    // The forest is also the choice when there is no Game or the current map is anything else;
    // only the forest leads to the side map.
    SpawnMap(g && g->mapId == "forest" ? "side" : "forest");
  }
  if (Pressed(SDLK_SPACE)) {
    engine::GetWorld().Each<Player>([](Player& chef) { KnockbackChar(chef, 0, 0, 10, 1); });
    CashZoneFill(500, 1);
  }
  struct Hire {
    SDL_Keycode key;
    const char* product;
  };
  // Each row is tested by itself, so two keys pressed together hire two minions.
  for (const Hire& h : {Hire{SDLK_F1, "bread"}, Hire{SDLK_F2, "applePie"},
                        Hire{SDLK_F3, "shrooms"}}) {
    if (Pressed(h.key)) SpawnMinion(MouseCol(), MouseRow(), h.product);
  }
  if (engine::input::MousePressed(1)) {
    SpawnItemAtPosition(engine::input::MouseWorldX(), engine::input::MouseWorldY(), "gift");
  }
  if (Pressed(SDLK_r)) engine::GetWorld().RestartGame();
  if (Pressed(SDLK_DELETE)) {
    // Raised before the room restart is requested. The delete key in SecretControls resets without
    // touching this flag.
    if (Config* c = GetConfig()) c->firstPlayEver = true;
    ResetGame();
  }
  if (Pressed(SDLK_HOME)) engine::gfx::ResizeWindow(1280, 720);
  if (ctrl && Pressed(SDLK_l)) TranslationsSync();
}

void SecretControls() {
  if (!Ctrl()) return;
  if (Pressed(SDLK_e)) DialogShowUpgrades("Game");
  if (Pressed(SDLK_u)) DevPurchaseAllZones();
  if (Pressed(SDLK_i)) CoinsChange(100);
  if (Pressed(SDLK_DELETE)) ResetGame();
}
