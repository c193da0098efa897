// Control schemes: the scheme table, stored schemes, the key and pad mappings of the two input
// queries, the advert guard and the automatic scheme switch.
#include "characters/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace input = engine::input;
using input::PadAxisId;
using input::PadButton;

// Injects keys, pad buttons and axes into the input layer and checks which codes and schemes the
// queries report. The mapping tests are exhaustive: each input is asked for with each code and
// scheme listed here, and whatever is not expected must stay silent. Scheme 10 has no row in the
// table but is a query value that answers for several devices at once, and 4 is the pad. Input
// state lives outside the world, so it is reset around each test, and a new input frame has to
// begin before a press stops being new.
constexpr int kAllSchemes[] = {0, 1, 2, 3, 4, 5, 7, 9, 10};
// The first eight are Windows virtual-key codes: the four arrows, Enter, Escape, Backspace and
// Shift. The 69xx codes come from pad buttons alone: 6901 to 6904 from face 3, 4, 1 and 2, and
// 6905 from the left shoulder.
constexpr int kAllCodes[] = {37, 38, 39, 40, 13, 27, 8, 16, 6901, 6902, 6903, 6904, 6905};

class Controls : public fdtest::GameTest {
 protected:
  void SetUp() override {
    fdtest::GameTest::SetUp();
    Boot();
    FreshFrame();
  }
  void TearDown() override {
    // Keys still held at the end of a test would otherwise be down in the next one.
    input::Reset();
    fdtest::GameTest::TearDown();
  }
  // Nothing held, one pad in slot 0 at device 0, the stick latch armed.
  void FreshFrame() {
    input::Reset();
    input::InjectPadConnect(0, true);
    input::InjectPadConnect(1, true);
    // Slots 0 and 1 hold devices 0 and 1, and -1 is an empty slot. Two connected pads allow a test
    // to show that input from one is not read through the other's slot.
    C().gamepad = {0, 1, -1, -1};
    C().gamepadCount = 2;
    C().gamepadAxis = {};
    C().showingAd = false;
    // Comes last, so that whatever a test injects after it counts as new in this frame.
    input::BeginFrame();
  }
  // The input frame begins before the world steps, so the step already sees the new state. Presses
  // and releases from the frame before stop being new here, while held keys stay down.
  void NextFrame() {
    input::BeginFrame();
    W().Step();
  }
};

// One physical input and every (code, scheme) that must report it; all others must not.
struct MapCase {
  const char* name;
  std::function<void()> act;
  // A code left out of the list is expected from no scheme, so an empty list means that the input
  // is silent everywhere.
  std::vector<std::pair<int, std::set<int>>> expect;
};

// Injected input shows in the queries at once; no new frame is needed to see a press.
void Key(SDL_Keycode k, bool down = true) { input::InjectKey(k, down); }
void Pad(PadButton b, bool down = true, int slot = 0) { input::InjectPadButton(slot, b, down); }

// 13 codes times 9 schemes make 117 queries for one input. The wanted set stays empty for a code
// the case does not name, which turns those queries into checks for silence. The pad slot is left
// at its default, so input from pad slot 1 has to stay unseen.
void ExpectOnly(const MapCase& c, bool pressed) {
  for (int code : kAllCodes) {
    std::set<int> want;
    for (const auto& [ecode, schemes] : c.expect)
      if (ecode == code) want = schemes;
    for (int scheme : kAllSchemes) {
      const bool got = pressed ? InputPressed(code, scheme) : InputReleased(code, scheme);
      EXPECT_EQ(got, want.count(scheme) > 0) << c.name << ": code " << code << " scheme " << scheme;
    }
  }
}

TEST_F(Controls, SchemeTableHasTheFiveRowsInMenuOrder) {
  struct Row {
    int id;
    const char* name;
    const char* icon;
  };
  // The index is the place in this list and is separate from the ID: MOUSE has ID 5 but index 2.
  // Stored settings hold the ID, so a new order in the menu would not change a player's scheme.
  const Row rows[] = {{0, "ARROWS", "sprite_scheme_arrows"},
                      {1, "WASD", "sprite_scheme_wasd"},
                      {5, "MOUSE", "sprite_scheme_mouse"},
                      {3, "NUMPAD", "sprite_scheme_numpad"},
                      {2, "IJKL", "sprite_scheme_ijkl"}};
  ASSERT_EQ(C().schemes.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Json& j = C().schemes[i];
    EXPECT_EQ(j["ID"], rows[i].id);
    EXPECT_EQ(j["name"], rows[i].name);
    EXPECT_EQ(j["icon"], rows[i].icon);
    EXPECT_EQ(j["index"], static_cast<int>(i));
    const auto s = SchemeById(rows[i].id);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->index, static_cast<int>(i));
    EXPECT_EQ(s->name, rows[i].name);
  }
  // 4 and 10 are valid in the input queries but have no row, so they cannot be looked up or stored
  // as a player's choice.
  for (int missing : {4, 6, 7, 8, 9, 10, -1}) EXPECT_FALSE(SchemeById(missing)) << missing;

  // A rebuilt table starts over rather than growing; a record without an icon stores -1.
  ControlSchemesInit();
  EXPECT_EQ(C().schemes.size(), std::size(rows));
  const Scheme extra = SchemeAdd(Scheme(9, "NET"));
  // The five rows take the indexes 0 to 4, so an added scheme gets 5, whatever its ID.
  EXPECT_EQ(extra.index, 5);
  EXPECT_EQ(C().schemes[5]["icon"], -1);
}

// A row read into a scheme and written back is the row again, byte for byte, its icon included
// (the icon is a sprite handle in between).
TEST_F(Controls, SchemeRowsReadBackAsTheyWereWritten) {
  ControlSchemesInit();
  SchemeAdd(Scheme(9, "NET"));  // one without an icon
  ASSERT_FALSE(C().schemes.empty());
  for (const Json& row : C().schemes) {
    const auto s = SchemeById(row["ID"].get<int>());
    ASSERT_TRUE(s.has_value()) << row;
    // Compared as text, so a number that changed its type or a field that was added would show as
    // well.
    EXPECT_EQ(engine::JsonDump(s->ToJson()), engine::JsonDump(row)) << row;
    if (row["icon"].is_string())
      EXPECT_EQ(s->icon.Get(), engine::gfx::SpriteFind(row["icon"].get<std::string>())) << row;
    else
      EXPECT_TRUE(s->icon.Empty()) << row;
  }
}

TEST_F(Controls, MalformedSchemeRowsAreSkipped) {
  // A row that is not an object and one without an ID are passed over. The third has a usable ID,
  // so it is found, and its fields of the wrong type fall back to an empty name and index 0. A
  // table that is not an array holds no schemes.
  C().schemes = Json::array({"junk", Json::object({{"name", "NOID"}}),
                             Json::object({{"ID", 3}, {"name", 7}, {"index", "x"}})});
  const auto s = SchemeById(3);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->ID, 3);
  EXPECT_EQ(s->name, "");
  EXPECT_EQ(s->index, 0);
  C().schemes = "not a table";
  EXPECT_FALSE(SchemeById(0));
}

TEST_F(Controls, DefaultsAreStoredWithoutASaveAndReadBack) {
  // Cleared first, because the boot may have asked for a save; storing the defaults must not ask
  // for one.
  C().saveNeeded = false;
  ControlSchemesInit();
  EXPECT_FALSE(C().saveNeeded);
  EXPECT_EQ(C().inventories[0]["controls"], 0);
  EXPECT_EQ(C().inventories[1]["controls"], 1);
  EXPECT_EQ(C().inventories[2]["controls"], 5);
  EXPECT_EQ(InvGetControls(1), 1);
  EXPECT_EQ(InvGetControls(2), 5);
}

TEST_F(Controls, StoredSchemeReadsBackOnlyWhenTheTableHasIt) {
  // Only the IDs of the table, 0, 1, 2, 3 and 5, come back as stored. Anything else reads as 0,
  // the arrows: an unknown ID, text, null, a bool or a fraction. A whole number stored as 3.0
  // still counts as 3.
  const std::pair<Json, int> cases[] = {
      {0, 0},  {1, 1},  {2, 2},          {3, 3},       {5, 5},   {7, 0},   {4, 0},   {10, 0},
      {99, 0}, {-3, 0}, {"itemNone", 0}, {nullptr, 0}, {3.0, 3}, {1.5, 0}, {true, 0}};
  for (const auto& [stored, want] : cases) {
    C().inventories[1]["controls"] = stored;
    EXPECT_EQ(InvGetControls(1), want) << stored.dump();
  }
  // A missing entry and a player index outside the list give 0 too, so a caller gets a usable
  // scheme in each case.
  C().inventories[3].erase("controls");
  EXPECT_EQ(InvGetControls(3), 0);
  EXPECT_EQ(InvGetControls(-1), 0);
  EXPECT_EQ(InvGetControls(40), 0);

  C().saveNeeded = false;
  // The last argument decides whether the change asks for a save; left out, as in the call below,
  // it does.
  ControlsSetByIndex(3, 2, false);
  EXPECT_FALSE(C().saveNeeded);
  EXPECT_EQ(InvGetControls(3), 2);
  ControlsSetByIndex(3, 5);
  EXPECT_TRUE(C().saveNeeded);
  EXPECT_EQ(InvGetControls(3), 5);
  ControlsSetByIndex(-2, 1);  // logged, nothing stored
  // A negative index must not add an entry: the list keeps its four players.
  EXPECT_EQ(C().inventories.size(), 4u);
}

TEST_F(Controls, VirtualKeysMapToSdlKeys) {
  // Virtual-key codes on the left. Letters use the code of their capital, 65 for A, while SDL
  // names the key by the small letter. A code without a mapping, such as 999, gives SDLK_UNKNOWN.
  const std::pair<int, SDL_Keycode> table[] = {
      {8, SDLK_BACKSPACE}, {13, SDLK_RETURN}, {16, SDLK_LSHIFT}, {27, SDLK_ESCAPE},
      {32, SDLK_SPACE},    {37, SDLK_LEFT},   {38, SDLK_UP},     {39, SDLK_RIGHT},
      {40, SDLK_DOWN},     {65, SDLK_a},      {68, SDLK_d},      {69, SDLK_e},
      {73, SDLK_i},        {74, SDLK_j},      {75, SDLK_k},      {76, SDLK_l},
      {83, SDLK_s},        {87, SDLK_w},      {100, SDLK_KP_4},  {101, SDLK_KP_5},
      {102, SDLK_KP_6},    {104, SDLK_KP_8},  {162, SDLK_LCTRL}, {999, SDLK_UNKNOWN}};
  for (const auto& [vk, key] : table) EXPECT_EQ(VkToSdl(vk), key) << vk;
  // Either Shift is Shift.
  Key(SDLK_RSHIFT);
  EXPECT_TRUE(VkPressed(16));
  EXPECT_TRUE(VkDown(16));
}

TEST_F(Controls, PressedMapsEachInputToItsCodesAndSchemes) {
  // Each name lists the schemes that answer: any is 10 alone, any0 adds the arrows, any1 adds WASD
  // and anyPad adds the pad. For example, the up arrow reports code 38 under 10 and 0 and nothing
  // under 1 or 4.
  const std::set<int> any{10}, any0{10, 0}, any1{10, 1}, any01{10, 0, 1}, anyPad{10, 4}, pad{4};
  const MapCase cases[] = {
      {"Up arrow", [] { Key(SDLK_UP); }, {{38, any0}}},
      {"Down arrow", [] { Key(SDLK_DOWN); }, {{40, any0}}},
      {"Left arrow", [] { Key(SDLK_LEFT); }, {{37, any0}}},
      {"Right arrow", [] { Key(SDLK_RIGHT); }, {{39, any0}}},
      {"W", [] { Key(SDLK_w); }, {{38, any1}}},
      {"S", [] { Key(SDLK_s); }, {{40, any1}}},
      {"A", [] { Key(SDLK_a); }, {{37, any1}}},
      {"D", [] { Key(SDLK_d); }, {{39, any1}}},
      {"Enter", [] { Key(SDLK_RETURN); }, {{13, any0}}},
      {"Space", [] { Key(SDLK_SPACE); }, {{13, any1}}},
      {"E", [] { Key(SDLK_e); }, {{13, any1}}},
      {"left Control", [] { Key(SDLK_LCTRL); }, {}},
      {"Escape", [] { Key(SDLK_ESCAPE); }, {{27, any01}}},
      {"Backspace", [] { Key(SDLK_BACKSPACE); }, {{8, any}}},
      {"Shift", [] { Key(SDLK_LSHIFT); }, {{16, any}}},
      {"I", [] { Key(SDLK_i); }, {}},
      {"number-pad 8", [] { Key(SDLK_KP_8); }, {}},
      {"d-pad up", [] { Pad(PadButton::DpadUp); }, {{38, anyPad}}},
      {"d-pad down", [] { Pad(PadButton::DpadDown); }, {{40, anyPad}}},
      {"d-pad left", [] { Pad(PadButton::DpadLeft); }, {{37, anyPad}}},
      {"d-pad right", [] { Pad(PadButton::DpadRight); }, {{39, anyPad}}},
      {"stick up", [] { input::InjectPadAxis(0, PadAxisId::LeftY, -1); }, {{38, anyPad}}},
      {"stick down", [] { input::InjectPadAxis(0, PadAxisId::LeftY, 1); }, {{40, anyPad}}},
      {"stick left", [] { input::InjectPadAxis(0, PadAxisId::LeftX, -1); }, {{37, anyPad}}},
      {"stick right", [] { input::InjectPadAxis(0, PadAxisId::LeftX, 1); }, {{39, anyPad}}},
      {"face 1", [] { Pad(PadButton::A); }, {{13, anyPad}, {6903, pad}}},
      {"face 2", [] { Pad(PadButton::B); }, {{8, anyPad}, {6904, pad}}},
      {"face 3", [] { Pad(PadButton::X); }, {{6901, pad}}},
      {"face 4", [] { Pad(PadButton::Y); }, {{6902, pad}}},
      {"Start", [] { Pad(PadButton::Start); }, {{27, anyPad}}},
      {"Select", [] { Pad(PadButton::Back); }, {{27, anyPad}}},
      {"left shoulder", [] { Pad(PadButton::LeftShoulder); }, {{6905, pad}}},
      {"right shoulder", [] { Pad(PadButton::RightShoulder); }, {}},
      {"face 1 of pad slot 1", [] { Pad(PadButton::A, true, 1); }, {}},
  };
  for (const MapCase& c : cases) {
    // Lets go of the input of the case before, which would otherwise still be reported.
    FreshFrame();
    c.act();
    ExpectOnly(c, true);
  }
}

TEST_F(Controls, ReleasedMapsEachInputToItsCodesAndSchemes) {
  // Releases do not mirror presses. Enter, Space and E are released under their own scheme but not
  // under 10, and the same goes for Escape, face 1, face 2 and Start. Left Control has a release
  // though it has no press, and Backspace has a press but no release.
  const std::set<int> any{10}, any0{10, 0}, any1{10, 1}, anyPad{10, 4}, pad{4}, wasd{1}, arrows{0},
      keys01{0, 1};
  const MapCase cases[] = {
      {"Up arrow", [] { Key(SDLK_UP); }, {{38, any0}}},
      {"Right arrow", [] { Key(SDLK_RIGHT); }, {{39, any0}}},
      {"W", [] { Key(SDLK_w); }, {{38, any1}}},
      {"A", [] { Key(SDLK_a); }, {{37, any1}}},
      {"Enter", [] { Key(SDLK_RETURN); }, {{13, arrows}}},
      {"Space", [] { Key(SDLK_SPACE); }, {{13, wasd}}},
      {"left Control", [] { Key(SDLK_LCTRL); }, {{13, wasd}}},
      {"E", [] { Key(SDLK_e); }, {{13, wasd}}},
      {"Escape", [] { Key(SDLK_ESCAPE); }, {{27, keys01}}},
      {"Backspace", [] { Key(SDLK_BACKSPACE); }, {}},
      {"Shift", [] { Key(SDLK_RSHIFT); }, {{16, any}}},
      {"d-pad left", [] { Pad(PadButton::DpadLeft); }, {{37, anyPad}}},
      {"d-pad down", [] { Pad(PadButton::DpadDown); }, {{40, anyPad}}},
      {"face 1", [] { Pad(PadButton::A); }, {{13, pad}, {6903, pad}}},
      {"face 2", [] { Pad(PadButton::B); }, {{8, pad}, {6904, pad}}},
      {"face 3", [] { Pad(PadButton::X); }, {{6901, pad}}},
      {"face 4", [] { Pad(PadButton::Y); }, {{6902, pad}}},
      {"Start", [] { Pad(PadButton::Start); }, {{27, pad}}},
      {"left shoulder", [] { Pad(PadButton::LeftShoulder); }, {{6905, pad}}},
  };
  for (const MapCase& c : cases) {
    FreshFrame();
    c.act();
    // Puts the release in a later frame than the press. A case holds an action and not the key it
    // used, so the loops below go through the keys and buttons the table uses and release those
    // that are down.
    input::BeginFrame();
    // Let go of everything that went down.
    for (SDL_Keycode k : {SDLK_UP, SDLK_RIGHT, SDLK_w, SDLK_a, SDLK_RETURN, SDLK_SPACE, SDLK_LCTRL,
                          SDLK_e, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RSHIFT})
      if (input::KeyDown(k)) Key(k, false);
    for (PadButton b : {PadButton::DpadLeft, PadButton::DpadDown, PadButton::A, PadButton::B,
                        PadButton::X, PadButton::Y, PadButton::Start, PadButton::LeftShoulder})
      if (input::PadButtonDown(0, b)) Pad(b, false);
    ExpectOnly(c, false);
  }
}

// The stick has one latch for both axes: a push away from the centre reports in the frame it is
// first seen, and the latch is armed again only when both axes are back. Going back to the centre
// is not reported as a release.
TEST_F(Controls, StickReportsOncePerPushAndNeverReleases) {
  input::InjectPadAxis(0, PadAxisId::LeftX, 0.9);
  input::InjectPadAxis(0, PadAxisId::LeftY, -0.9);
  // A diagonal answers both of its directions, to every query of that frame.
  EXPECT_TRUE(InputPressed(39, 4));
  EXPECT_TRUE(InputPressed(38, 10));
  EXPECT_TRUE(InputPressed(39, 10));
  EXPECT_FALSE(InputPressed(37, 4));
  NextFrame();
  EXPECT_FALSE(InputPressed(39, 4)) << "held push reports once";
  // The stick is still held up, so the latch stays set even though the other axis is centred.
  input::InjectPadAxis(0, PadAxisId::LeftX, 0);
  NextFrame();
  EXPECT_FALSE(InputPressed(38, 4)) << "one axis back is still the same push";
  input::InjectPadAxis(0, PadAxisId::LeftY, 0);
  NextFrame();
  EXPECT_FALSE(InputPressed(38, 4));
  EXPECT_FALSE(InputReleased(38, 4));
  input::InjectPadAxis(0, PadAxisId::LeftY, -1);
  NextFrame();
  EXPECT_TRUE(InputPressed(38, 4)) << "centred, then pushed again";
}

TEST_F(Controls, TriggersPressAndReleaseOnceAsTheModifier) {
  // A frame with the trigger at rest comes first, so that the pull in the next one is a change.
  // Unlike a button, the trigger is an axis, and its press and release are found by comparing
  // frames.
  NextFrame();
  EXPECT_FALSE(InputPressed(16, 4));
  input::InjectPadAxis(0, PadAxisId::TriggerLeft, 1);
  NextFrame();
  EXPECT_TRUE(InputPressed(16, 4));
  EXPECT_TRUE(InputPressed(16, 10));
  NextFrame();
  EXPECT_FALSE(InputPressed(16, 4)) << "a held trigger is pressed once";
  input::InjectPadAxis(0, PadAxisId::TriggerLeft, 0);
  NextFrame();
  EXPECT_TRUE(InputReleased(16, 4));
  EXPECT_FALSE(InputPressed(16, 4));
}

TEST_F(Controls, PadQueriesNeedAPadInTheSlot) {
  // With each slot empty, a device that is connected and pressed is still not read, not even
  // through scheme 10.
  C().gamepad = {-1, -1, -1, -1};
  Pad(PadButton::A);
  input::InjectPadAxis(0, PadAxisId::LeftY, -1);
  EXPECT_FALSE(InputPressed(13, 4));
  EXPECT_FALSE(InputPressed(13, 10));
  EXPECT_FALSE(InputPressed(38, 4));
  // Slot 1 holds device 1: it reads that pad only.
  FreshFrame();
  Pad(PadButton::A, true, 1);
  EXPECT_TRUE(InputPressed(13, 4, 1));
  EXPECT_FALSE(InputPressed(13, 4, 0));
  // The slot table has four entries; a higher slot answers false like an empty one.
  EXPECT_FALSE(InputPressed(13, 4, 7)) << "a slot beyond the table";
}

TEST_F(Controls, AnAdvertBlocksPressesButNotReleases) {
  Key(SDLK_RETURN);
  Pad(PadButton::A);
  Key(SDLK_UP);
  C().showingAd = true;
  // The advert flag is checked for each scheme and code, keyboard and pad alike, with three inputs
  // newly pressed.
  for (int scheme : kAllSchemes)
    for (int code : kAllCodes) EXPECT_FALSE(InputPressed(code, scheme)) << code << "/" << scheme;
  // The advert is still showing here. Letting go is reported all the same, so code that waits for
  // a release is not left waiting.
  input::BeginFrame();
  Key(SDLK_UP, false);
  Pad(PadButton::A, false);
  EXPECT_TRUE(InputReleased(38, 0));
  EXPECT_TRUE(InputReleased(13, 4));
  C().showingAd = false;
  FreshFrame();
  Key(SDLK_RETURN);
  // Called without a scheme or a slot, as a press that the advert no longer holds back.
  EXPECT_TRUE(InputPressed(13));
}

TEST_F(Controls, ASinglePlayersSchemeFollowsTheLastUsedKeys) {
  struct Case {
    const char* name;
    int from;
    bool coop;
    bool padKnown;
    std::function<void()> act;
    int to;  // -1: no switch
  };
  // Arrows lead to scheme 0, WASD to 1 and face 1 or face 3 of device 0 to 4. Nothing switches
  // when the scheme is already the right one, when no pad is known or in co-op. IJKL and
  // number-pad keys do not switch either, so a player who chose those schemes gets no help from
  // this.
  const Case cases[] = {
      {"WASD player presses an arrow", 1, false, true, [] { Key(SDLK_DOWN); }, 0},
      {"mouse player presses an arrow", 5, false, true, [] { Key(SDLK_LEFT); }, 0},
      {"pad player presses an arrow", 4, false, true, [] { Key(SDLK_RIGHT); }, 0},
      {"arrows player presses an arrow", 0, false, true, [] { Key(SDLK_UP); }, -1},
      {"arrows player presses D", 0, false, true, [] { Key(SDLK_d); }, 1},
      {"W and an arrow together", 0, false, true,
       [] {
         // The player is on the arrows already, so the arrow key asks for no change and W moves
         // the scheme to 1.
         Key(SDLK_w);
         Key(SDLK_UP);
       },
       1},
      {"WASD player presses S", 1, false, true, [] { Key(SDLK_s); }, -1},
      {"face 3 of device 0", 0, false, true, [] { Pad(PadButton::X); }, 4},
      {"face 1 of device 0", 1, false, true, [] { Pad(PadButton::A); }, 4},
      {"face 2 of device 0", 0, false, true, [] { Pad(PadButton::B); }, -1},
      {"face 3 of device 1", 0, false, true, [] { Pad(PadButton::X, true, 1); }, -1},
      {"pad player presses face 1", 4, false, true, [] { Pad(PadButton::A); }, -1},
      {"no pad known", 0, false, false, [] { Pad(PadButton::X); }, -1},
      {"IJKL never switches", 0, false, true, [] { Key(SDLK_j); }, -1},
      {"number pad never switches", 1, false, true, [] { Key(SDLK_KP_4); }, -1},
      {"co-op player presses an arrow", 1, true, true, [] { Key(SDLK_UP); }, -1},
      {"co-op player presses face 3", 0, true, true, [] { Pad(PadButton::X); }, -1},
  };
  for (const Case& c : cases) {
    FreshFrame();
    if (!c.padKnown) C().gamepadCount = 0;
    // A value no scheme has, so an untouched mainScheme can be told from one that was set to the
    // same scheme again.
    G().mainScheme = 77;
    c.act();
    // A copy, because the call changes the variable it is given; without a switch it must come
    // back as it was.
    int controls = c.from;
    const bool switched = PlayerSchemeChange(controls, c.coop);
    EXPECT_EQ(switched, c.to >= 0) << c.name;
    EXPECT_EQ(controls, c.to >= 0 ? c.to : c.from) << c.name;
    EXPECT_EQ(G().mainScheme, c.to >= 0 ? c.to : 77) << c.name;
  }
}

TEST_F(Controls, SideCheckReadsTheMainScheme) {
  struct Case {
    int scheme;
    SDL_Keycode key;
    bool left, right;
  };
  // Scheme 10 accepts the side keys of the four keyboard layouts. A single layout accepts its own,
  // so A does nothing under the arrows, and the pad and mouse schemes, 4 and 5, read no keys here.
  const Case cases[] = {
      {10, SDLK_LEFT, true, false}, {10, SDLK_a, true, false},    {10, SDLK_KP_4, true, false},
      {10, SDLK_j, true, false},    {10, SDLK_l, false, true},    {10, SDLK_KP_6, false, true},
      {0, SDLK_RIGHT, false, true}, {0, SDLK_a, false, false},    {1, SDLK_d, false, true},
      {2, SDLK_j, true, false},     {2, SDLK_LEFT, false, false}, {3, SDLK_KP_6, false, true},
      {4, SDLK_LEFT, false, false}, {5, SDLK_LEFT, false, false},
  };
  for (const Case& c : cases) {
    FreshFrame();
    // InputCheck takes no scheme argument; it reads this global, so the value has to be set before
    // the query.
    G().mainScheme = c.scheme;
    Key(c.key);
    input::BeginFrame();  // held, not pressed, still counts
    EXPECT_EQ(InputCheck(37), c.left) << c.scheme << " " << c.key;
    EXPECT_EQ(InputCheck(39), c.right) << c.scheme << " " << c.key;
    EXPECT_FALSE(InputCheck(38));
  }
}

TEST_F(Controls, InheritedHelpers) {
  // 14, 18 and 20 mean -1 and 15, 19 and 21 mean 1. Any other code returns the second argument,
  // which is why 16 and 0 give -1 here and 99 gives the 1 passed below.
  const std::pair<int, int> dirs[] = {{14, -1}, {18, -1}, {20, -1}, {15, 1},
                                      {19, 1},  {21, 1},  {16, -1}, {0, -1}};
  for (const auto& [code, want] : dirs) EXPECT_EQ(InputDirection(code, -1), want) << code;
  EXPECT_EQ(InputDirection(99, 1), 1);
  // Each entry is followed by a colon after the opening one, so an empty sequence is a single
  // colon. Numbers and text can be mixed.
  EXPECT_EQ(InputSequenceCreate(), ":");
  EXPECT_EQ(InputSequenceCreate({38, 40, "a"}), ":38:40:a:");
}

}  // namespace
