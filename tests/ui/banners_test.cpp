// Announcement banners: what each kind says and shows, the level-up cut and refusal, the queue
// behind older banners, their sounds and their band on the GUI layer.
#include "ui/banners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "progress/level_control.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/config.h"
#include "frame/settings.h"
#include "tests/characters/char_fixture.h"
#include "tests/frame/game_fixture.h"
#include "ui/pop_banner.h"

namespace {

namespace gfx = engine::gfx;

// Adds log capture to the character fixture. The log sink and the draw trace are both switched
// through free functions and not held by the fixture, so a test that turns one on relies on
// TearDown to turn it off again.
class BannerTest : public fdtest::CharTest {
 protected:
  void TearDown() override {
    // The sink from CaptureLog captures this fixture, so it has to be removed before the fixture
    // dies; a later log line would otherwise write into a destroyed vector.
    engine::SetLogSink(nullptr);
    gfx::TraceEnable(false);
    CharTest::TearDown();
  }
  void CaptureLog() {
    // Each line is copied into a string, because a view need not stay valid after the call that
    // passed it.
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  int LinesWith(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines_;
};

TEST_F(BannerTest, KindsCarryTheirWordColoursAndTimes) {
  struct Case {
    int type;
    std::string text;
    gfx::Color bg;
    int timer;
    std::string sfx;
  };
  const Case cases[] = {
      {0, "LEVEL UP!", 14397967, 120, "snd_win"},
      {1, "SURVIVED!", 43588, 180, ""},
      {2, "DEFEAT THE ENEMIES!", 43588, 180, ""},
      {3, "READY?", 3618760, 180, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    // No step runs between this call and the checks, so they read the banner as it was made: still
    // held, its timer full, and 256 above the top of the view.
    PopBanner* b = BannerShow(k.type, 0, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, k.type);
    EXPECT_EQ(b->text, k.text);
    EXPECT_EQ(b->textColor, 65535u);
    EXPECT_EQ(b->bgColor, k.bg);
    EXPECT_EQ(b->timer, k.timer);
    EXPECT_EQ(b->sfx, k.sfx);
    EXPECT_TRUE(b->hold);
    EXPECT_DOUBLE_EQ(b->y, cam_->vTop - 256);
    // Removed so that the next kind is made with no older banner in the world.
    W().Destroy(b);
  }
  EXPECT_EQ(BannerShowIntro()->type, 3);
  EXPECT_EQ(BannerShowSurvived()->type, 1);
}

TEST_F(BannerTest, WaveBannerTextsAndMarkers) {
  struct Case {
    int wave, waves;
    std::string text;
    bool markers;
  };
  // The wave number counts from zero: 2 of 3 is the final wave. Past the count the text shows the
  // number plus one, so 3 gives "WAVE 4" and 5 gives "WAVE 6", and the markers are left out.
  const Case cases[] = {
      {0, 3, "DEFEAT THE ENEMIES!", true},
      {1, 3, "WAVE CLEARED!", true},
      {2, 3, "FINAL WAVE!", true},
      {3, 3, "WAVE 4", false},
      {5, 3, "WAVE 6", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    PopBanner* b = BannerShowWaveCleared(k.wave, k.waves);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text, k.text);
    EXPECT_EQ(b->showWaves, k.markers);
    EXPECT_EQ(b->value1, k.wave);
    EXPECT_EQ(b->value2, k.waves);
    W().Destroy(b);
  }
}

TEST_F(BannerTest, UnknownKindMakesNoBannerAndSaysSo) {
  CaptureLog();
  EXPECT_EQ(BannerShow(7), nullptr);
  // The refusal leaves no half-made instance behind, besides returning null.
  EXPECT_EQ(W().Count<PopBanner>(), 0);
  EXPECT_EQ(LinesWith("unknown banner type 7"), 1);
}

TEST_F(BannerTest, LevelUpCutsLongerBannersAndRefusesASecond) {
  CaptureLog();
  PopBanner* longer = BannerShowSurvived();
  // Both banners start at 180, so the timers are set by hand to either side of the cut at 30: 100
  // comes down to 30, while 20 is already shorter and stays.
  longer->timer = 100;
  PopBanner* shorter = BannerShowIntro();
  shorter->timer = 20;
  PopBanner* up = BannerShowLevelUp();
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(longer->timer, 30);
  EXPECT_EQ(shorter->timer, 20);
  EXPECT_EQ(up->timer, 120);
  // One line for two older banners: the one that kept its 20 is not reported.
  EXPECT_EQ(LinesWith("SHORTEN THE TIMER FOR THIS"), 1);

  EXPECT_EQ(BannerShowLevelUp(), nullptr);
  // The refused call adds nothing, so the count is the survived banner, the intro and the first
  // level-up.
  EXPECT_EQ(W().Count<PopBanner>(), 3);
  // A leaving level-up banner no longer blocks the next one.
  up->hide = true;
  EXPECT_NE(BannerShowLevelUp(), nullptr);
}

TEST_F(BannerTest, BannersQueueByTheLevelControllersCounter) {
  auto* lc = W().Create<LevelControl>(0, 0);
  lc->alarm[0] = -1;  // no game to lay out here
  // Starting at 5 shows that the index is read from the controller and not counted from zero: the
  // banners take 5 and 6, and the counter is left at 7.
  lc->popIndex = 5;
  PopBanner* first = BannerShowIntro();
  PopBanner* second = BannerShowSurvived();
  EXPECT_EQ(first->index, 5);
  EXPECT_EQ(second->index, 6);
  EXPECT_EQ(lc->popIndex, 7);

  // The first banner destroys itself inside the loop. A Ref turns false once its instance is gone,
  // where the raw pointer would dangle.
  engine::Ref<PopBanner> firstRef(first), secondRef(second);
  int steps = 0;
  // The cap ends the loop if the first banner never leaves; the upper bound checked afterwards
  // then fails.
  while (steps < 1000) {
    Steps(1);
    ++steps;
    ASSERT_TRUE(secondRef);
    // Leave before the waiting checks: in the step that removes the first banner the second has
    // already started, so they would no longer hold.
    if (!firstRef) break;
    // The second waits above the view with its timer untouched.
    EXPECT_TRUE(second->hold);
    EXPECT_EQ(second->timer, 180);
    EXPECT_DOUBLE_EQ(second->yOffset, -512);
  }
  // 180 frames shown, then the slide out; the second's turn comes in the step the first goes.
  EXPECT_GT(steps, 180);
  EXPECT_LT(steps, 260);
  EXPECT_FALSE(second->hold);
  // One tick has gone from 180, since the second banner already runs in the step that removes the
  // first.
  EXPECT_EQ(second->timer, 179);
  EXPECT_GT(second->yOffset, -512);
}

TEST_F(BannerTest, ShownBannerSettlesLeavesAndGoes) {
  PopBanner* b = BannerShowIntro();
  // Cut from 180 to 50, so that the 50 steps below use up the timer exactly. The banner is then
  // marked as leaving but still exists, close to its resting offset.
  b->timer = 50;
  engine::Ref<PopBanner> ref(b);
  Steps(50);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(b->hide);
  EXPECT_NEAR(b->yOffset, b->topOffset, 5);
  int out = 0;
  // Counts the slide out alone, from the step after the timer ended; the bounds catch both an
  // instant removal and one that drags on.
  while (ref && out < 200) {
    Steps(1);
    ++out;
  }
  EXPECT_FALSE(ref);
  EXPECT_GT(out, 10);
  EXPECT_LT(out, 60);
}

TEST_F(BannerTest, BandWordAndMarkersDrawOnTheGuiLayer) {
  PopBanner* b = BannerShowWaveCleared(1, 3);
  gfx::TraceEnable(true);
  gfx::TraceClear();
  Steps(1);
  int bands = 0;
  bool word = false;
  std::vector<int> markers;
  std::vector<double> xs, ys;
  for (const gfx::TraceEntry& e : gfx::Trace()) {
    if (e.sprite == "sprite_rect_32_center") {
      EXPECT_TRUE(e.gui);
      ++bands;
    }
    if (e.kind == "text" && e.text == "WAVE CLEARED!") {
      EXPECT_TRUE(e.gui);
      word = true;
    }
    if (e.sprite == "sprite_prog_icons") {
      EXPECT_TRUE(e.gui);
      markers.push_back(e.frame);
      xs.push_back(e.x);
      ys.push_back(e.y);
    }
  }
  EXPECT_EQ(bands, 3);  // rim, band, and the line under the markers
  EXPECT_TRUE(word);
  // Passed, current, and the final wave still to come (frames wrap into the sheet's count).
  const int frames = gfx::SpriteGet(gfx::SpriteFind("sprite_prog_icons"))->frames;
  EXPECT_EQ(markers, (std::vector<int>{1 % frames, 2 % frames, 3 % frames}));
  // 60 px apart along the band's tilt, climbing to the right, below the band.
  ASSERT_EQ(xs.size(), 3u);
  // Converts view pixels to GUI pixels. The trace holds GUI positions, so the 60 and 100 pixel
  // distances are scaled by it before comparing.
  const double k = gfx::View().guiW / gfx::View().viewW;
  for (int i = 1; i < 3; ++i) {
    EXPECT_NEAR(std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]), 60 * k, 1e-6);
    // y grows downwards, so a smaller y means the marker further right stands higher.
    EXPECT_LT(ys[i], ys[i - 1]);
  }
  EXPECT_NEAR(xs[1], gfx::View().guiW / 2, 1e-6);  // the middle one of three stands at the centre
  EXPECT_GT(ys[1], b->yOffset * k + 100 * k);

  // A banner still waiting for its turn draws nothing.
  b->draw = 0;
  PopBanner* waiting = BannerShowIntro();
  gfx::TraceClear();
  Steps(1);
  // The older wave banner is still there, which keeps this one waiting; its word must not turn up
  // in the trace.
  for (const gfx::TraceEntry& e : gfx::Trace()) EXPECT_NE(e.text, waiting->text);
}

class BannerSoundTest : public fdtest::GameTest {};

// Looks for the first request with this name. The volume is written only on a match, so after a
// miss the caller's variable keeps its old value.
bool Queued(const Config& c, const std::string& sound, double* volume = nullptr) {
  for (const Sfx& s : c.sounds) {
    if (s.sound != sound) continue;
    if (volume) *volume = s.volume;
    return true;
  }
  return false;
}

TEST_F(BannerSoundTest, WaveSoundAtOnceLevelUpSoundOnItsTurn) {
  Boot();
  const double level = Cfg("cfgSoundLevel").get<double>();
  // At level zero the expected volume would be just the 0.1 floor and would say nothing about the
  // scaling. At level 1 the wave sound is 0.4; at 0.2 the product is 0.08 and the floor gives 0.1.
  ASSERT_GT(level, 0);
  // Drops whatever booting requested, so that a match below comes from the banners.
  C().sounds.clear();

  BannerShowWaveCleared(1, 3);
  double volume = 0;
  ASSERT_TRUE(Queued(C(), "snd_shimmer", &volume));
  EXPECT_NEAR(volume, std::max(0.1, 0.4 * level), 1e-9);

  PopBanner* up = BannerShowLevelUp();
  ASSERT_NE(up, nullptr);
  EXPECT_FALSE(Queued(C(), "snd_win"));
  // Held behind the wave banner: no sound yet.
  Steps(1);
  EXPECT_TRUE(up->hold);
  EXPECT_FALSE(Queued(C(), "snd_win"));
  // With the other banners gone the level-up banner is the oldest, and its turn comes in the next
  // step.
  engine::GetWorld().Each<PopBanner>([&](PopBanner& b) {
    if (&b != up) W().Destroy(&b);
  });
  Steps(1);
  EXPECT_FALSE(up->hold);
  ASSERT_TRUE(Queued(C(), "snd_win", &volume));
  EXPECT_NEAR(volume, std::max(0.1, 0.5 * level), 1e-9);
  // Played once only.
  Steps(2);
  // The request seen above has left the list by now, so finding none means that no later step
  // asked for the sound again.
  EXPECT_FALSE(Queued(C(), "snd_win"));
}

}  // namespace
