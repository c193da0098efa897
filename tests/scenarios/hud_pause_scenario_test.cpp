// The HUD and the pause screens played through the real executable: the chef serves a customer
// and collects the payment, the coin counter shows it; the HUD's pause button pauses and Enter on
// the focused Resume resumes; Escape pauses and resumes; Restart asks with the stocks the coins
// buy, and confirming starts a fresh map holding them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

const Dump* Find(const Dump& d, const std::string& kind) { return fdtest::FindInstance(d, kind); }

// The first button with the ID (and, when given, the caption) that is not hiding.
const Dump* FindButton(const Dump& d, const std::string& id, const std::string& text = "") {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Button" && rec["ID"] == id && !rec.value("hide", false) &&
        (text.empty() || rec["text"] == text))
      return &rec;
  return nullptr;
}

// A world point as window pixels of the 1280 x 720 window, through the camera's view.
std::string Window(const Dump& d, const Dump& rec) {
  const Dump& view = (*Find(d, "Camera"))["view"];
  const double l = view[0], t = view[1], r = view[2], b = view[3];
  const long wx = std::lround((rec["x"].get<double>() - l) / (r - l) * 1280);
  const long wy = std::lround((rec["y"].get<double>() - t) / (b - t) * 720);
  return std::to_string(wx) + " " + std::to_string(wy);
}

std::string ClickLine(int frame, const std::string& at) {
  return std::to_string(frame) + " mouse move " + at + "\n" + std::to_string(frame) +
         " mouse down left " + at + "\n" + std::to_string(frame + 1) + " mouse up left " + at +
         "\n";
}

std::string KeyLine(int frame, const char* key) {
  return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) +
         " key up " + key + "\n";
}

const std::string kVisit =
    // Buy the first table; fetch an apple from the tree into its order area; then the cash.
    "30 key down Down\n75 key up Down\n250 key down Right\n290 key up Right\n"
    "290 key down Down\n300 key up Down\n"
    "500 key down Left\n545 key up Left\n545 key down Up\n635 key up Up\n"
    "660 key down Down\n735 key up Down\n660 key down Right\n705 key up Right\n"
    "1060 key down Left\n1096 key up Left\n";

TEST_F(HeadlessRunner, CoinsShowPauseAndResumeAndARestartCarriesTheStocks) {
  std::string script = kVisit;
  // The developer coin key tops the earnings up to two stocks' worth.
  for (int i = 0; i < 6; ++i) script += KeyLine(1150 + 4 * i, "I");
  script += ClickLine(1200, "1244 48");  // the HUD's pause button, top right
  script += KeyLine(1260, "Return");     // Resume has the focus
  script += KeyLine(1300, "Escape");
  script += KeyLine(1340, "Escape");
  script += KeyLine(1380, "Escape");  // paused again, for the restart
  auto run = [&](int frames, const std::string& name) {
    std::ofstream(dir_ / "script.txt") << script;
    EXPECT_EQ(Run("--headless --dev --frames " + std::to_string(frames) + " --input " +
                  P("script.txt") + " --dump-state " + P(name.c_str())),
              0)
        << err_;
    return ReadDump(dir_ / name);
  };

  // Paused, resumed, paused, resumed and paused again: each step that failed would leave
  // the game running at the end.
  const Dump pausedAgain = run(1440, "again.json");
  const Dump* game = Find(pausedAgain, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["state"], "gamePaused");
  const double coins = (*game)["coins"].get<double>();
  EXPECT_GE(coins, 600) << "a customer's payment and the coin key";
  const Dump& hud = (*Find(pausedAgain, "Camera"))["hud"];
  EXPECT_EQ(hud["coins"]["text"], std::to_string(static_cast<long>(coins)));
  EXPECT_TRUE(hud["coins"]["canBeActive"].get<bool>()) << "coins were collected: it shows";
  const Dump* resume = FindButton(pausedAgain, "btnResume");
  ASSERT_NE(resume, nullptr) << "the pause menu is up";
  EXPECT_TRUE((*resume)["focused"].get<bool>());
  const Dump* restart = FindButton(pausedAgain, "btnCallback", "RESTART");
  ASSERT_NE(restart, nullptr);
  const int bonus = (*restart)["stockBonus"].get<int>();
  EXPECT_EQ(bonus, static_cast<int>(coins) / 300);
  script += ClickLine(1450, Window(pausedAgain, *restart));

  const Dump asked = run(1510, "asked.json");
  const Dump* question = nullptr;
  for (const auto& rec : asked["instances"])
    if (rec["kind"] == "Menu" && rec["ID"] == "menuRestart") question = &rec;
  ASSERT_NE(question, nullptr) << "the restart question is up";
  const long missing = 300 - static_cast<long>(coins) % 300;
  EXPECT_NE((*question)["info"].get<std::string>().find("Save " + std::to_string(missing)),
            std::string::npos)
      << (*question)["info"];
  const Dump* confirm = FindButton(asked, "btnCallback", "RESTART");
  ASSERT_NE(confirm, nullptr);
  script += ClickLine(1520, Window(asked, *confirm));

  const Dump fresh = run(1650, "fresh.json");
  game = Find(fresh, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["stats"].value("stocks", 0.0), bonus) << "the stocks the coins bought";
  EXPECT_EQ((*game)["coins"], 0) << "a fresh run";
  EXPECT_EQ((*game)["state"], "gameRunning");
}

}  // namespace
