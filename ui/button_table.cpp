/*
 * Maps fixed button IDs to small handlers for elements that have no callback of their own.
 * ButtonDispatch looks the ID up in kRows and runs the matching handler, which receives the
 * pressed element and may read its value, change its look or show a chat line on it. Most of the
 * work is passed on to the game, menu, advert and sound functions. Handlers that need Button
 * fields go through AsButton and cope with elements of another class.
 */
#include "ui/button_table.h"

#include <string_view>

#include "characters/chat.h"
#include "characters/chef.h"
#include "ui/screens/game_menu.h"
#include "characters/performance.h"
#include "ui/screens/dialogs.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_restart.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "ui/button.h"
#include "ui/legacy_hooks.h"
#include "ui/services.h"

namespace {

using Json = engine::Json;

// Gives nullptr for elements that are not a Button. ButtonEmpty is one of them although it has the
// same fields, so ValueOf returns -1 for it and SetOn does nothing.
Button* AsButton(UiElement& e) { return dynamic_cast<Button*>(&e); }

// An inactive Button draws at 0.7 alpha. This is also the whole handler for btnShuffle.
void Deactivate(UiElement& e) { e.active = false; }

// Spent advert button: inactive, the plain disc, no pulse.
void AdvertAsked(UiElement& e) {
  e.active = false;
  e.bounce = false;
  if (Button* b = AsButton(e)) b->bgIndex = kItemBgPlain;
}

Json ValueOf(UiElement& e) {
  if (Button* b = AsButton(e)) return b->value;
  return -1;
}

void SetOn(UiElement& e, bool on) {
  if (Button* b = AsButton(e)) b->on = on;
}

void NoAdverts(UiElement& e) { Chat(e, _s("info_no_ads_available")); }

void PlayerCount(UiElement&) {
  QeloEvent("button", "coop-pause", "interact");
  MenuHideAll();
  ShowGameMenu(kGameMenuCards);
}

void Resume(UiElement&) { GameUnpause(); }

void DialogDone(UiElement&) { DialogCloseDelayed(5); }

void CurrentDaily(UiElement&) {
  // When a dialog was closed the main menu comes back; otherwise the dailies screen opens,
  // provided its hook is set.
  if (!DialogClose()) {
    if (UiLegacy().showDailies) UiLegacy().showDailies();
  } else {
    MenuShowMainMenu();
  }
}

void Endless(UiElement& e) {
  MenuHideAll();
  Deactivate(e);
  AdsShow("endless");
}

void Restart(UiElement& e) {
  MenuHideAll();
  Deactivate(e);
  ShowGameMenu();
}

void BoostPopup(UiElement&) {
  MenuHideAll();
  MenuShowPopup("popupBoost");
}

void Revive(UiElement& e) {
  // The player is checked before any advert is asked for, so nobody watches one for a revival that
  // cannot happen. With no video ready, a local test run gets the reward at once and other runs
  // get the message.
  if (!PlayerCanBeRevived(dynamic_cast<Player*>(GameGetPlayer()))) {
    Chat(e, _s("info_player_cant_be_revived"));
  } else if (AdsHasRewardedVideo()) {
    AdsShowRewarded("revive", -1);
    AdvertAsked(e);
  } else if (IsLocalTest()) {
    AdsRewardFinished("revive", -1);
  } else {
    NoAdverts(e);
  }
}

void WidgetClose(UiElement&) { WidgetCloseAll(); }

void BoostUp(UiElement& e) {
  Button* b = AsButton(e);
  // An advert button gives its boost through a rewarded video and is then spent. Any other element
  // collects the boost right here.
  if (b && b->adButton) {
    if (AdsHasRewardedVideo()) {
      AdsShowRewarded("boost", b->value);
      AdvertAsked(e);
    } else {
      NoAdverts(e);
    }
  } else {
    AdsRewardFinished("boost", ValueOf(e));
  }
  // Dropped on every path, so a selectBefore button needs a selecting press again before the next
  // boost.
  e.selected = false;
}

void Achievements(UiElement& e) { Chat(e, _s("info_not_available")); }

void PlayTutorial(UiElement&) {
  // The mode is set before the room change, so the room starts with it already chosen.
  GameSetMode("tutorial");
  RoomTransition("RoomGame");
}

void Exit(UiElement&) { GameExitPressed(); }

void AdRewardVideo(UiElement& e) {
  // The button is not marked as spent, unlike the revive and boost ones.
  if (AdsHasRewardedVideo()) AdsShowRewarded("coins", 50);
  else NoAdverts(e);
}

void Back(UiElement&) { GameEscPressed(); }

void Music(UiElement& e) {
  SoundMusicToggle();
  // Reads the state back after the toggle, so the button shows what the sound system really holds.
  SetOn(e, SoundMusicOn());
}

void Sound(UiElement& e) {
  SoundToggle();
  SetOn(e, SoundOn());
}

void Settings(UiElement& e) {
  // Works as a toggle: if a settings popup was there to hide, the button goes off and nothing else
  // happens. Otherwise the other menus are hidden before the popup opens.
  if (SettingsPopupHide()) {
    SetOn(e, false);
    return;
  }
  MenuHideAll();
  PopupShowSettings();
}

void Random(UiElement& e) {
  Button* b = AsButton(e);
  // Passes on the panel that holds the button, or nullptr for an element without one.
  UpgradeChooseRandom(b ? b->menu.Get() : nullptr);
}

void TakeAll(UiElement&) { AdsShowRewarded("takeAll", "popupUpgrades"); }

void Play(UiElement& e) {
  MenuHideAll();
  Deactivate(e);
  AdsShow("restart");
}

void End(UiElement&) {
  engine::GetWorld().Each<Player>([](Player& p) { PlayerDie(p); });
}

void Rate(UiElement&) {
  CfgSet(CFG_RATE_CLICKED, 1, true);
  // No store page to open on this build: the request is logged.
  Log("RATE: the store's rating page was asked for");
}

void ShowLevels(UiElement&) {
  if (UiLegacy().showLevelSelect) UiLegacy().showLevelSelect();
}

void PlayMod(UiElement& e) {
  const Json v = ValueOf(e);
  // Only a string is read as a mode name; the default value -1 is a number, and converting it to a
  // string would throw.
  GameStart(GameModsForMode(v.is_string() ? v.get<std::string>() : ""));
}

// Starts a local survival game for one or two players. The mods are reset before the mode is set,
// and the player count is stored before the room changes.
void PlayLocal(int players) {
  GameModsReset();
  GameSetMode(MODE_ZOMBIE_SURVIVAL);
  if (Game* g = GetGame()) g->playerCount = players;
  RoomTransition("RoomGame");
}

void PlayDemo(UiElement&) { PlayLocal(1); }
void PlayCoop(UiElement&) { PlayLocal(2); }

void BossFight(UiElement& e) {
  Json mods = GameModsForMode("ghv_custom");
  const Json v = ValueOf(e);
  // The default value -1 means no particular boss, so both are used. A value of "stomper" gives a
  // set with just that one.
  mods["mEnemySet"] = v == -1 ? Json::array({"pumpkin", "stomper"}) : Json::array({v});
  GameStart(mods);
}

void EnemyFight(UiElement& e) {
  GameSetMode(MODE_GENERAL);
  // A local copy of the defaults, so the changes below apply to this start alone.
  Json mods = GameModsDefault();
  mods["mAutosave"] = false;
  mods["mSaveFile"] = nullptr;
  mods["mMaxLevels"] = 1;
  mods["mLoopLevel"] = true;
  mods["mSpawnValueBase"] = 100;
  mods["mSpawnCountBase"] = 50;
  mods["mSpawnCheckFreq"] = 30;
  const Json v = ValueOf(e);
  // With the default value -1 the enemy set from the defaults stays as it is.
  if (v != -1) mods["mEnemySet"] = Json::array({v});
  GameStart(mods);
}

void Continue(UiElement&) { RoomTransition("RoomMain"); }

void SandboxMode(UiElement&) {
  GameSetMode("sandbox");
  RoomTransition("RoomGame");
}

void Performance(UiElement& e) {
  PerformanceModeToggle();
  const Config* c = GetConfig();
  // Without a Config the button shows as off.
  SetOn(e, c && PerformanceModeIsOn(c->cfg));
}

struct Row {
  std::string_view id;
  void (*handler)(UiElement&);
};

// IDs are compared character for character, so a row and the element's ID must be spelled exactly
// alike. The first match wins, so a second row with the same ID would never run.
constexpr Row kRows[] = {
    {"btnPlayerCount", PlayerCount},   {"btnResume", Resume},
    {"bgnDialogDone", DialogDone},     {"btnCurrentDaily", CurrentDaily},
    {"btnEndless", Endless},           {"btnRestart", Restart},
    {"btnBoostPopup", BoostPopup},     {"btnRevive", Revive},
    {"btnWidgetClose", WidgetClose},   {"boostUp", BoostUp},
    {"btnAchievements", Achievements}, {"btnPlayTutorial", PlayTutorial},
    {"btnExit", Exit},                 {"btnAdRewardVideo", AdRewardVideo},
    {"btnBack", Back},                 {"btnMusic", Music},
    {"btnSound", Sound},               {"btnSettings", Settings},
    {"btnRandom", Random},             {"btnTakeAll", TakeAll},
    {"btnPlay", Play},                 {"btnShuffle", Deactivate},
    {"btnEnd", End},                   {"btnRate", Rate},
    {"btnShowLevels", ShowLevels},     {"btnPlayMod", PlayMod},
    {"btnPlayDemo", PlayDemo},         {"btnPlayCoop", PlayCoop},
    {"btnBossFight", BossFight},       {"btnEnemyFight", EnemyFight},
    {"btnContinue", Continue},         {"btnSandbox", SandboxMode},
    {"btnPerformance", Performance},
};

}  // namespace

bool ButtonDispatch(UiElement& e) {
  for (const Row& row : kRows) {
    if (row.id == e.ID) {
      row.handler(e);
      // Returns straight after the handler and does not touch the element again, since a handler
      // may lead to its removal.
      return true;
    }
  }
  Log("Button ID is missing: " + e.ID);
  return false;
}
