#pragma once
// Release code and build flags, platform and seasonal tests, the small file helpers, the
// analytics set-up and the crash log.
#include <string>
#include <vector>

#include "frame/press.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"

using Json = engine::Json;

constexpr const char* kBuildVersion = "1.0.16";  // sent to analytics, heads the crash log
constexpr const char* kBuildShown = "0.0.2";     // shown in the crash message
// Releases: 3 browser, 4 web portal, 6 phone, 10 desktop store. Chosen at start, saved nowhere.
constexpr int kReleaseBrowser = 3;
constexpr int kReleasePortal = 4;
constexpr int kReleasePhone = 6;
constexpr int kReleaseDesktopStore = 10;
bool ReleaseCodeKnown(int code);
// Takes effect at the next Config creation; an unknown code is logged and leaves the choice.
void ReleaseChoose(int code);
int ReleaseChosen();

void Bookmarks();
void Setup();
void SetupRelease();
void Enums();
void macros();

// Platform tests.
bool ReleaseIs(int code);
bool ReleaseHigherThan(int code);
bool ReleaseLowerThan(int code);
bool IsMobile();
bool Mobile();
bool IsTouchDevice();
bool IsSteam();
bool IsQelo();
bool Desktop();
bool IsWeb();
bool IsMobileWeb();
bool IsDesktopWeb();
bool IsDesktop();
bool IsConsole();
bool IsTest();
bool IsLocalTest();
bool CanUseJoystick();
bool IsOnboardingTest();
std::string PlatformString();

// Seasonal tests.
bool EventIs(const std::string& name);
bool IsChristmas();
bool IsHalloween();
bool IsWinter();

// File helpers. Names are files in the data folder.
// Writes only a text value; anything else is logged and leaves the file untouched.
bool FileWrite(const std::string& name, const Json& value);
std::string FileRead(const std::string& name);
std::string FileReadBuffer(const std::string& name);
std::string StringFromFile(const std::string& name);
// An empty record when the file is missing or does not parse.
Json JsonLoad(const std::string& name);
bool JsonSave(const std::string& name, const Json& value, bool indented = false);
// The same write on the background writer: the record is turned into text and written there,
// so the frame never waits for the disk. The newest record of a file wins; a failed write is
// tried again; reads of the file and the program's exit wait for it.
void JsonSaveLater(const std::string& name, Json value, bool indented = false);

int LiveDebug();
bool PromoShouldShow();

// Crash log.
std::string string_debug_strip(const std::string& text);
// The message shown and written to the debug output, and the report written to crash.log.
std::string CrashMessage(const std::string& script, const std::string& message,
                         const std::string& longMessage, const std::vector<std::string>& stack);
std::string CrashReport(const std::string& script, const std::string& message,
                        const std::vector<std::string>& stack);
// The handler the engine calls for an unhandled error.
void CrashHandle(const std::string& message, const std::vector<std::string>& scopes);
// At a game-room start in the phone build: a crash.log left by the last run goes to analytics.
void CrashLogSend();

// The analytics keys are settings, read from the environment or analytics.json in the data
// folder; empty by default.
std::string AnalyticsGameKey();
std::string AnalyticsSecretKey();

// Nothing calls these three in this game.
bool url_is_local();
void requestReview();

// The cross-promotion badge for the maker's other games.
struct PromoEntry {
  engine::gfx::SpriteHandle icon;
  std::string package;  // store package id
};
const std::vector<PromoEntry>& PromoList();

class PromoIcon : public engine::Instance, public PressArea {
  FD_KIND(PromoIcon, engine::Instance)

 public:
  PromoEntry entry;
  std::string storeUrl;
  double scale = 0.9, size = 200;
  int wait = 30;
  double offset = -256;
  bool hide = false;
  void OnCreate() override;
  void OnStep() override;
  void OnDrawGui() override;
  // A press on the badge opens the store page.
  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::DrawGui; }
  void PressTake(int part) override;
};
