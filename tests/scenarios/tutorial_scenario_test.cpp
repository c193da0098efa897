// The fight room's touch lesson through the real executable on the phone release: F7 starts it,
// scripted touches (holds, taps on both sides, swipes up and down) make the fighter's moves, the
// lesson's counter steps through its four moves, and the closing arrow guide takes a press.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::ReadDump;

constexpr int kStart = 100;       // F7
constexpr int kGuidePress = 770;  // the closing guide has slid in by then

std::string Touch(int frame, const char* what, int x, int y) {
  return std::to_string(frame) + " touch 0 " + what + " " + std::to_string(x) + " " +
         std::to_string(y) + "\n";
}

// A swipe of 120 px from (x, y), up (-1) or down (1).
std::string Swipe(int frame, int x, int y, int dir) {
  std::string s = Touch(frame, "down", x, y);
  for (int i = 1; i <= 3; ++i) s += Touch(frame + i, "move", x, y + dir * 30 * i);
  return s + Touch(frame + 4, "up", x, y + dir * 120);
}

// The whole lesson: three holds, four taps, three swipes up, three swipes down.
std::string LessonScript() {
  std::string s =
      std::to_string(kStart) + " key down F7\n" + std::to_string(kStart + 1) + " key up F7\n";
  for (int f : {130, 170, 210}) s += Touch(f, "down", 1100, 400) + Touch(f + 24, "up", 1100, 400);
  int i = 0;
  for (int f : {270, 290, 310, 330}) {
    const int x = i++ % 2 ? 200 : 1100;
    s += Touch(f, "down", x, 400) + Touch(f + 1, "up", x, 400);
  }
  for (int f : {370, 430, 490}) s += Swipe(f, 1100, 500, -1);
  i = 0;
  for (int f : {550, 600, 650}) s += Swipe(f, i++ % 2 ? 200 : 1100, 300, 1);
  // The arrow guide stands 128 px in from the view's lower right corner.
  s += Touch(kGuidePress, "down", 1152, 592) + Touch(kGuidePress + 1, "up", 1152, 592);
  return s;
}

class TutorialScenario : public HeadlessRunner {
 protected:
  nlohmann::ordered_json RunTo(int frames, const char* name) {
    const std::string script = (dir_ / "lesson.txt").string();
    std::ofstream(script) << LessonScript();
    const std::string dump = std::string(name) + ".json";
    EXPECT_EQ(
        Run("--headless --release 6 --dev --room RoomFightTest --frames " + std::to_string(frames) +
            " --input " + P("lesson.txt") + " --dump-state " + P(dump.c_str())),
        0)
        << err_;
    return ReadDump(dir_ / dump);
  }
};

TEST_F(TutorialScenario, TheCounterAdvancesThroughTheFourMovesUnderTouches) {
  struct Stop {
    int frame;
    const char* key;
    const char* text;
  };
  // Mid-lesson: each move shows its own progress, earlier moves' counts left behind.
  const Stop stops[] = {
      {120, "shotsFired", "Hold to shoot (0/3)"},
      {200, "shotsFired", "Hold to shoot (2/3)"},
      {300, "strikes", "Tap both sides to strike (2/4)"},
      {420, "anyJumps", "Swipe up to jump (1/3)"},
      {620, "rolls", "Swipe down to roll (2/3)"},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.frame);
    const auto dump = RunTo(s.frame, ("at" + std::to_string(s.frame)).c_str());
    const auto* t = FindInstance(dump, "Tutorial");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["statKey"], s.key);
    EXPECT_EQ((*t)["statStr"], s.text);
    EXPECT_TRUE((*t)["logEnd"]);
  }
}

TEST_F(TutorialScenario, TheFinishedLessonHandsOverToItsGuide) {
  const auto done = RunTo(kGuidePress - 5, "done");
  EXPECT_EQ(FindInstance(done, "Tutorial"), nullptr) << "finished and slid away";
  const auto* run = FindInstance(done, "FightTestRun");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ((*run)["moves"]["shotsFired"], 3);
  EXPECT_EQ((*run)["moves"]["strikes"], 4);
  EXPECT_EQ((*run)["moves"]["anyJumps"], 3);
  EXPECT_EQ((*run)["moves"]["rolls"], 3);
  const auto* guide = FindInstance(done, "ArrowGuide");
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE((*guide)["show"]);
  const auto* msg = FindInstance(done, "Message");
  ASSERT_NE(msg, nullptr);
  const double viewRight = (*FindInstance(done, "Camera"))["view"][2];
  EXPECT_GT((*msg)["x"].get<double>(), viewRight) << "waits beyond the right edge";

  // The press goes to the guide alone: the view moves on to the text, no strike is counted.
  const auto after = RunTo(kGuidePress + 30, "after");
  EXPECT_EQ(FindInstance(after, "ArrowGuide"), nullptr);
  EXPECT_EQ((*FindInstance(after, "FightTestRun"))["moves"]["strikes"], 4);
  const auto& view = (*FindInstance(after, "Camera"))["view"];
  const auto* shown = FindInstance(after, "Message");
  ASSERT_NE(shown, nullptr);
  EXPECT_GT((*shown)["x"].get<double>(), view[0].get<double>());
  EXPECT_LT((*shown)["x"].get<double>(), view[2].get<double>());
  EXPECT_FALSE((*shown)["expired"]);
}

}  // namespace
