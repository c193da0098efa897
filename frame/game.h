#pragma once
// The object of the current game: state, interface context, mode, players, map records,
// game-wide upgrades, boosts and stats, play time and the game-save flags. Made once by Config.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/control_schemes.h"
#include "frame/game_save_record.h"

using Json = engine::Json;

inline constexpr int kContextNone = 0;

// Game's `type`: set at creation and never read.
inline constexpr int kGameTypeUnread = 5;

class Game : public engine::Instance {
  FD_KIND(Game, engine::Instance)

 public:
  std::string state = "gameWaiting";
  int context = kContextNone;
  std::string mode = "default";
  int playerCount = 1;
  bool isCoop = false;
  // Player slots: the restaurant fills the first two; an online game up to ten.
  std::array<engine::Ref<engine::Instance>, 10> player{};
  std::array<int, 3> defaultScheme{kSchemeArrows, kSchemeWasd, kSchemeNumpad};
  int mainScheme = kSchemeArrows;
  double time = 0;
  bool isPlaying = false;
  bool needsSaving = false;
  SaveRecord saveData;  // the newest record handed to the writer
  bool saveSpawns = false;
  int spawnIndex = 0;
  std::string mapId = "forest";
  Json maps = Json::object();
  Json stats = Json::object();
  Json upgrades = Json::object();
  std::vector<std::string> upgradeOptions{"income", "playerSpeed", "minionBag", "playerBag",
                                          "minionSpeed"};
  Json upgradeList = Json::array();
  Json boostList = Json::array();
  Json boosts = Json::object();
  std::vector<std::string> boostRotation{"moveSpeed", "capacity", "income"};
  int lastBoostIndex = 0;
  double timeSinceBoost = 0;
  int type = kGameTypeUnread;
  std::string name;
  int icon = -1;
  bool isPlayer = false;
  int xpLevelMax = 30;
  std::vector<double> xpLevels;
  int stockBonus = 0;
  bool justRestarted = false;
  bool isRestart = false;
  bool canAffordStock = false;
  bool loadedTaskCheck = false;
  std::string levelId = "forest";
  Json mods;  // none
  // Kept from the earlier game; nothing here fills them.
  Json custom, spells, enemies;
  bool hasUpgrades = false, upgradesEnabled = false;
  bool showDamage = true, shownDressUp = false;
  double xpToAdd = 0;

  // Create, the tick alarms and the dump reach every floor: defined in game/game_events.cpp.
  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnRoomStart() override;
  void DumpFields(Json& out) const override;
};

// The one Game, or nullptr before Config made it.
Game* GetGame();

// State. GameSetState, GamePause and PlayerControlsReset start and stop subsystems of every
// floor: defined in game/game_events.cpp.
void GameSetState(const std::string& state, bool silent = false);
const std::string& GameState();
bool GameState(const std::string& state);
bool GameRunning();
bool GameIsRunning();
bool GamePaused();
bool GameIsPaused();
bool GamePause(const std::string& reason = "");
bool GamePauseSilent();
void GameUnpause(bool force = false);
void PlayerControlsReset();

// Context.
// Interface contexts (Game.context); kContextNone until the first is set.
inline constexpr int kContextMenu = 1;
inline constexpr int kContextGame = 2;
inline constexpr int kContextShop = 3;       // an upgrade dialog is up
inline constexpr int kContextGuiHidden = 4;
inline constexpr int kContextSelect = 5;     // select mode
// Also sets the HUD, the coin background and the tracker: defined in game/game_events.cpp.
void GameSetContext(int context);
bool IsGameContext();
bool InShopMode();
bool InSelectMode();

// Mode.
// The earlier game's mode names and its rating-prompt setting.
inline constexpr const char* MODE_ZOMBIE_SURVIVAL = "ghv_survival";
inline constexpr const char* MODE_GENERAL = "general";
inline constexpr const char* CFG_RATE_CLICKED = "cfgRateClicked";
void GameSetMode(const std::string& mode);
const std::string& GameMode();
bool GameMode(const std::string& mode);
bool Sandbox();

// Players: the first chef with that player index, or the first chef.
engine::Instance* GameGetPlayer(std::optional<int> index = std::nullopt);

// Mode tables of the earlier game.
Json GameModsDefault();
Json GameModsForMode(const std::string& mode);
void GameModsReset();
Json Mod(const std::string& key);
Json Mod(const Json& table, const std::string& key);
bool ModIs(const std::string& id);
// Replaces one key of a mode table; with save, the table is kept as the custom game's settings.
void ModSet(Json& table, const std::string& key, const Json& value, bool save = false);
// The custom game's settings go into the data file (setting CFG_CUSTOM_MODE), saved at once.
inline constexpr const char* CFG_CUSTOM_MODE = "cfgCustomMode";
void GameModSave(const Json& table);
// Game.custom made ready for the custom-mode editor: the saved settings, else the defaults
// with an empty "mEnemySet".
Json& GameCustomEnsure();
