/*
 * Turns the chosen release code into the config flags the game branches on, and offers tests over
 * them, file helpers, crash logging and a promotion badge. Setup copies the choice into the
 * config, then SetupRelease settles the flags, ads, analytics and crash handler, so a test made
 * earlier sees the old values. A crash writes crash.log, which CrashLogSend in the phone release
 * later hands to analytics and deletes. The badge slides in from the left, and its drawing and hit
 * test share the same moving offset.
 */
#include "frame/release.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/crash.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/services/analytics.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/clocks.h"
#include "frame/log.h"
#include "frame/settings.h"
#include "frame/translation.h"
#include "frame/stats.h"

namespace {
constexpr const char* kSupportAddress = "support@fennodrip.example";
// Platform codes.
constexpr int kPlatformIos = 3;
constexpr int kPlatformAndroid = 4;
constexpr int kPlatformCode = kPlatformAndroid;  // fixed at build time

// Gives the flag tests something to read when there is no config yet. Values written to the
// fallback stay there: once GetConfig returns an object, that one has to be set up itself.
Config& Cfgo() {
  static Config fallback;  // only before the splash room made the real one (tests)
  Config* c = GetConfig();
  return c ? *c : fallback;
}

std::string Line(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
}  // namespace

void Bookmarks() {
  Setup();
  Enums();
}

// The order matters: the release must be in the config before SetupRelease branches on it, and
// browser is cleared first because SetupRelease only ever turns it on.
void Setup() {
  Config& c = Cfgo();
  c.debug = false;
  c.fakeMobile = false;
  c.unlockAll = false;
  c.testOnboarding = false;
  c.live = 0;
  c.event = "none";
  c.release = ReleaseChosen();
  TranslationSetup();
  c.showMission = true;
  c.browser = false;
  SetupRelease();
}

// The release first sets the platform flags, then the flags settle the release and ads. Release 4
// sets browser and stays 4; release 6 sets mobile and fakeMobile and gets ads; release 10 with
// neither flag stays 10 with ads off. The browser branch leaves adsEnabled as it was.
void SetupRelease() {
  Config& c = Cfgo();
  if (c.release == kReleaseBrowser || c.release == kReleasePortal) {
    c.browser = true;
    c.fakeMobile = false;
  } else if (c.release == kReleasePhone) {
    c.mobile = true;
    c.fakeMobile = true;
  }
  if (c.browser) {
    // The portal also counts as a browser, so it is exempted here; otherwise release 4 would
    // become 3 and IsQelo would stop holding.
    if (c.release != kReleasePortal) c.release = kReleaseBrowser;
    c.fakeMobile = false;
  } else if (c.mobile) {
    c.adsEnabled = true;
    c.fakeMobile = true;
    c.release = kReleasePhone;
  } else {
    c.adsEnabled = false;
  }
  if (c.release == kReleasePhone) {
    // With the present platform code and version this gives "android:1.0.16".
    engine::analytics::ConfigureBuild(PlatformString() + ":" + kBuildVersion);
    engine::analytics::Initialize(AnalyticsGameKey(), AnalyticsSecretKey());
  }
  if (c.release != kReleasePortal) engine::InstallCrashHandler(CrashHandle);
}

namespace {
int gChosenRelease = kReleasePhone;
}  // namespace

// ReleaseChoose accepts only what is listed here, so a new release constant must be added to this
// test too.
bool ReleaseCodeKnown(int code) {
  return code == kReleaseBrowser || code == kReleasePortal || code == kReleasePhone ||
         code == kReleaseDesktopStore;
}

void ReleaseChoose(int code) {
  if (!ReleaseCodeKnown(code)) {
    Log("release: unknown release " + std::to_string(code) + ", keeping " +
                std::to_string(gChosenRelease));
    return;
  }
  gChosenRelease = code;
}

int ReleaseChosen() { return gChosenRelease; }

void Enums() {}
void macros() {}

bool ReleaseIs(int code) { return Cfgo().release == code; }
// Both comparisons include the code itself: with release 6, ReleaseHigherThan(6) and
// ReleaseLowerThan(6) both hold.
bool ReleaseHigherThan(int code) { return Cfgo().release >= code; }
bool ReleaseLowerThan(int code) { return Cfgo().release <= code; }
bool IsMobile() { return Cfgo().release == kReleasePhone || Cfgo().fakeMobile; }
bool Mobile() { return Cfgo().mobile || Cfgo().fakeMobile; }
bool IsTouchDevice() { return IsMobileWeb() || IsMobile(); }
bool IsSteam() { return Cfgo().release == kReleaseDesktopStore; }
bool IsQelo() { return Cfgo().release == kReleasePortal; }
// The desktop flag alone is not enough: fakeMobile, the portal and the phone release each overrule
// it.
bool Desktop() {
  const Config& c = Cfgo();
  return c.desktop && !c.fakeMobile && c.release != kReleasePortal && c.release != kReleasePhone;
}
// Fixed answers that other code here leans on: StringFromFile takes the buffer read, and
// IsTouchDevice comes down to IsMobile.
bool IsWeb() { return false; }
bool IsMobileWeb() { return false; }
bool IsDesktopWeb() { return false; }
bool IsDesktop() { return false; }
bool IsConsole() { return false; }
bool IsTest() { return false; }
bool IsLocalTest() { return false; }
bool CanUseJoystick() { return true; }
bool IsOnboardingTest() { return Cfgo().testOnboarding; }
std::string PlatformString() {
  if (kPlatformCode == kPlatformIos) return "ios";
  if (kPlatformCode == kPlatformAndroid) return "android";
  return "desktop";
}

bool EventIs(const std::string& name) { return Cfgo().event == name; }
bool IsChristmas() { return EventIs("winter"); }
bool IsHalloween() { return EventIs("halloween"); }
bool IsWinter() {
  const engine::DateTime now = engine::GameClock().Now();
  // The season runs from 20 November to 31 January by the game clock; outside it the "winter"
  // event switches it on.
  return now.month == 12 || now.month == 1 || (now.month == 11 && now.day > 19) ||
         EventIs("winter");
}

bool FileWrite(const std::string& name, const Json& value) {
  if (name.empty()) return false;
  // Checked before the file is touched, so a bad value never empties a good file.
  if (!value.is_string()) {
    Log("FileWrite: unsupported data");
    return false;
  }
  return engine::FileWriteText(engine::DataPath(name), value.get_ref<const std::string&>());
}

// A missing or unreadable file gives the same empty string as an empty file, so callers cannot
// tell them apart.
std::string FileRead(const std::string& name) {
  auto text = engine::FileReadText(engine::DataPath(name));
  return text ? *text : std::string();
}

std::string FileReadBuffer(const std::string& name) {
  const std::string path = engine::DataPath(name);
  // A missing file is an ordinary case and returns quietly; only a file that exists but fails to
  // load is reported, and then tried once more as text.
  if (!engine::FileExists(path)) return "";
  auto bytes = engine::FileReadBinary(path);
  if (!bytes) {
    engine::analytics::AddErrorEvent(5, "could not load the file as a buffer\n" + name);
    return FileRead(name);
  }
  // The text ends at the first zero byte, as a buffer read as a string does.
  const auto end = std::find(bytes->begin(), bytes->end(), std::uint8_t{0});
  return std::string(bytes->begin(), end);
}

std::string StringFromFile(const std::string& name) {
  return IsWeb() ? FileRead(name) : FileReadBuffer(name);
}

// Failures give an empty object, but whatever parses is returned as it is: a file holding an array
// gives an array, so callers that need an object must check.
Json JsonLoad(const std::string& name) {
  std::string text, reason;
  switch (engine::FileTryRead(engine::DataPath(name), text, reason)) {
    case engine::FileReadResult::kMissing:
      return Json::object();
    case engine::FileReadResult::kRefused:
      // A read error, not a parse error: the log says which.
      Log("ERROR: " + name + " cannot be read (" + reason + ")");
      return Json::object();
    case engine::FileReadResult::kRead:
      break;
  }
  Log("JsonLoad(): " + name);
  // Up to the first zero byte, as the buffer read always took it.
  auto parsed = engine::JsonParse(std::string_view(text).substr(0, text.find('\0')));
  if (!parsed) {
    Log("ERROR: FAILED TO PARSE JSON FILE");
    return Json::object();
  }
  return *parsed;
}

bool JsonSave(const std::string& name, const Json& value, bool indented) {
  return FileWrite(name, engine::JsonDump(value, indented ? 2 : -1));
}

void JsonSaveLater(const std::string& name, Json value, bool indented) {
  if (name.empty()) return;
  engine::FileWriteLater(engine::DataPath(name),
                         [record = std::move(value), indented](std::string& text) {
                           return engine::JsonDumpInto(text, record, indented ? 2 : -1);
                         });
}

int LiveDebug() { return Cfgo().live; }

bool PromoShouldShow() {
  auto killed = Total("enemiesKilled");
  // A total that is absent counts as not enough, and ten kills are still too few: the eleventh
  // opens it. The debug flag skips both the kill count and the ads test.
  return (killed && *killed > 10 && AdsAreEnabled()) || Cfgo().debug;
}

std::string string_debug_strip(const std::string& text) {
  std::string s = text;
  // Longest prefixes go first. Removing "gml_" first would turn "gml_Script_jump" into
  // "Script_jump", which the other two no longer match.
  for (std::string_view prefix : {"gml_Script_", "gml_Object_", "gml_"}) {
    for (std::size_t at; (at = s.find(prefix)) != std::string::npos;) s.erase(at, prefix.size());
  }
  for (char& ch : s)
    if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
  // Each pass turns a pair of spaces into one, so a run roughly halves: 8 spaces become 4, 2, then
  // 1. Longer runs may keep a few, as 9 go to 5, 3 and 2.
  for (int pass = 0; pass < 3; ++pass) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') {
        out.push_back(' ');
        ++i;
      } else {
        out.push_back(s[i]);
      }
    }
    s = std::move(out);
  }
  return s;
}

std::string CrashMessage(const std::string& script, const std::string& message,
                         const std::string& longMessage, const std::vector<std::string>& stack) {
  std::string m = Line('~', 20) + "\n" + "OH, WHAT A CRASH!\n" + "Build: " + kBuildShown + "\n" +
                  Line('~', 20) + "\n\n";
  m += string_debug_strip(script) + ": " + string_debug_strip(message) + "\n\n";
  m += string_debug_strip(longMessage) + "\n\n";
  for (const std::string& frame : stack) m += string_debug_strip(frame) + "\n";
  m += "\n\n";
  m += DebugPrint();
  m += "\n" + Line('~', 20) + "\n";
  m += std::string("Send it in: ") + kSupportAddress + "\n";
  return m;
}

std::string CrashReport(const std::string& script, const std::string& message,
                        const std::vector<std::string>& stack) {
  std::string r = std::string("(") + kBuildVersion + ") " + string_debug_strip(script) + ": " +
                  string_debug_strip(message) + "\n";
  for (const std::string& frame : stack) r += string_debug_strip(frame) + "\n";
  r += "\n\n";
  // Without a config the loop runs over an empty list, so a crash before one exists still gets its
  // report.
  for (const std::string& line : GetConfig() ? GetConfig()->debugs : std::vector<std::string>{})
    r += line + "\n";
  return r;
}

// Expects scopes ordered outermost first, and copes with an empty list. The message serves as both
// the short and the long text, so it appears twice in the log but once in crash.log.
void CrashHandle(const std::string& message, const std::vector<std::string>& scopes) {
  // The innermost scope is the failing script; the stack reads innermost first.
  const std::string script = scopes.empty() ? "unknown" : scopes.back();
  std::vector<std::string> stack(scopes.rbegin(), scopes.rend());
  const std::string text = CrashMessage(script, message, message, stack);
  engine::LogLine(text);
  const std::string path = engine::DataPath("crash.log");
  if (engine::FileExists(path)) engine::FileDelete(path);
  FileWrite("crash.log", CrashReport(script, message, stack));
  // The box is kept off headless runs, where nobody could close it and the call would block.
  if (!ReleaseIs(kReleasePhone) && !engine::Options().headless)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "fennodrip", text.c_str(), nullptr);
}

void CrashLogSend() {
  if (!ReleaseIs(kReleasePhone)) return;
  const std::string path = engine::DataPath("crash.log");
  if (!engine::FileExists(path)) return;
  engine::analytics::AddErrorEvent(5, FileRead("crash.log"));
  // Deleted once handed over, so the next start does not report the same crash again.
  engine::FileDelete(path);
}

namespace {
// A non-empty environment variable wins; an empty one falls through to the file. A file that is
// missing, unreadable, unparsable or not an object gives an empty key.
std::string KeySetting(const char* env, const char* field) {
  if (const char* v = std::getenv(env); v && *v) return v;
  const std::string path = engine::DataPath("analytics.json");
  if (!engine::FileExists(path)) return "";
  auto text = engine::FileReadText(path);
  if (!text) return "";
  auto j = engine::JsonParse(*text);
  if (!j || !j->is_object()) return "";
  return engine::JsonString(*j, field, "");
}
}  // namespace

std::string AnalyticsGameKey() { return KeySetting("FENNODRIP_ANALYTICS_GAME_KEY", "gameKey"); }
std::string AnalyticsSecretKey() {
  return KeySetting("FENNODRIP_ANALYTICS_SECRET_KEY", "secretKey");
}

bool url_is_local() { return false; }

void requestReview() {
  const std::string url = kPlatformCode == kPlatformIos ? "https://apps.apple.com/app/fennodrip"
                          : kPlatformCode == kPlatformAndroid
                              ? "https://play.google.com/store/apps/details?id=com.fennodrip"
                              : "https://fennodrip.example/review";
  SDL_OpenURL(url.c_str());
}

const std::vector<PromoEntry>& PromoList() {
  static const std::vector<PromoEntry> list{{engine::gfx::SpriteHandle("sprite_promo_icon_0"), "com.fennodrip.more"}};
  return list;
}

void PromoIcon::OnCreate() {
  Config& c = Cfgo();
  const auto& list = PromoList();
  // The index lives in the config, so successive badges step through the list and wrap at its end.
  // The modulo here also keeps an index past the end within bounds. With one entry it returns to 0
  // each time.
  entry = list[static_cast<std::size_t>(c.prIndex) % list.size()];
  c.prIndex = (c.prIndex + 1) % static_cast<int>(list.size());
  storeUrl = "https://play.google.com/store/apps/details?id=" + entry.package;
  depth = -100000;
}

void PromoIcon::OnStep() {
  if (wait > 0) {
    --wait;
    return;
  }
  if (!hide) {
    // Covers a tenth of the remaining distance per step, fast at first and then slowing. With size
    // 200 and scale 0.9 the target is 130, so the first step moves from -256 to -217.4.
    offset += (size * 0.5 * scale + 40 - offset) * 0.1;
  } else {
    offset += (-256 - offset) * 0.15;
    if (offset < 200) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
}

// Nothing can be hit while waiting or hiding. Otherwise the area is a square around the drawn
// centre: at rest with the default size it spans 40 to 220 across and ends 40 above the bottom
// edge. The centre is worked out again in OnDrawGui, so change both together.
int PromoIcon::PressHit(const PressPoint& p) const {
  if (hide || wait > 0) return 0;
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double px = offset, py = v.guiH - size * 0.5 * scale - 40;
  const double half = size * 0.5 * scale;
  return std::abs(p.guiX - px) <= half && std::abs(p.guiY - py) <= half ? 1 : 0;
}

void PromoIcon::PressTake(int) { SDL_OpenURL(storeUrl.c_str()); }

namespace {
const engine::gfx::SpriteHandle kAdTag("sprite_promo_ad_tag");
const engine::gfx::SpriteHandle kDownload("sprite_promo_download");
}  // namespace

void PromoIcon::OnDrawGui() {
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double px = offset, py = v.guiH - size * 0.5 * scale - 40;
  engine::gfx::DrawSpriteExt(entry.icon, 0, px, py, scale, scale, 0,
                             engine::gfx::kWhite, 1);
  engine::gfx::DrawSpriteExt(kAdTag, 0,
                             px + size * 0.35 * scale, py - size * 0.5 * scale, 1, 1, 0,
                             engine::gfx::kWhite, 1);
  double pulse = 1;
  // The absolute value makes the download mark only grow from its normal size: sin01 at -0.5 gives
  // 1.05. Without a Misc object it stays still.
  if (Misc* m = GetMisc()) pulse = 1 + std::abs(m->sin01 * 0.1);
  engine::gfx::DrawSpriteExt(kDownload, 0, px,
                             py + size * 0.5 * scale, pulse, pulse, 0, engine::gfx::kWhite, 1);
}
