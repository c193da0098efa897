/*
 * Turns a text script of timed input into events and feeds each one to the engine's input layer.
 * ParseInputScript cuts the text into lines, splits each into words, reads the frame itself and
 * leaves the rest to ParseEvent, which fills one ScriptEvent or gives a reason. One bad line
 * rejects the whole script. ApplyScriptEvent later hands a single event to the matching Inject
 * function or to the window; it doesn't look at `frame`, so the caller picks the moment. Nothing
 * is kept here between calls.
 */
#include "engine/input/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/gfx/view.h"
#include "engine/gfx/window_limits.h"

namespace engine::input {
namespace {

// The views point into `line`, so the script text must outlive them. No word is ever empty, which
// lets callers read word[0] without a check.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::size_t e = i;
    while (e < line.size() && !std::isspace(static_cast<unsigned char>(line[e]))) ++e;
    if (e > i) words.push_back(line.substr(i, e - i));
    i = e;
  }
  return words;
}

// The whole word must be a number: "12x" stops early, leaving p short of end, and fails. A leading
// '+' or a value too big for int fails too.
bool ToInt(std::string_view w, int& out) {
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, out);
  return ec == std::errc() && p == end;
}

bool ToDouble(std::string_view w, double& out) {
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, out);
  // from_chars also accepts "inf" and "nan"; the finite check keeps them out, so later range
  // comparisons see only ordinary numbers.
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Parses the words after the frame. A reason in `why` on failure.
bool ParseEvent(const std::vector<std::string_view>& w, ScriptEvent& ev, std::string& why) {
  const std::size_t n = w.size();
  // An exact count, so a trailing remark such as "12 wheel up # note" is refused as extra words.
  // Called with n already known to be too small, it just sets the reason and returns false.
  auto need = [&](std::size_t count) {
    if (n == count) return true;
    why = n < count ? "missing words" : "extra words";
    return false;
  };
  auto upDown = [&](std::string_view word) {
    if (word == "down")
      ev.action = ScriptAction::Down;
    else if (word == "up")
      ev.action = ScriptAction::Up;
    else {
      why = "want down or up, not '" + std::string(word) + "'";
      return false;
    }
    return true;
  };
  // Reads w[at] and w[at + 1] unchecked: the word count must be verified before the call. Both
  // limits are inclusive.
  auto xy = [&](std::size_t at) {
    if (!ToDouble(w[at], ev.x) || !ToDouble(w[at + 1], ev.y)) {
      why = "bad position";
      return false;
    }
    if (std::abs(ev.x) > kMaxPointerCoord || std::abs(ev.y) > kMaxPointerCoord) {
      why = "position must be within -" + std::to_string(static_cast<long>(kMaxPointerCoord)) +
            ".." + std::to_string(static_cast<long>(kMaxPointerCoord));
      return false;
    }
    return true;
  };
  if (n < 2) {
    why = "missing words";
    return false;
  }
  const std::string_view device = w[1];
  if (device == "key") {
    ev.device = ScriptDevice::Key;
    // SDL's key names may hold spaces ("Left Ctrl"): the rest of the line is the name.
    if (n < 4) return need(4);
    if (!upDown(w[2])) return false;
    // Words dropped the spacing, so the name is rebuilt with single spaces: "Left   Ctrl" is
    // looked up as "Left Ctrl".
    std::string name(w[3]);
    for (std::size_t i = 4; i < n; ++i) name.append(" ").append(w[i]);
    ev.key = SDL_GetKeyFromName(name.c_str());
    if (ev.key == SDLK_UNKNOWN) {
      why = "unknown key name '" + name + "'";
      return false;
    }
    return true;
  }
  if (device == "mouse") {
    ev.device = ScriptDevice::Mouse;
    if (n < 3) return need(3);
    // Index of the x word: 3 in "12 mouse move 100 200", 4 when a button name precedes the
    // position.
    std::size_t at = 3;
    if (w[2] == "move") {
      ev.action = ScriptAction::Move;
      if (n == 6) {
        // In the six-word move the button name is only checked; `index` stays 0, and a move is
        // injected from its position alone.
        if (w[3] != "left" && w[3] != "right" && w[3] != "middle") {
          why = "unknown mouse button '" + std::string(w[3]) + "'";
          return false;
        }
        at = 4;
      } else if (!need(5)) {
        return false;
      }
    } else {
      if (!upDown(w[2]) || !need(6)) return false;
      if (w[3] == "left")
        ev.index = 0;
      else if (w[3] == "right")
        ev.index = 1;
      else if (w[3] == "middle")
        ev.index = 2;
      else {
        why = "unknown mouse button '" + std::string(w[3]) + "'";
        return false;
      }
      at = 4;
    }
    return xy(at);
  }
  if (device == "wheel") {
    ev.device = ScriptDevice::Wheel;
    if (!need(3)) return false;
    // The direction goes into `wheel`; `action` keeps its default and ApplyScriptEvent doesn't
    // read it for this device.
    if (w[2] == "up")
      ev.wheel = 1;
    else if (w[2] == "down")
      ev.wheel = -1;
    else {
      why = "want up or down, not '" + std::string(w[2]) + "'";
      return false;
    }
    return true;
  }
  if (device == "touch") {
    ev.device = ScriptDevice::Touch;
    if (!need(6)) return false;
    // ToInt comes first so that the range test sees a parsed number. ApplyScriptEvent passes the
    // index on without another check.
    if (!ToInt(w[2], ev.index) || ev.index < 0 || ev.index >= kMaxPointers) {
      why = "touch pointer must be 0-4";
      return false;
    }
    if (w[3] == "move")
      ev.action = ScriptAction::Move;
    else if (!upDown(w[3]))
      return false;
    return xy(4);
  }
  if (device == "pad") {
    ev.device = ScriptDevice::Pad;
    if (n < 4) return need(4);
    if (!ToInt(w[2], ev.index) || ev.index < 0 || ev.index >= kMaxPads) {
      why = "gamepad slot must be 0-3";
      return false;
    }
    const std::string_view what = w[3];
    if (what == "connect" || what == "disconnect") {
      ev.action = what == "connect" ? ScriptAction::Connect : ScriptAction::Disconnect;
      return need(4);
    }
    if (what == "button") {
      ev.action = ScriptAction::Button;
      if (!need(6)) return false;
      const std::string name(w[4]);
      const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
      // SDL may know more buttons than the engine has; the upper bound keeps the cast below within
      // PadButton. That cast carries SDL's number over, so both enums must number their buttons
      // alike.
      if (b == SDL_CONTROLLER_BUTTON_INVALID || b >= kPadButtonCount) {
        why = "unknown gamepad button '" + name + "'";
        return false;
      }
      ev.padButton = static_cast<PadButton>(b);
      // `action` already says Button, so upDown can't be used here: it would overwrite it. The
      // state goes into padDown instead.
      if (w[5] != "down" && w[5] != "up") {
        why = "want down or up, not '" + std::string(w[5]) + "'";
        return false;
      }
      ev.padDown = w[5] == "down";
      return true;
    }
    if (what == "axis") {
      ev.action = ScriptAction::Axis;
      if (!need(6)) return false;
      const std::string name(w[4]);
      // SDL's lookup skips a leading sign, so "+leftx" would pass as leftx; signed names are
      // turned away first.
      const SDL_GameControllerAxis a = name.empty() || name[0] == '+' || name[0] == '-'
                                           ? SDL_CONTROLLER_AXIS_INVALID
                                           : SDL_GameControllerGetAxisFromString(name.c_str());
      if (a == SDL_CONTROLLER_AXIS_INVALID || a >= kPadAxisCount) {
        why = "unknown gamepad axis '" + name + "'";
        return false;
      }
      ev.padAxis = static_cast<PadAxisId>(a);
      if (!ToDouble(w[5], ev.value)) {
        why = "bad axis value";
        return false;
      }
      if (ev.value < -1 || ev.value > 1) {
        why = "axis value must be within -1..1";
        return false;
      }
      return true;
    }
    why = "unknown gamepad action '" + std::string(what) + "'";
    return false;
  }
  if (device == "window") {
    ev.device = ScriptDevice::Window;
    ev.action = ScriptAction::Resize;
    if (!need(4)) return false;
    // Parsed as int so that "800.5" is refused, then held in the double fields x and y, which
    // represent an int exactly.
    int wdt = 0, hgt = 0;
    if (!ToInt(w[2], wdt) || !ToInt(w[3], hgt) || !gfx::WindowSideInRange(wdt) ||
        !gfx::WindowSideInRange(hgt)) {
      why = "window size must be two whole numbers within " + std::to_string(gfx::kMinWindowSide) +
            ".." + std::to_string(gfx::kMaxWindowSide);
      return false;
    }
    ev.x = wdt;
    ev.y = hgt;
    return true;
  }
  why = "unknown device '" + std::string(device) + "'";
  return false;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<ScriptEvent>& out, std::string& error) {
  out.clear();
  int lineNo = 0;
  std::size_t pos = 0;
  // `<=` gives empty text, or the empty piece after a final newline, one harmless pass: "a\n" has
  // size 2, and the second pass starts at pos 2, finds no words and stops.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Words would skip the '\r' as a space anyway; removing it keeps it out of the line quoted in
    // `error`.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    // '#' counts only at the start of the first word.
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    ScriptEvent ev;
    ev.line = lineNo;
    std::string why;
    if (!ToInt(words[0], ev.frame)) {
      why = "the line must start with a frame number";
    } else if (ev.frame < 0) {
      why = "negative frame";
    } else {
      // The result is dropped because `why` decides below: every path in ParseEvent that returns
      // false must set a non-empty reason, or a half-filled event would be stored.
      ParseEvent(words, ev, why);
    }
    if (!why.empty()) {
      error = "input script line " + std::to_string(lineNo) + ": " + why + ": " + std::string(line);
      // Drops the events of earlier good lines too, so a caller can't run part of a script.
      out.clear();
      return false;
    }
    out.push_back(ev);
    if (end == text.size()) break;
  }
  // Lines may be written in any frame order. Stability matters within a frame: frames 5, 3, 5
  // become 3, 5, 5 with the two 5s in script order, so a down written before its up stays before
  // it.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

// Does no range checks of its own: it relies on the limits ParseEvent enforced, so an event built
// by hand must keep to them.
void ApplyScriptEvent(const ScriptEvent& ev) {
  switch (ev.device) {
    case ScriptDevice::Key:
      InjectKey(ev.key, ev.action == ScriptAction::Down);
      break;
    case ScriptDevice::Mouse:
      if (ev.action == ScriptAction::Move)
        InjectMouseMove(ev.x, ev.y);
      else
        InjectMouseButton(ev.index, ev.action == ScriptAction::Down, ev.x, ev.y);
      break;
    case ScriptDevice::Wheel:
      InjectWheel(ev.wheel);
      break;
    case ScriptDevice::Touch: {
      // InjectTouch takes a number for the action: 0 down, 1 move, 2 for the remaining case, up.
      const int action = ev.action == ScriptAction::Down   ? 0
                         : ev.action == ScriptAction::Move ? 1
                                                           : 2;
      InjectTouch(ev.index, action, ev.x, ev.y);
      break;
    }
    case ScriptDevice::Pad:
      if (ev.action == ScriptAction::Connect || ev.action == ScriptAction::Disconnect)
        InjectPadConnect(ev.index, ev.action == ScriptAction::Connect);
      else if (ev.action == ScriptAction::Button)
        InjectPadButton(ev.index, ev.padButton, ev.padDown);
      else if (ev.action == ScriptAction::Axis)
        InjectPadAxis(ev.index, ev.padAxis, ev.value);
      break;
    case ScriptDevice::Window:
      // Exact for parsed events, whose x and y came from whole numbers.
      gfx::SetWindowSize(static_cast<int>(ev.x), static_cast<int>(ev.y));
      break;
  }
}

}  // namespace engine::input
