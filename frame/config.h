#pragma once
// The one configuration object: made by the splash room, alive for the whole run. It owns the
// settings, the stats stores, the catalogue tables and the services' state, and runs the
// per-frame duties (screen check, interface controls, developer keys, the deferred data-file
// write, the sound flush).
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/clocks.h"
#include "frame/control_schemes.h"
#include "frame/mission_record.h"

using Json = engine::Json;

// One queued sound request of the current frame.
struct Sfx {
  std::string sound;
  double volume = 0.1;
  double boost = 1;
  double pitch = 1;
  bool existing = false;
};

// The web portal's gameplay state (`qeloState`).
inline constexpr int kQeloRunning = 1;
inline constexpr int kQeloStopped = 2;

class Config : public engine::Instance {
  FD_KIND(Config, engine::Instance)

 public:
  // Identity, build flags and files.
  std::string ID = "fennodrip";
  std::string dataFile = "fennodrip.json";
  int dataVersion = 1;
  bool saveNeeded = false;
  bool initialized = false;
  int release = 0;
  bool mobile = true;
  bool browser = false;
  bool mobBrowser = false;
  bool desktop = false;
  bool fakeMobile = false;
  bool debug = false;
  int live = 0;
  bool unlockAll = false;
  bool testOnboarding = false;
  bool showMission = true;
  std::string event = "none";
  bool firstPlayEver = true;
  bool firstPlay = true;  // no first input yet in this run
  // What the splash room did to the window (full screen, size, and whether the command line
  // decided); null where the window is left alone.
  Json window;

  // Settings and player data.
  Json cfg = Json::object();
  Json statsRun = Json::object();
  Json statsTotal = Json::object();
  Json statsBest = Json::object();
  Json achievements = Json::array();
  Json unlocks = Json::object();
  Json inventories = Json::array();
  std::vector<std::string> invSlots{"char", "controls", "head", "glasses", "neck", "pants"};
  std::vector<std::string> invCosmetics{"head", "glasses", "neck", "pants"};

  // Catalogue and content tables, filled by the initialisation chain.
  // content, ingredients, charTypes, recipes, stations and cookItems: GetCatalogue() (kitchen).
  Json items = Json::array();
  Json itemIds = Json::array();
  Json itemStruct = Json::object();
  Json levels = Json::object();
  std::vector<MissionRecord> missions;  // missions and their tasks at run time
  Json pigs = Json::array();
  Json schemes = Json::array();
  int defaultScheme = kSchemeArrows;
  Json languages = Json::array();
  std::string language = "en";
  Json strings;  // null: no table yet
  int reqStringKeys = -1;
  Json features = Json::object();
  Json enemies = Json::array();  // the enemy records in creation order
  Json skills = Json::object();

  // Input and screen.
  int inputDelay = 10;
  bool isDragging = false;
  bool firstTouch = true;
  int lastInput = 0;
  double xMousePrev = 0, yMousePrev = 0, xMouseStart = 0, yMouseStart = 0;
  int uiElementCount = 0;
  std::string currentMenu = "MenuMain";
  int padding = 16;
  std::array<int, 4> gamepad{-1, -1, -1, -1};
  std::array<double, 10> gamepadAxis{};
  int gamepadCount = 0;
  bool canGamepad = false;  // set only by the older scan
  int w = 1280, h = 720;
  int lastWidth = 1280, lastHeight = 720;
  int orientation = 0;
  bool isPhone = false, isPortrait = false, isLandscape = false;

  // Services.
  Json instCache = Json::object();  // names of the pooled kinds; the groups live in the pool
  Randomizer rando;
  std::vector<Sfx> sounds;
  std::vector<std::string> debugs;
  bool adsEnabled = true;
  bool showingAd = false;
  bool adsAreBlocked = false;  // the web portal's ad-block flag
  bool resumeAfterAd = false, bannerVisible = false;
  std::string adIntent;
  Json adArg;
  int qeloState = kQeloStopped;
  bool performance = false, showShadows = true;
  bool useSurfaces = false;
  // Digit glyphs 0-9, "%", "+", "-", "/" and their advances at scale 1 (from the digit sprites).
  std::vector<engine::gfx::SpriteHandle> d;
  std::vector<double> dw;
  bool silent = false;
  bool gore = false;  // the old game's blood switch; nothing sets it
  int chatDelay = 1;
  int prIndex = 0;
  double soundLevel = 0.6;
  Json steamScores = Json::array();
  std::string steamName = "N/A";
  bool specialPending = false;  // the first coin deal's advert is playing
  bool connected = false, conMobile = false, conFast = false;

  // Palette (0xBBGGRR).
  int colorGreen = 2265974;
  int colorRed = 6250451;
  int colorRedLight = 8882142;
  int colorGreenLight = 6280077;
  int colorGoldLight = 5037055;
  int colorDarkPink = 9479149;
  int colorDarkerPink = 9072529;

  // Create, room start, begin step, the asynchronous events, the keys and the dump reach every
  // floor: defined in game/config_events.cpp.
  void OnCreate() override;
  void OnRoomStart() override;
  void OnBeginStep() override;
  void OnEndStep() override;
  void OnAlarm(int n) override;
  void OnAsync(const engine::AsyncEvent& event) override;
  void OnKeyPress(SDL_Keycode key) override;
  void DumpFields(Json& out) const override;
  // The splash room's window: full screen by the setting, else 1280 x 720, outside the phone
  // and browser builds; the command line's --fullscreen or --size win. Also in
  // game/config_events.cpp.
  void SplashWindow();
};

// The one Config, or nullptr before the splash room made it.
Config* GetConfig();
