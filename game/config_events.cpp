// The configuration object's orchestrating events: creating the long-lived objects, the
// start-up list of every room start, the per-frame duties of the begin step, the asynchronous
// replies, the global keys and the state dump. They reach every floor, so they live here.
#include "frame/config.h"

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "characters/controls.h"
#include "characters/services.h"
#include "customers/services.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/control_schemes.h"
#include "frame/display_settings.h"
#include "frame/draw.h"
#include "frame/file_guard.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "frame/translation.h"
#include "game/boot.h"
#include "game/dev_keys.h"
#include "kitchen/services.h"
#include "legacy/dailies.h"
#include "legacy/network.h"
#include "ui/input_loop.h"
#include "ui/services.h"
#include "wardrobe/services.h"

void Config::OnCreate() {
  persistent = true;
  // 1.
  firstPlayEver = true;
  event = "none";
  language = "en";
  instCache = Json::object();
  ObjectMakeCacheable("Item");
  ObjectMakeCacheable("Guest");
  ObjectMakeCacheable("Mover");
  // 2.
  ID = "fennodrip";
  dataFile = "fennodrip.json";
  qeloState = kQeloStopped;
  inputDelay = 10;
  debug = false;
  release = 0;
  fakeMobile = false;
  showingAd = false;
  initialized = false;
  rando = Randomizer();
  // 3. Drawing straight to the window; the base font; the particle systems.
  engine::gfx::SetFont(engine::gfx::FontFind("font_main"));
  ParticlesInit();
  DigitGlyphsInit(*this);
  // 4. They see release 0 in their own creation.
  engine::World& world = engine::GetWorld();
  world.Create<Misc>(x, y);
  world.Create<Camera>(x, y);
  world.Create<Game>(x, y);
  world.Create<Network>(x, y);
  // 5.
  dataVersion = 1;
  cfg = Json::object();
  statsRun = Json::object();
  statsTotal = Json::object();
  statsBest = Json::object();
  unlocks = Json::object();
  saveNeeded = false;
  // The desktop store build starts with the flag off; every other release starts with it on.
  mobile = ReleaseChosen() != kReleaseDesktopStore;
  browser = false;
  mobBrowser = false;
  desktop = false;
  w = 1280;
  h = 720;
  lastWidth = w;
  lastHeight = h;
  adsEnabled = true;
  // 6.
  Bookmarks();
  // 7.
  performance = false;
  showShadows = true;
  invCosmetics = {"head", "glasses", "neck", "pants"};
  invSlots = {"char", "controls", "head", "glasses", "neck", "pants"};
  inventories = Json::array();
  for (int i = 0; i < 4; ++i) inventories.push_back(Json::object());
  InventoriesCreateDefault();
  // 8.
  chatDelay = 1;
  orientation = 0;
  isPhone = false;
  defaultScheme = IsTouchDevice() ? kSchemeTouch : kSchemeArrows;
  schemes = Json::array();
  gamepad = {-1, -1, -1, -1};
  gamepadAxis = {};
  gamepadCount = 0;
  sounds.clear();
  isPortrait = false;
  isLandscape = false;
}

void Config::OnRoomStart() {
  inputDelay = 10;
  Log("ROOM START: " + engine::GetWorld().RoomName());
  ScreenCheck(true);
  if (!initialized) {
    DefaultsInit();
    StatsInit();
    ItemsInit();
    LevelsInit();
    CharsInit();
    CookingInit();
    GameSetLevel("desert");
    AdsInit();
    MissionsReload();
    DataLoad();
    DailiesLoad();
    ItemUnlock("cookHat");
    ItemUnlock("cookOutfit");
    ItemsCheckUnlocks();
    ItemPriceUpdate();
    initialized = true;
  }
  GamepadCheck();
  const std::string& room = engine::GetWorld().RoomName();
  if (room == "RoomSplash") {
    QeloInitCallbacks();
    SplashWindow();
    const std::string& next = GameStartRoom();
    engine::GetWorld().GotoRoom(next.empty() ? "RoomGame" : next);
  } else if (room == "RoomGame") {
    CrashLogSend();
    GameStartRunning();
  } else if (room == "RoomMain") {
    // Out of any online game: the player's own save is theirs again.
    GameSaveHold(false);
    MainRoomStart();
  }
}

void Config::SplashWindow() {
  if (Mobile() || browser) return;
  // --fullscreen or --size on the command line win for this run.
  const bool given = engine::Options().windowGiven;
  if (!given) {
    const bool full = CfgOn("cfgFullscreen");
    engine::gfx::SetFullscreen(full);
    if (!full) engine::gfx::ResizeWindow(1280, 720);
  }
  const engine::gfx::ViewState& v = engine::gfx::View();
  window = {{"fullscreen", engine::gfx::IsFullscreen()},
            {"width", v.windowW},
            {"height", v.windowH},
            {"from", given ? "command line" : "settings"}};
}

void Config::OnBeginStep() {
  DisplaySettingsApplyOnce();
  ScreenCheck();
  if (inputDelay <= 0) InterfaceControls();
  else --inputDelay;
  // Escape and Backspace reach the Back action through the key event; a pad's Start or Select
  // has none, so the desktop store build asks for them here.
  if (ReleaseIs(kReleaseDesktopStore) && InputPressed(kInputBack, kSchemePad, 0))
    GameEscPressed();
  // The developer keys act only when the game runs with --dev, and then in every release:
  // tests and bug reports rely on them, and without --dev nobody has them.
  if (!IsWeb() && engine::Options().dev) DevControls();
  if (engine::Options().dev) SecretControls();
  if (engine::Options().dev) {
    MainRoomDevControls();
    FightRoomDevControls();
  }
  if (saveNeeded) {
    // A failed write stays pending and is tried again next frame.
    if (DataSave()) saveNeeded = false;
  }
  OwnFilesWatchWrites();
}

void Config::OnAsync(const engine::AsyncEvent& ev) {
  switch (ev.kind) {
    case engine::AsyncKind::Http: {
      if (ev.status != engine::kAsyncDone || ev.text.empty()) return;
      // An error page is a failed reply, not a sheet.
      if (ev.httpStatus < 200 || ev.httpStatus > 299) return;
      if (reqStringKeys >= 0 && ev.id == reqStringKeys) {
        TranslationParseKeyData(ev.text);
        return;
      }
      const Json lang = LanguageByRequest(ev.id);
      if (!lang.is_null()) TranslationParse(ev.text, lang);
      return;
    }
    case engine::AsyncKind::Advert:
      AdsAsyncEvent(engine::JsonString(ev.map, "type", ev.type), ev.map.value("arg", Json()),
                    engine::JsonString(ev.map, "name", ""));
      return;
    case engine::AsyncKind::System:
      GamepadSystemEvent(ev.type, ev.pad);
      return;
    default:
      return;
  }
}

void Config::OnKeyPress(SDL_Keycode key) {
  if (key == SDLK_BACKSPACE || key == SDLK_ESCAPE) {
    GameEscPressed();
  } else if (key == SDLK_m) {
    SoundMusicToggle();
  } else if (key == SDLK_n) {
    SoundToggle();
    ButtonsSetOn("btnSound", SoundOn());
  }
}

void Config::DumpFields(Json& out) const {
  out["release"] = release;
  if (!window.is_null()) out["window"] = window;
  AdsDumpFields(out);
  out["build"] = {{"mobile", mobile},       {"browser", browser}, {"desktop", desktop},
                  {"fakeMobile", fakeMobile}, {"debug", debug}};
  out["language"] = language;
  out["cfg"] = cfg;
  out["saveNeeded"] = saveNeeded;
  out["initialized"] = initialized;
  out["stats"] = {{"run", statsRun}, {"total", statsTotal}, {"best", statsBest}};
  WardrobeDumpFields(out);
}
