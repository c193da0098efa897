/*
 * Answers whether a logical input was pressed or released under a control scheme, and keeps the
 * list of schemes. A query picks the scheme's table of terms and tries those with the wanted code
 * until one hits; keys go through the virtual-key table to SDL, pad buttons and stick pushes to
 * the gamepad calls. The schemes live as JSON rows in Config and each player's choice in the
 * inventory, where it counts only if its scheme has a row. Config must therefore exist before
 * ControlSchemesInit runs.
 */
#include "characters/controls.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "characters/gamepad.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/release.h"
#include "wardrobe/inventory.h"

namespace {

namespace input = engine::input;

// One virtual code can stand for two physical keys: kVkEnter is met by Return or by the keypad's
// Enter, kVkShift by either Shift key.
struct VkKeys {
  int vk;
  SDL_Keycode key;
  SDL_Keycode alt;  // SDLK_UNKNOWN when the code has one key
};

// Virtual-key codes the game names, and the SDL keys behind them.
constexpr std::array<VkKeys, 23> kVkTable{{
    {kVkBackspace, SDLK_BACKSPACE, SDLK_UNKNOWN},
    {kVkEnter, SDLK_RETURN, SDLK_KP_ENTER},
    {kVkShift, SDLK_LSHIFT, SDLK_RSHIFT},
    {kVkEscape, SDLK_ESCAPE, SDLK_UNKNOWN},
    {kVkSpace, SDLK_SPACE, SDLK_UNKNOWN},
    {kVkLeft, SDLK_LEFT, SDLK_UNKNOWN},
    {kVkUp, SDLK_UP, SDLK_UNKNOWN},
    {kVkRight, SDLK_RIGHT, SDLK_UNKNOWN},
    {kVkDown, SDLK_DOWN, SDLK_UNKNOWN},
    {kVkA, SDLK_a, SDLK_UNKNOWN},
    {kVkD, SDLK_d, SDLK_UNKNOWN},
    {kVkE, SDLK_e, SDLK_UNKNOWN},
    {kVkI, SDLK_i, SDLK_UNKNOWN},
    {kVkJ, SDLK_j, SDLK_UNKNOWN},
    {kVkK, SDLK_k, SDLK_UNKNOWN},
    {kVkL, SDLK_l, SDLK_UNKNOWN},
    {kVkS, SDLK_s, SDLK_UNKNOWN},
    {kVkW, SDLK_w, SDLK_UNKNOWN},
    {kVkNumpad4, SDLK_KP_4, SDLK_UNKNOWN},
    {kVkNumpad5, SDLK_KP_5, SDLK_UNKNOWN},
    {kVkNumpad6, SDLK_KP_6, SDLK_UNKNOWN},
    {kVkNumpad8, SDLK_KP_8, SDLK_UNKNOWN},
    {kVkLeftControl, SDLK_LCTRL, SDLK_UNKNOWN},
}};

// A code without a row gives null, and the key queries then answer false. A virtual key newly used
// in a term table therefore needs a row above, or its term can never hit.
const VkKeys* FindVk(int vk) {
  for (const VkKeys& k : kVkTable)
    if (k.vk == vk) return &k;
  return nullptr;
}

template <class F>
bool AnyKeyOf(int vk, F&& test) {
  // The second key is tested only when there is one and the first did not hit. The test is never
  // run with SDLK_UNKNOWN as the alternative.
  const VkKeys* k = FindVk(vk);
  if (!k) return false;
  return test(k->key) || (k->alt != SDLK_UNKNOWN && test(k->alt));
}

// One alternative of a table cell: a key, a pad button, or a stick push.
enum class Src : std::uint8_t { Key, Pad, Stick };
// Terms sharing a code are alternatives, and any one of them satisfies it. What id means depends
// on src, so it must be read only after looking at src.
struct Term {
  int code;  // the logical input
  Src src;
  int id;  // virtual key, PadKey, or stick direction
};
constexpr Term K(int code, int vk) { return {code, Src::Key, vk}; }
constexpr Term P(int code, PadKey b) { return {code, Src::Pad, static_cast<int>(b)}; }
// The logical code doubles as the stick direction, so this suits only codes that
// GamepadDirectionCheck takes as directions.
constexpr Term S(int code) { return {code, Src::Stick, code}; }

// Pressed this frame, per scheme.
constexpr Term kPressAny[] = {
    K(kInputUp, kVkUp),
    K(kInputUp, kVkW),
    P(kInputUp, PadKey::DpadUp),
    S(kInputUp),
    K(kInputDown, kVkDown),
    K(kInputDown, kVkS),
    P(kInputDown, PadKey::DpadDown),
    S(kInputDown),
    K(kInputLeft, kVkLeft),
    K(kInputLeft, kVkA),
    P(kInputLeft, PadKey::DpadLeft),
    S(kInputLeft),
    K(kInputRight, kVkRight),
    K(kInputRight, kVkD),
    P(kInputRight, PadKey::DpadRight),
    S(kInputRight),
    K(kInputConfirm, kVkEnter),
    K(kInputConfirm, kVkSpace),
    K(kInputConfirm, kVkE),
    P(kInputConfirm, PadKey::Face1),
    K(kInputBack, kVkEscape),
    P(kInputBack, PadKey::Start),
    P(kInputBack, PadKey::Select),
    K(kInputSecondary, kVkBackspace),
    P(kInputSecondary, PadKey::Face2),
    K(kInputModifier, kVkShift),
    P(kInputModifier, PadKey::TriggerL),
    P(kInputModifier, PadKey::TriggerR),
};
// The arrow keys answer presses and releases alike.
constexpr Term kArrows[] = {K(kInputUp, kVkUp),         K(kInputDown, kVkDown),
                            K(kInputLeft, kVkLeft),     K(kInputRight, kVkRight),
                            K(kInputConfirm, kVkEnter), K(kInputBack, kVkEscape)};
// Confirm has two terms, so Space and E both answer it.
constexpr Term kPressWasd[] = {K(kInputUp, kVkW),          K(kInputDown, kVkS),
                               K(kInputLeft, kVkA),        K(kInputRight, kVkD),
                               K(kInputConfirm, kVkSpace), K(kInputConfirm, kVkE),
                               K(kInputBack, kVkEscape)};
// Face1 serves both confirm and roll, and Face2 both secondary and shoot. One push answers either
// code, so a caller that asks for both in the same frame gets two hits.
constexpr Term kPressPad[] = {
    P(kInputUp, PadKey::DpadUp),         S(kInputUp),
    P(kInputDown, PadKey::DpadDown),     S(kInputDown),
    P(kInputLeft, PadKey::DpadLeft),     S(kInputLeft),
    P(kInputRight, PadKey::DpadRight),   S(kInputRight),
    P(kInputConfirm, PadKey::Face1),     P(kInputBack, PadKey::Start),
    P(kInputBack, PadKey::Select),       P(kInputSecondary, PadKey::Face2),
    P(kInputModifier, PadKey::TriggerL), P(kInputModifier, PadKey::TriggerR),
    P(kInputStrike, PadKey::Face3),      P(kInputJump, PadKey::Face4),
    P(kInputRoll, PadKey::Face1),        P(kInputShoot, PadKey::Face2),
    P(kInputFifth, PadKey::ShoulderL),
};

// Released this frame, per scheme. The stick never reports a release.
constexpr Term kReleaseAny[] = {
    K(kInputUp, kVkUp),
    K(kInputUp, kVkW),
    P(kInputUp, PadKey::DpadUp),
    K(kInputDown, kVkDown),
    K(kInputDown, kVkS),
    P(kInputDown, PadKey::DpadDown),
    K(kInputLeft, kVkLeft),
    K(kInputLeft, kVkA),
    P(kInputLeft, PadKey::DpadLeft),
    K(kInputRight, kVkRight),
    K(kInputRight, kVkD),
    P(kInputRight, PadKey::DpadRight),
    K(kInputModifier, kVkShift),
    P(kInputModifier, PadKey::TriggerL),
    P(kInputModifier, PadKey::TriggerR),
};
constexpr Term kReleaseWasd[] = {K(kInputUp, kVkW),          K(kInputDown, kVkS),
                                 K(kInputLeft, kVkA),        K(kInputRight, kVkD),
                                 K(kInputConfirm, kVkSpace), K(kInputConfirm, kVkLeftControl),
                                 K(kInputConfirm, kVkE),     K(kInputBack, kVkEscape)};
constexpr Term kReleasePad[] = {
    P(kInputUp, PadKey::DpadUp),         P(kInputDown, PadKey::DpadDown),
    P(kInputLeft, PadKey::DpadLeft),     P(kInputRight, PadKey::DpadRight),
    P(kInputConfirm, PadKey::Face1),     P(kInputBack, PadKey::Start),
    P(kInputBack, PadKey::Select),       P(kInputSecondary, PadKey::Face2),
    P(kInputModifier, PadKey::TriggerL), P(kInputModifier, PadKey::TriggerR),
    P(kInputStrike, PadKey::Face3),      P(kInputJump, PadKey::Face4),
    P(kInputRoll, PadKey::Face1),        P(kInputShoot, PadKey::Face2),
    P(kInputFifth, PadKey::ShoulderL),
};

// Picks the table for a scheme. The spans point at tables with static storage, so they stay valid
// after the return.
std::span<const Term> TermsFor(int scheme, bool pressed) {
  switch (scheme) {
    case kSchemeAny:
      // The two tables differ in length and so in type; naming the span type on one side gives the
      // conditional a common type.
      return pressed ? std::span<const Term>(kPressAny) : kReleaseAny;
    case kSchemeArrows:
      return kArrows;
    case kSchemeWasd:
      return pressed ? std::span<const Term>(kPressWasd) : kReleaseWasd;
    case kSchemePad:
      return pressed ? std::span<const Term>(kPressPad) : kReleasePad;
    default:
      // Schemes without a table, such as mouse, numpad or IJKL, get an empty span, so every press
      // or release query for them answers false.
      return {};
  }
}

// Tries the terms in table order and stops at the first hit. For kInputUp under kSchemeAny that is
// the Up key, then W, then the D-pad, then the stick; if W was pressed, the pad is not asked at
// all.
bool Query(int code, int scheme, int padSlot, bool pressed) {
  for (const Term& t : TermsFor(scheme, pressed)) {
    if (t.code != code) continue;
    bool hit = false;
    switch (t.src) {
      case Src::Key:
        hit = pressed ? VkPressed(t.id) : VkReleased(t.id);
        break;
      case Src::Pad: {
        const auto b = static_cast<PadKey>(t.id);
        hit = pressed ? GamepadPressed(padSlot, b) : GamepadReleased(padSlot, b);
        break;
      }
      // Every direction query asks the latch, so one push answers each of them this frame.
      case Src::Stick:
        hit = pressed && GamepadDirectionCheck(padSlot, t.id);
        break;
    }
    if (hit) return true;
  }
  return false;
}

// True as soon as one of the listed keys went down this frame; an empty list gives false.
bool AnyVkPressed(std::initializer_list<int> vks) {
  for (int vk : vks)
    if (VkPressed(vk)) return true;
  return false;
}

// Takes whole numbers however they are stored: 3 and 3.0 both give 3, while 3.5 or the text "3"
// give the fallback.
int JsonInt(const Json& v, int fallback) {
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
  }
  return fallback;
}

// Only a numeric ID is required; a row without one gives nullopt. A name or icon of the wrong type
// is passed over and keeps its default, and an ID that is not whole becomes -1.
std::optional<Scheme> SchemeFromJson(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  auto id = row.find("ID");
  if (id == row.end() || !id->is_number()) return std::nullopt;
  Scheme s;
  s.ID = JsonInt(*id, -1);
  if (auto n = row.find("name"); n != row.end() && n->is_string()) s.name = n->get<std::string>();
  if (auto i = row.find("icon"); i != row.end() && i->is_string())
    s.icon = engine::gfx::SpriteHandle::Named(i->get_ref<const std::string&>());
  if (auto x = row.find("index"); x != row.end()) s.index = JsonInt(*x, 0);
  return s;
}

}  // namespace

// Gives only the first key of a pair: kVkEnter yields SDLK_RETURN and the keypad's Enter is lost.
// VkPressed, VkReleased and VkDown cover both.
SDL_Keycode VkToSdl(int vk) {
  const VkKeys* k = FindVk(vk);
  return k ? k->key : SDLK_UNKNOWN;
}

bool VkPressed(int vk) {
  return AnyKeyOf(vk, [](SDL_Keycode k) { return input::KeyPressed(k); });
}
// Where a code has two keys, letting go of either one reports a release, even if the other is
// still held.
bool VkReleased(int vk) {
  return AnyKeyOf(vk, [](SDL_Keycode k) { return input::KeyReleased(k); });
}
bool VkDown(int vk) {
  return AnyKeyOf(vk, [](SDL_Keycode k) { return input::KeyDown(k); });
}

Scheme::Scheme(int id, std::string schemeName, std::string iconName)
    : ID(id), name(std::move(schemeName)) {
  // Without an icon name the handle keeps its default value.
  if (!iconName.empty()) icon = engine::gfx::SpriteHandle::Named(iconName);
}

Json Scheme::ToJson() const {
  Json j = Json::object();
  j["ID"] = ID;
  j["name"] = name;
  // An empty icon is written as the number -1. SchemeFromJson takes only text as an icon, so such
  // a row reads back with no icon.
  if (icon.Empty())
    j["icon"] = -1;
  else
    j["icon"] = icon.Name();
  j["index"] = index;
  return j;
}

// Returns the scheme with its place in the list filled in; without a Config it comes back
// unchanged and nothing is stored.
Scheme SchemeAdd(Scheme scheme) {
  Config* c = GetConfig();
  if (!c) {
    engine::LogOnce("scheme_no_config", "SchemeAdd: no Config yet, scheme not stored");
    return scheme;
  }
  if (!c->schemes.is_array()) c->schemes = Json::array();
  // Taken before the push, so it equals the row's position: the first scheme gets 0, the fifth 4.
  scheme.index = static_cast<int>(c->schemes.size());
  c->schemes.push_back(scheme.ToJson());
  return scheme;
}

// Starts from an empty list, so a second call does not double the rows. It does set the players'
// choices back to the defaults below.
void ControlSchemesInit() {
  Config* c = GetConfig();
  if (!c) {
    engine::LogOnce("schemes_no_config", "ControlSchemesInit: no Config yet");
    return;
  }
  c->schemes = Json::array();
  SchemeAdd(Scheme(kSchemeArrows, "ARROWS", "sprite_scheme_arrows"));
  SchemeAdd(Scheme(kSchemeWasd, "WASD", "sprite_scheme_wasd"));
  SchemeAdd(Scheme(kSchemeMouse, "MOUSE", "sprite_scheme_mouse"));
  SchemeAdd(Scheme(kSchemeNumpad, "NUMPAD", "sprite_scheme_numpad"));
  SchemeAdd(Scheme(kSchemeIjkl, "IJKL", "sprite_scheme_ijkl"));
  // Stored before the data file loads, so stored choices replace these; no save is asked.
  if (IsMobileWeb()) {
    ControlsSetByIndex(0, kSchemeTouch, false);
  } else {
    ControlsSetByIndex(0, kSchemeArrows, false);
    ControlsSetByIndex(1, kSchemeWasd, false);
    ControlsSetByIndex(2, kSchemeMouse, false);
  }
}

// Parses the rows one by one and returns a copy, so changing the result leaves Config as it was. A
// malformed row is passed over instead of ending the search, and of two rows with the same ID the
// first wins.
std::optional<Scheme> SchemeById(int id) {
  const Config* c = GetConfig();
  if (!c || !c->schemes.is_array()) return std::nullopt;
  for (const Json& row : c->schemes) {
    std::optional<Scheme> s = SchemeFromJson(row);
    if (!s) {
      engine::LogOnce("scheme_bad_row", "SchemeById: a row of Config.schemes is malformed");
      continue;
    }
    if (s->ID == id) return s;
  }
  return std::nullopt;
}

int InvGetControls(int playerIndex) {
  // A stored text ("itemNone" after an inventory load) or a scheme without a row reads as 0.
  const int stored = JsonInt(InvItemId(playerIndex, "controls", 0), 0);
  // A number such as 99 with no matching row also falls back to arrows. The same happens to every
  // choice while there is no Config, since SchemeById then finds nothing.
  return SchemeById(stored) ? stored : kSchemeArrows;
}

// The choice is put into the inventory before the optional save, so that the save comes after the
// change.
void ControlsSetByIndex(int playerIndex, int schemeId, bool save) {
  InvSaveItem(playerIndex, "controls", schemeId);
  if (save) InventorySave(playerIndex);
}

// While an ad is showing, no press gets through, whatever the scheme.
bool InputPressed(int code, int scheme, int padSlot) {
  if (const Config* c = GetConfig(); c && c->showingAd) return false;
  return Query(code, scheme, padSlot, true);
}

// There is no ad check here: a key held down when an ad opens still reports its release, so code
// that follows a held key can end the hold.
bool InputReleased(int code, int scheme, int padSlot) {
  return Query(code, scheme, padSlot, false);
}

// Switches to the scheme whose keys the player has just used, and reports whether it did. The
// caller's controls and the game's mainScheme change together, because InputCheck reads only
// mainScheme. In co-op nothing switches.
bool PlayerSchemeChange(int& controls, bool isCoop) {
  if (isCoop) return false;
  // -1 means no change. The order settles ties: from the pad, pressing Left and W in one frame
  // picks arrows; from arrows, the first test is skipped and W picks WASD.
  int next = -1;
  if (controls != kSchemeArrows && AnyVkPressed({kVkLeft, kVkUp, kVkRight, kVkDown})) {
    next = kSchemeArrows;
  } else if (controls != kSchemeWasd && AnyVkPressed({kVkW, kVkA, kVkS, kVkD})) {
    next = kSchemeWasd;
  } else if (CanGamepad() && controls != kSchemePad &&
             (GamepadPressedOnDevice(0, PadKey::Face3) ||
              GamepadPressedOnDevice(0, PadKey::Face1))) {
    next = kSchemePad;
  }
  if (next < 0) return false;
  controls = next;
  if (Game* g = GetGame()) g->mainScheme = next;
  return true;
}

// Asks whether left or right is held, not just pressed. It reads keys only, so under the pad,
// mouse or touch scheme it answers false, as it does for any other direction. Without a Game the
// arrow keys count.
bool InputCheck(int direction) {
  const Game* g = GetGame();
  const int scheme = g ? g->mainScheme : kSchemeArrows;
  if (direction != kInputLeft && direction != kInputRight) return false;
  const bool left = direction == kInputLeft;
  switch (scheme) {
    case kSchemeAny:
      return left ? VkDown(kVkLeft) || VkDown(kVkA) || VkDown(kVkNumpad4) || VkDown(kVkJ)
                  : VkDown(kVkRight) || VkDown(kVkD) || VkDown(kVkNumpad6) || VkDown(kVkL);
    case kSchemeArrows:
      return VkDown(left ? kVkLeft : kVkRight);
    case kSchemeWasd:
      return VkDown(left ? kVkA : kVkD);
    case kSchemeIjkl:
      return VkDown(left ? kVkJ : kVkL);
    case kSchemeNumpad:
      return VkDown(left ? kVkNumpad4 : kVkNumpad6);
    default:
      return false;
  }
}

// Maps a fight code to -1 for left or 1 for right. An unknown code is logged on every call and
// returns bdir, so the caller keeps its present facing.
int InputDirection(int code, int bdir) {
  switch (code) {
    case kFightLeftA:
    case kFightLeftB:
    case kFightLeftC:
      return -1;
    case kFightRightA:
    case kFightRightB:
    case kFightRightC:
      return 1;
    default:
      engine::LogLine("Input not found: " + std::to_string(code));
      return bdir;
  }
}

// Each value is closed by a colon, and one stands in front: 1, "a", 2 gives ":1:a:2:", and no
// values give ":". Searching for ":1:" thus does not match inside ":12:". Text goes in without
// quotes, so "1" and 1 look the same.
std::string InputSequenceCreate(std::initializer_list<Json> values) {
  std::string out = ":";
  for (const Json& v : values) {
    out += v.is_string() ? v.get<std::string>() : v.dump();
    out += ':';
  }
  return out;
}

void InputComboCheck() {}
bool MouseCursorUpdate(bool /*show*/) { return false; }
