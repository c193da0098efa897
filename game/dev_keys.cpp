#include "game/dev_keys.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "progress/boosts.h"
#include "customers/minion.h"
#include "customers/services.h"
#include "progress/upgrades.h"
#include "progress/onboarding.h"
#include "progress/tasks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/services/ads_sdk.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/translation.h"
#include "kitchen/catalogue.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/map_save.h"
#include "legacy/cards.h"
#include "legacy/dailies.h"
#include "legacy/leaderboard.h"
#include "legacy/mod_widget.h"
#include "legacy/special_reward.h"
#include "legacy/steam.h"
#include "legacy/shop_counter.h"
#include "legacy/widget_grid.h"
#include "legacy/mission_panel.h"
#include "ui/popup.h"
#include "legacy/test_room.h"
#include "legacy/tutorial.h"
#include "legacy/workshop.h"
#include "frame/release.h"
#include "ui/screens/sound.h"
#include "ui/screens/settings_menu.h"
#include "ui/screens/upgrade_dialog.h"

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
  for (const Hire& h : {Hire{SDLK_F1, "bread"}, Hire{SDLK_F2, "applePie"},
                        Hire{SDLK_F3, "shrooms"}}) {
    if (Pressed(h.key)) SpawnMinion(MouseCol(), MouseRow(), h.product);
  }
  if (engine::input::MousePressed(1)) {
    // Where the mouse is, held inside the view: a pointer far off the window must not drop a
    // gift that far out in the world.
    const engine::gfx::ViewState& v = engine::gfx::View();
    const double x = std::clamp(engine::input::MouseWorldX(), v.viewX, v.viewX + v.viewW);
    const double y = std::clamp(engine::input::MouseWorldY(), v.viewY, v.viewY + v.viewH);
    if (std::isfinite(x) && std::isfinite(y)) SpawnItemAtPosition(x, y, "gift");
  }
  if (Pressed(SDLK_r)) engine::GetWorld().RestartGame();
  // Nor does anything show the main menu's settings buttons and panel.
  if (Pressed(SDLK_PAGEUP)) {
    MenuShowSettingsButtons();
    MenuShowSettingsMenu();
  }
  // Nothing in play ends a game: every chef goes down and the level ends it as lost.
  if (Pressed(SDLK_END)) {
    engine::GetWorld().Each<Player>([](Player& chef) { PlayerDie(chef); });
    GameCheckOverConditions();
  }
  if (Pressed(SDLK_DELETE)) {
    if (Config* c = GetConfig()) c->firstPlayEver = true;
    ResetGame();
  }
  if (Pressed(SDLK_b)) {
    if (ctrl) {
      for (const char* kind : {"moveSpeed", "capacity", "income"})
        BoostApply(Player::StaticKind(), kind);
    } else {
      UpgradesDevBuyAll();
    }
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
  // Nothing opens the earlier game's dressing overlay in the fight room but this.
  if (Pressed(SDLK_g) && engine::GetWorld().RoomName() == kFightTestRoom) FightTestOpenDressing();
  // The desktop store build's outfit editor, until the main menu's entry reaches it.
  if (Pressed(SDLK_o) && ReleaseIs(kReleaseDesktopStore)) MenuShowOutfitWorkshop();
}

void MainRoomDevControls() {
  if (engine::GetWorld().RoomName() != "RoomMain") return;
  const bool create = Pressed(SDLK_F5), complete = Pressed(SDLK_F6);
  if (create) DailyDevCreateFirst();
  if (complete) DailyDevCompleteCurrent();
  // The main menu's card shows the change (the pop-up, when open, at its next opening).
  if ((create || complete) && !PopupById("popupDailes")) DailyShowCurrent();
}

// The earlier game's screens have no way in from a restaurant game: these keys are their doors.
void FightRoomDevControls() {
  if (engine::GetWorld().RoomName() != kFightTestRoom) return;

  // F4: the mission panel (the restaurant's tutorial is made for it when the room has none);
  // again, it closes.
  if (Pressed(SDLK_F4)) {
    if (MissionControl* shown = engine::GetWorld().First<MissionControl>(); shown && !shown->hide) {
      shown->hide = true;
    } else {
      if (!MissionById("tutorial")) {
        MissionCreate("tutorial");
        MissionStart("tutorial");
      }
      MissionPanelShow();
    }
  }
  // F6: the first running mission's active task is done (at its last task, the mission).
  if (Pressed(SDLK_F6)) {
    bool done = false;
    for (MissionRecord& m : MissionsGet())
      if (!done && m.state.getInt() == kMissionActive) done = MissionCompleteActiveTask(m);
    if (!done) Log("dev: no mission has an active task");
  }

  // The touch lesson's moves come from touches, which only the phone release reads.
  if (Pressed(SDLK_F7)) {
    if (IsTouchDevice()) TutorialStart();
    else Log("F7: the touch lesson needs the phone release (--release 6)");
  }

  // F8: the coin deal slides in; Shift + F8: the advert stand-in fails its adverts, or plays
  // them again.
  if (Pressed(SDLK_F8)) {
    const bool shift = engine::input::KeyDown(SDLK_LSHIFT) || engine::input::KeyDown(SDLK_RSHIFT);
    if (shift) {
      namespace sdk = engine::ads;
      const bool fail = sdk::TestMode() != sdk::Mode::kShowFails;
      sdk::SetTestMode(fail ? sdk::Mode::kShowFails : sdk::Mode::kNormal);
      Log(fail ? "dev: adverts fail to show" : "dev: adverts play");
    } else {
      bool shown = false;
      engine::GetWorld().Each<SpecialRewardButton>([&](SpecialRewardButton& b) {
        shown = shown || !b.hide;
      });
      if (!shown) engine::GetWorld().Create<SpecialRewardButton>(0, 0);
    }
  }

  // F9: the leaderboard, downloaded afresh, or away again.
  if (Pressed(SDLK_F9)) {
    engine::World& w = engine::GetWorld();
    if (w.First<WidgetLeaderboard>()) {
      w.Each<WidgetLeaderboard>([&](WidgetLeaderboard& b) { w.Destroy(&b); });
      w.Each<ScoreItem>([](ScoreItem& row) { row.hide = true; });
    } else {
      SteamLeaderboardDownload();
      LeaderboardShow();
    }
  }

  // F10: the custom mode's settings rows.
  if (Pressed(SDLK_F10)) ModWidgetsShow();

  // Ctrl + H: the shop counters
  if (Ctrl() && Pressed(SDLK_h)) {
    CardsHide();
    WidgetGridHide();
    ShopCountersShow();
  }
  // Ctrl + K: the character and weapon cards
  if (Ctrl() && Pressed(SDLK_k)) {
    ShopCountersHide();
    WidgetGridHide();
    CardsShowDemo();
  }
  // Ctrl + T: a widget grid
  if (Ctrl() && Pressed(SDLK_t)) {
    ShopCountersHide();
    CardsHide();
    WidgetGridShowDemo();
  }
}
