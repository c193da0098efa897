// Every screen of the restaurant played on the desktop store build by keys alone, and again by
// a pad alone: the pause menu, the restart question, the upgrade dialog, the co-op menu, the
// wardrobe and select mode. A pad connected before the game starts steers the chef, and a
// keyboard player never sees the touch stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

const Dump* Find(const Dump& d, const std::string& kind) { return fdtest::FindInstance(d, kind); }

// The elements that hold the focus and are not on their way out.
std::vector<const Dump*> Focused(const Dump& d) {
  std::vector<const Dump*> out;
  for (const auto& rec : d["instances"])
    if (rec.value("focused", false) && !rec.value("hide", false)) out.push_back(&rec);
  return out;
}

const Dump* Menu(const Dump& d, const std::string& id) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Menu" && rec["ID"] == id && !rec.value("hide", false)) return &rec;
  return nullptr;
}

std::string Line(int frame, const std::string& rest) {
  return std::to_string(frame) + " " + rest + "\n";
}

// One way of playing: the keyboard, or a pad connected from the first frame. Moves are one
// press each: the arrows for left and right and W and S for up and down, or the pad's d-pad for
// left and right and its stick for up and down.
struct Device {
  const char* name;
  bool pad;

  std::string Start() const { return pad ? Line(0, "pad 0 connect") : ""; }
  std::string Button(int frame, const char* key, const char* button) const {
    if (!pad)
      return Line(frame, std::string("key down ") + key) +
             Line(frame + 1, std::string("key up ") + key);
    return Line(frame, std::string("pad 0 button ") + button + " down") +
           Line(frame + 1, std::string("pad 0 button ") + button + " up");
  }
  std::string Stick(int frame, const char* key, double value) const {
    if (!pad)
      return Line(frame, std::string("key down ") + key) +
             Line(frame + 1, std::string("key up ") + key);
    return Line(frame, "pad 0 axis lefty " + std::to_string(value)) +
           Line(frame + 2, "pad 0 axis lefty 0");
  }
  std::string Left(int f) const { return Button(f, "Left", "dpleft"); }
  std::string Right(int f) const { return Button(f, "Right", "dpright"); }
  std::string Up(int f) const { return Stick(f, "W", -1); }
  std::string Down(int f) const { return Stick(f, "S", 1); }
  // Enter, or Space or E when named.
  std::string Confirm(int f, const char* key = "Return") const { return Button(f, key, "a"); }
  std::string Back(int f) const { return Button(f, "Escape", "start"); }
  // The other back buttons: Backspace, the pad's Select.
  std::string OtherBack(int f) const { return Button(f, "Backspace", "back"); }
  // Held from one frame to another: a walk.
  std::string Hold(int from, int to, const char* key, const char* button) const {
    if (!pad)
      return Line(from, std::string("key down ") + key) + Line(to, std::string("key up ") + key);
    return Line(from, std::string("pad 0 button ") + button + " down") +
           Line(to, std::string("pad 0 button ") + button + " up");
  }
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

constexpr Device kKeys{"keys", false};
constexpr Device kPad{"pad", true};

class KeysAndPads : public HeadlessRunner, public ::testing::WithParamInterface<Device> {
 protected:
  const Device& D() const { return GetParam(); }

  // A save left by a longer game: 705 coins in the purse and every zone bought, so the chef's
  // upgrade zone stands on the map. Made once per test by the phone build's developer keys;
  // everything after it runs without them.
  void PrepareSave() {
    std::string s = "20 key down Left\n25 key up Left\n";
    for (int i = 0; i < 7; ++i) s += Line(60 + 4 * i, "key down I") + Line(61 + 4 * i, "key up I");
    s += "100 key down Left Ctrl\n101 key down U\n102 key up U\n103 key up Left Ctrl\n";
    std::ofstream(dir_ / "prep.txt") << s;
    ASSERT_EQ(Run("--headless --release 6 --dev --frames 300 --input " + P("prep.txt"), "saved"), 0)
        << err_;
    ASSERT_TRUE(fs::exists(dir_ / "saved" / "fennodrip-save1.json"));
    saved_ = true;
  }

  // The desktop store build with the script so far, stopped at the frame, from the prepared
  // save when there is one.
  Dump RunTo(int frames, const std::string& name, const std::string& extra = "") {
    std::ofstream(dir_ / "script.txt") << D().Start() << script_;
    std::string data;
    if (saved_) {
      data = "data_" + name;
      fs::remove_all(dir_ / data);
      fs::copy(dir_ / "saved", dir_ / data, fs::copy_options::recursive);
    }
    EXPECT_EQ(Run("--headless --release 10 --frames " + std::to_string(frames) + " --input " +
                      P("script.txt") + " --dump-state " + P((name + ".json").c_str()) + extra,
                  data),
              0)
        << err_;
    return ReadDump(dir_ / (name + ".json"));
  }

  std::string script_;
  bool saved_ = false;
};

TEST_P(KeysAndPads, PauseRestartQuestionAndUpgradeDialog) {
  PrepareSave();
  // Back opens the pause menu with Resume focused; right moves to Restart.
  script_ += D().Back(30) + D().Right(80);
  const Dump paused = RunTo(100, "paused");
  ASSERT_NE(Menu(paused, "menuPause"), nullptr);
  EXPECT_EQ((*Find(paused, "Game"))["state"], "gamePaused");
  std::vector<const Dump*> f = Focused(paused);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ((*f[0])["text"], "RESTART");
  EXPECT_EQ((*f[0])["stockBonus"], 2) << "705 coins";

  // Confirm asks the restart question, Restart focused; confirm again restarts.
  script_ += D().Confirm(100, "Space");
  const Dump asked = RunTo(150, "asked");
  ASSERT_NE(Menu(asked, "menuRestart"), nullptr);
  f = Focused(asked);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ((*f[0])["text"], "RESTART");
  script_ += D().Confirm(150, "E");

  // The fresh game's upgrade dialog: the first card focused; walk right to the first card
  // the two stocks pay for, and buy it.
  const Dump open = RunTo(400, "open");
  const Dump* game = Find(open, "Game");
  EXPECT_EQ((*game)["coins"], 0) << "a fresh run";
  EXPECT_EQ((*game)["stats"]["stocks"], 2);
  const Dump* popup = Find(open, "MenuPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ((*popup)["ID"], "popupUpgrades");
  EXPECT_FALSE((*popup)["focused"].get<bool>()) << "the box takes no focus";
  std::vector<const Dump*> cards = fdtest::FindAll(open, "UpgradeItem");
  ASSERT_EQ(cards.size(), 3u);
  std::sort(cards.begin(), cards.end(),
            [](const Dump* a, const Dump* b) { return (*a)["x"] < (*b)["x"]; });
  EXPECT_TRUE((*cards[0])["focused"].get<bool>());
  std::size_t pick = 0;
  while (pick < cards.size() && !(*cards[pick])["affordable"].get<bool>()) ++pick;
  ASSERT_LT(pick, cards.size());
  const std::string upgrade = (*cards[pick])["upgrade"];
  const double price = (*cards[pick])["price"];
  int frame = 400;
  for (std::size_t i = 0; i < pick; ++i, frame += 15) script_ += D().Right(frame);
  script_ += D().Confirm(frame + 5);
  // Down to the done button, and confirm: the dialog closes and play goes on.
  script_ += D().Down(frame + 40) + D().Confirm(frame + 60);
  const Dump after =
      RunTo(frame + 160, "after",
            " --screenshot " + std::to_string(frame + 55) + ":" + P("done_focused.png"));
  game = Find(after, "Game");
  EXPECT_EQ((*game)["upgrades"], (Dump{{upgrade, 1}})) << "the card walked to";
  EXPECT_EQ((*game)["stats"]["stocks"], 2 - price);
  EXPECT_EQ((*game)["state"], "gameRunning");
  EXPECT_EQ(Find(after, "MenuPopup"), nullptr);
  EXPECT_GT(fs::file_size(dir_ / "done_focused.png"), 0u);
}

TEST_P(KeysAndPads, CoopMenu) {
  // Left from Resume is the co-op button; confirm opens the co-op menu on its next button.
  script_ += D().Hold(10, 14, "Left", "dpleft") + D().Back(40) + D().Left(90) + D().Confirm(110);
  const Dump menu = RunTo(160, "menu");
  const Dump* panel = Find(menu, "GameMenu");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["state"], 1);
  std::vector<const Dump*> f = Focused(menu);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ((*f[0])["ID"], "gameMenuNext");

  // Down to the first card, right: the next animal; down to its scheme, right: the next one;
  // down to the second card, confirm: player 2 joins; down twice to next, confirm: play.
  script_ += D().Down(160) + D().Right(175) + D().Down(190) + D().Right(205) + D().Down(220) +
             D().Confirm(235);
  const Dump joined = RunTo(260, "joined");
  f = Focused(joined);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ((*f[0])["kind"], "CharacterItem") << "the second card";
  EXPECT_EQ((*Find(joined, "Game"))["playerCount"], 2);
  script_ += D().Down(260) + D().Down(275) + D().Confirm(290);
  const Dump played = RunTo(360, "played");
  EXPECT_EQ((*Find(played, "Game"))["state"], "gameRunning");
  EXPECT_EQ(Find(played, "GameMenu"), nullptr);
  const std::vector<const Dump*> chefs = fdtest::FindAll(played, "PlayerFighter");
  ASSERT_EQ(chefs.size(), 2u);
  EXPECT_EQ((*chefs[0])["charId"], "bunny") << "the animal after the pig";
  EXPECT_EQ((*chefs[0])["controls"], 1) << "the scheme after the arrows: WASD";
}

TEST_P(KeysAndPads, Wardrobe) {
  PrepareSave();
  // Pause, right twice to Outfits, confirm: the wardrobe, its hat tab focused.
  script_ += D().Back(30) + D().Right(80) + D().Right(95) + D().Confirm(110);
  const Dump open = RunTo(200, "open");
  ASSERT_NE(Find(open, "WidgetItems"), nullptr);
  std::vector<const Dump*> f = Focused(open);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ((*f[0])["kind"], "GroupItem");

  // Confirm enters the hats, on the one worn; down to a priced hat.
  script_ += D().Confirm(200) + D().Down(230);
  const Dump choosing = RunTo(250, "choosing");
  const Dump* hat = nullptr;
  for (const Dump* e : Focused(choosing))
    if ((*e)["kind"] == "ItemItem") hat = e;
  ASSERT_NE(hat, nullptr);
  const std::string itemId = (*hat)["itemId"];
  const double coins = (*Find(choosing, "Game"))["coins"];
  EXPECT_EQ(Find(choosing, "ConfirmPop"), nullptr) << "walking onto a priced hat asks nothing";

  // Confirm asks "Purchase?" and pays nothing yet.
  script_ += D().Confirm(250);
  const Dump asked = RunTo(275, "asked");
  const Dump* pop = Find(asked, "ConfirmPop");
  ASSERT_NE(pop, nullptr) << "the first confirm asks";
  EXPECT_EQ((*pop)["owner"], (*hat)["id"]);
  EXPECT_EQ((*Find(asked, "Game"))["coins"].get<double>(), coins) << "one confirm pays nothing";
  EXPECT_NE((*Find(asked, "PlayerFighter"))["worn"]["head"], itemId);

  // Confirm again buys and wears it; Backspace or the pad's Select closes the wardrobe.
  script_ += D().Confirm(280) + D().OtherBack(320);
  const Dump bought = RunTo(390, "bought");
  const Dump* chef = Find(bought, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["worn"]["head"], itemId) << (*chef)["worn"];
  EXPECT_LT((*Find(bought, "Game"))["coins"].get<double>(), coins) << "paid";
  EXPECT_EQ(Find(bought, "WidgetItems"), nullptr) << "back closed it";
}

TEST_P(KeysAndPads, SelectModeBuysOnlyTheCardStoodOn) {
  PrepareSave();
  // Up, then right onto the chef's upgrade zone: select mode.
  script_ += D().Hold(20, 104, "Up", "dpup") + D().Hold(104, 178, "Right", "dpright");
  const Dump shopping = RunTo(255, "shopping");
  const Dump* mode = Find(shopping, "SelectMode");
  ASSERT_NE(mode, nullptr);
  ASSERT_EQ((*mode)["zones"][0]["targetId"], "moveSpeed");

  // The confirm keys buy nothing and nothing takes the focus: the arrows walk the chef.
  if (D().pad)
    script_ += D().Confirm(256);
  else
    script_ +=
        D().Button(256, "Return", "a") + D().Button(261, "Space", "a") + D().Button(266, "E", "a");
  const Dump confirmed = RunTo(275, "confirmed");
  mode = Find(confirmed, "SelectMode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ((*mode)["zones"][0]["tier"], 0);
  EXPECT_EQ((*mode)["zones"][1]["tier"], 0);
  EXPECT_TRUE(Focused(confirmed).empty());

  // Standing on the speed card's zone buys it; back leaves select mode. The pad's face button
  // 1 also steps the chef down (the pad scheme's roll), so his walk back up is longer.
  script_ += D().Hold(280, 304, "Left", "dpleft") +
             D().Hold(282, D().pad ? 342 : 320, "Up", "dpup") + D().Back(450);
  const Dump bought = RunTo(440, "bought");
  mode = Find(bought, "SelectMode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ((*mode)["zones"][0]["tier"], 1);
  EXPECT_EQ((*mode)["zones"][1]["tier"], 0) << "only the card stood on";
  const Dump left = RunTo(510, "left");
  EXPECT_EQ(Find(left, "SelectMode"), nullptr);
  EXPECT_EQ((*Find(left, "PlayerFighter"))["upgrades"], (Dump{{"moveSpeed", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysAndPads, ::testing::Values(kKeys, kPad),
                         [](const ::testing::TestParamInfo<Device>& p) {
                           return std::string(p.param.name);
                         });

// A pad plugged in before the game starts: the desktop store build's chef takes it at once;
// the phone build keeps ignoring it until its face button is pressed.
TEST_F(HeadlessRunner, APadConnectedAtStartMovesTheChefOnTheDesktopStoreBuild) {
  std::ofstream(dir_ / "pad.txt") << "0 pad 0 connect\n60 pad 0 button dpleft down\n"
                                     "100 pad 0 button dpleft up\n";
  struct Case {
    const char* release;
    bool moves;
  };
  for (const Case& c : {Case{"10", true}, Case{"6", false}}) {
    SCOPED_TRACE(c.release);
    const std::string dump = std::string("r") + c.release + ".json";
    ASSERT_EQ(Run(std::string("--headless --release ") + c.release + " --frames 120 --input " +
                  P("pad.txt") + " --dump-state " + P(dump.c_str())),
              0)
        << err_;
    const Dump d = ReadDump(dir_ / dump);
    const Dump* chef = Find(d, "PlayerFighter");
    ASSERT_NE(chef, nullptr);
    // The chef starts in the middle of the map.
    const double startX = (*Find(d, "Camera"))["game"][2].get<double>() * 0.5;
    if (c.moves) {
      EXPECT_EQ((*chef)["controls"], 4);
      EXPECT_LT((*chef)["x"].get<double>(), startX - 100) << "walked left";
    } else {
      EXPECT_EQ((*chef)["x"].get<double>(), startX);
    }
  }
}

// The stick of a keyboard player is the optional one and never drawn: in play, after a restart
// and in two-player co-op. A mouse drag shows it, so the count does count.
TEST_F(HeadlessRunner, AKeyboardPlayerNeverSeesTheStick) {
  std::string s = "20 key down Left\n40 key up Left\n";
  s += fdtest::KeyLine(60, "Escape") + fdtest::KeyLine(100, "Right") +
       fdtest::KeyLine(120, "Return") + fdtest::KeyLine(160, "Return");  // restarted
  s += "220 key down Right\n240 key up Right\n";
  s += fdtest::KeyLine(280, "Escape") + fdtest::KeyLine(320, "Left") +
       fdtest::KeyLine(340, "Return") + fdtest::KeyLine(380, "Down") +
       fdtest::KeyLine(395, "Down") + fdtest::KeyLine(410, "Down") +
       fdtest::KeyLine(425, "Return") + fdtest::KeyLine(445, "Down") +
       fdtest::KeyLine(460, "Down") +
       fdtest::KeyLine(475, "Return");  // player 2 joined, back in play
  s += "520 key down Up\n560 key up Up\n";
  std::ofstream(dir_ / "keys.txt") << s;
  ASSERT_EQ(Run("--headless --release 10 --frames 600 --input " + P("keys.txt") + " --dump-state " +
                P("keys.json")),
            0)
      << err_;
  const Dump d = ReadDump(dir_ / "keys.json");
  EXPECT_EQ((*Find(d, "Game"))["playerCount"], 2);
  EXPECT_EQ((*Find(d, "Game"))["state"], "gameRunning");
  std::vector<const Dump*> sticks = fdtest::FindAll(d, "Joystick");
  ASSERT_FALSE(sticks.empty());
  for (const Dump* j : sticks) {
    EXPECT_TRUE((*j)["optional"].get<bool>()) << "no hint hand on an optional stick";
    EXPECT_EQ((*j)["shownFrames"], 0) << *j;
  }

  std::ofstream(dir_ / "drag.txt") << "60 mouse move 640 500\n60 mouse down left 640 500\n"
                                      "61 mouse move 700 500\n90 mouse up left 700 500\n";
  ASSERT_EQ(Run("--headless --release 10 --frames 100 --input " + P("drag.txt") + " --dump-state " +
                P("drag.json")),
            0)
      << err_;
  const Dump drag = ReadDump(dir_ / "drag.json");
  const Dump* dragged = Find(drag, "Joystick");
  ASSERT_NE(dragged, nullptr);
  EXPECT_GT((*dragged)["shownFrames"].get<int>(), 0);
}

}  // namespace
