// Scripted input: parsing each line form, refusing bad lines, and replaying events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/input/script.h"

namespace {

namespace input = engine::input;
using input::PadAxisId;
using input::PadButton;
using input::ScriptAction;
using input::ScriptDevice;
using input::ScriptEvent;

// Checks scripted input from its text form to its effect on the game. ParseInputScript turns a
// whole script into events sorted by frame, or refuses it with an error, and ApplyScriptEvent
// feeds one event into the input snapshot and the view. The helper here parses a single good line
// and falls back to an empty event, so a failed parse shows up as failed expectations and not as a
// read past the end. The replay test touches process-wide state, so it clears the snapshot and the
// async queue first and puts the view back afterwards.
ScriptEvent ParseOne(const std::string& line) {
  std::vector<ScriptEvent> out;
  std::string error;
  EXPECT_TRUE(input::ParseInputScript(line, out, error)) << line << ": " << error;
  EXPECT_EQ(out.size(), 1u) << line;
  return out.empty() ? ScriptEvent{} : out[0];
}

TEST(InputScript, EveryLineFormParses) {
  struct Case {
    const char* line;
    ScriptDevice device;
    ScriptAction action;
    int frame;
  };
  // A wheel line parses with the action Down although nothing is held, and a mouse move takes an
  // optional button word. The last row shows that leading, trailing and repeated blanks and tabs
  // are skipped.
  const Case cases[] = {
      {"3 key down Left", ScriptDevice::Key, ScriptAction::Down, 3},
      {"4 key up Escape", ScriptDevice::Key, ScriptAction::Up, 4},
      {"5 mouse down left 10 20.5", ScriptDevice::Mouse, ScriptAction::Down, 5},
      {"6 mouse up right 1 2", ScriptDevice::Mouse, ScriptAction::Up, 6},
      {"7 mouse move 30 40", ScriptDevice::Mouse, ScriptAction::Move, 7},
      {"7 mouse move left 30 40", ScriptDevice::Mouse, ScriptAction::Move, 7},
      {"8 wheel up", ScriptDevice::Wheel, ScriptAction::Down, 8},
      {"9 touch 4 move 5 6", ScriptDevice::Touch, ScriptAction::Move, 9},
      {"10 pad 3 connect", ScriptDevice::Pad, ScriptAction::Connect, 10},
      {"11 pad 0 disconnect", ScriptDevice::Pad, ScriptAction::Disconnect, 11},
      {"12 pad 1 button leftshoulder down", ScriptDevice::Pad, ScriptAction::Button, 12},
      {"13 pad 1 axis righttrigger 0.75", ScriptDevice::Pad, ScriptAction::Axis, 13},
      {"0 window 800 600", ScriptDevice::Window, ScriptAction::Resize, 0},
      {"  14\tkey   down   Space  ", ScriptDevice::Key, ScriptAction::Down, 14},
  };
  for (const Case& c : cases) {
    const ScriptEvent ev = ParseOne(c.line);
    EXPECT_EQ(ev.device, c.device) << c.line;
    EXPECT_EQ(ev.action, c.action) << c.line;
    EXPECT_EQ(ev.frame, c.frame) << c.line;
  }
  // The arguments of each form land where ApplyScriptEvent reads them.
  EXPECT_EQ(ParseOne("1 key down A").key, SDLK_a);
  // "Left" is the arrow key and "Left Ctrl" a different one, so the name has to be the whole rest
  // of the line and not its first word.
  EXPECT_EQ(ParseOne("1 key down Left").key, SDLK_LEFT);
  EXPECT_EQ(ParseOne("1 key down Left Ctrl").key, SDLK_LCTRL);  // names with spaces
  const ScriptEvent mouse = ParseOne("1 mouse up right 1.5 -2");
  // Right is index 1, the number MouseDown() takes. SDL numbers the same button 3.
  EXPECT_EQ(mouse.index, 1);
  EXPECT_DOUBLE_EQ(mouse.x, 1.5);
  EXPECT_DOUBLE_EQ(mouse.y, -2);
  // The direction sits in the sign of wheel, since the action does not tell up from down.
  EXPECT_EQ(ParseOne("1 wheel down").wheel, -1);
  const ScriptEvent touch = ParseOne("1 touch 4 up 5 6");
  EXPECT_EQ(touch.index, 4);
  EXPECT_EQ(touch.action, ScriptAction::Up);
  const ScriptEvent button = ParseOne("1 pad 2 button dpleft up");
  EXPECT_EQ(button.index, 2);
  // "dpleft" is the spelling SDL's controller mappings use for this button.
  EXPECT_EQ(button.padButton, PadButton::DpadLeft);
  EXPECT_FALSE(button.padDown);
  const ScriptEvent axis = ParseOne("1 pad 1 axis lefty -1");
  EXPECT_EQ(axis.padAxis, PadAxisId::LeftY);
  EXPECT_DOUBLE_EQ(axis.value, -1);
  const ScriptEvent window = ParseOne("1 window 320 200");
  // A window line has no fields of its own for the size: width and height travel in x and y.
  EXPECT_EQ(window.x, 320);
  EXPECT_EQ(window.y, 200);
  // The edges of the ranges are good lines.
  const ScriptEvent smallest = ParseOne("1 window 64 16384");
  EXPECT_EQ(smallest.x, 64);
  EXPECT_EQ(smallest.y, 16384);
  // Both ends of a range are inclusive. The next test refuses the first values outside: 65537 for
  // a position, 63 and 16385 for a window side.
  const ScriptEvent far = ParseOne("1 touch 0 down -65536 65536");
  EXPECT_DOUBLE_EQ(far.x, -65536);
  EXPECT_DOUBLE_EQ(far.y, 65536);
}

TEST(InputScript, BadLinesAreRefusedNamingTheLine) {
  // Each reason is only a part of the expected message. The width 99999999999 does not fit in 32
  // bits and must still be reported as out of range, not wrap into a good value; nan and inf count
  // as bad positions, not as range errors.
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"5 trackpad down 1 2", "unknown device"},
      {"5 key down NoSuchKey", "unknown key name"},
      {"5 key sideways A", "want down or up"},
      {"5 key down", "missing words"},
      {"5 key down A B", "unknown key name 'A B'"},
      {"5 mouse down left 10", "missing words"},
      {"5 mouse down left ten 20", "bad position"},
      {"5 mouse down thumb 1 2", "unknown mouse button"},
      {"5 mouse move", "missing words"},
      {"5 touch 5 down 1 2", "0-4"},
      {"5 touch -1 down 1 2", "0-4"},
      {"5 touch 1 down 1", "missing words"},
      {"-1 key down A", "negative frame"},
      {"soon key down A", "frame number"},
      {"5 pad 4 connect", "0-3"},
      {"5 pad 0 button turbo down", "unknown gamepad button"},
      {"5 pad 0 axis leftz 0.5", "unknown gamepad axis"},
      {"5 pad 0 axis leftx 1.5", "-1..1"},
      {"5 pad 0 axis leftx", "missing words"},
      {"5 pad 0 wiggle", "unknown gamepad action"},
      {"5 window 0 600", "64..16384"},
      {"5 window 63 600", "64..16384"},
      {"5 window 800 16385", "64..16384"},
      {"5 window 1 1", "64..16384"},
      {"5 window 99999999999 600", "64..16384"},
      {"5 touch 0 down 1e308 5", "-65536..65536"},
      {"5 touch 0 move 5 -1e10", "-65536..65536"},
      {"5 mouse move 65537 0", "-65536..65536"},
      {"5 mouse down right 1e10 1e10", "-65536..65536"},
      {"5 mouse down left nan 0", "bad position"},
      {"5 touch 0 down inf 1", "bad position"},
      {"5 wheel sideways", "want up or down"},
  };
  for (const auto& c : cases) {
    // Two good lines and a comment first: the bad one is line 4.
    const std::string text = "# a test\n0 key down A\n\n" + std::string(c.line) + "\n9 key up A\n";
    std::vector<ScriptEvent> out;
    std::string error;
    EXPECT_FALSE(input::ParseInputScript(text, out, error)) << c.line;
    // All or nothing: the good lines before and after the bad one give no events either, so a
    // caller cannot replay half a script.
    EXPECT_TRUE(out.empty()) << c.line;
    // rfind with position 0 tests for a prefix. Comment and blank lines count towards the line
    // number, so it matches what an editor shows.
    EXPECT_EQ(error.rfind("input script line 4: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(c.line), std::string::npos) << "the line text: " << error;
  }
}

TEST(InputScript, EventsAreSortedStablyByFrame) {
  std::vector<ScriptEvent> out;
  std::string error;
  ASSERT_TRUE(input::ParseInputScript(
      "20 key down B\r\n5 key down C\n# comment\n20 key up B\n\n5 key up C\n0 wheel up", out,
      error))
      << error;
  ASSERT_EQ(out.size(), 5u);
  const int frames[] = {0, 5, 5, 20, 20};
  const int lines[] = {7, 2, 6, 1, 4};
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].frame, frames[i]);
    EXPECT_EQ(out[i].line, lines[i]);
  }
  // An empty script is a good one. The vector still holds five events here, so this also shows
  // that parsing replaces the contents and does not append.
  EXPECT_TRUE(input::ParseInputScript("", out, error));
  EXPECT_TRUE(out.empty());
}

TEST(InputScript, ReplayInjectsIntoTheSnapshot) {
  input::Reset();
  input::BeginFrame();
  // Drops events queued by earlier tests, which would upset the count of one at the end.
  engine::Async().TakeAll();
  // A copy and not a reference, because the script's window line changes the view itself.
  const engine::gfx::ViewState saved = engine::gfx::View();
  std::vector<ScriptEvent> out;
  std::string error;
  ASSERT_TRUE(input::ParseInputScript(
      "0 window 640 480\n0 key down Space\n0 mouse down right 12 34\n0 touch 3 down 7 8\n"
      "0 pad 1 connect\n0 pad 1 button a down\n0 pad 1 axis rightx -0.9\n0 wheel down\n",
      out, error))
      << error;
  // Script order matters within the frame: the pad has to be connected before its button and axis
  // lines have any effect. There is no BeginFrame() after this, so the presses are still fresh
  // when they are checked.
  for (const ScriptEvent& ev : out) input::ApplyScriptEvent(ev);
  EXPECT_EQ(engine::gfx::View().windowW, 640);
  EXPECT_EQ(engine::gfx::View().windowH, 480);
  EXPECT_TRUE(input::KeyPressed(SDLK_SPACE));
  EXPECT_TRUE(input::MouseDown(1));
  EXPECT_EQ(input::MouseWindowY(), 34);
  EXPECT_TRUE(input::PointerDown(3));
  EXPECT_DOUBLE_EQ(input::PointerWindowX(3), 7);
  EXPECT_TRUE(input::PadButtonPressed(1, PadButton::A));
  // Outside the default dead zone of 0.25, so the value comes back unchanged.
  EXPECT_DOUBLE_EQ(input::PadAxis(1, PadAxisId::RightX), -0.9);
  EXPECT_EQ(input::WheelDelta(), -1);
  EXPECT_EQ(engine::Async().TakeAll().size(), 1u) << "the connect, nothing for the window";
  input::Reset();
  engine::gfx::View() = saved;
}

}  // namespace
