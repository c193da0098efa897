// The advertising SDK stand-in: what each test mode reports, when, and the card it draws.
#include "engine/services/ads_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"

namespace {

namespace ads = engine::ads;
namespace gfx = engine::gfx;

struct Seen {
  int frame;  // the frame after which the event was queued
  std::string type;
  std::string name;
  engine::AsyncEvent event;
};

class AdsSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads::Reset();
    engine::Async().TakeAll();
    engine::GameClock().UseFixed(engine::DateTime{});
  }
  void TearDown() override {
    ads::Reset();
    engine::Async().TakeAll();
    gfx::TraceEnable(false);
    gfx::TraceClear();
  }
  // Runs frames as the game loop does: the clock advances, then the SDK steps (twice here, to
  // show that an extra call in a frame changes nothing). Counts the frames the card was up.
  std::vector<Seen> Run(int frames, int& cardFrames) {
    std::vector<Seen> seen;
    cardFrames = 0;
    for (int f = 0; f < frames; ++f) {
      if (ads::CardVisible()) ++cardFrames;
      engine::GameClock().AdvanceStep();
      ads::Step();
      ads::Step();
      for (engine::AsyncEvent& ev : engine::Async().TakeAll()) {
        EXPECT_EQ(ev.kind, engine::AsyncKind::Advert);
        EXPECT_EQ(ev.map.value("type", ""), ev.type);
        seen.push_back({f, ev.type, ev.map.value("name", ""), ev});
      }
    }
    return seen;
  }
};

struct ModeCase {
  const char* label;
  ads::Mode mode;
  bool accepted;
  int cardFrames;
  int eventFrame;  // frame index after which every event is queued
  std::vector<std::string> types;
};

void ExpectSequence(const ModeCase& c, const std::vector<Seen>& seen, int cardFrames,
                    const char* name) {
  EXPECT_EQ(cardFrames, c.cardFrames);
  ASSERT_EQ(seen.size(), c.types.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].type, c.types[i]);
    EXPECT_EQ(seen[i].name, name);
    EXPECT_EQ(seen[i].frame, c.eventFrame);
    const bool failure = seen[i].type.find("failed") != std::string::npos;
    EXPECT_EQ(seen[i].event.map.contains("error"), failure);
    if (failure) {
      EXPECT_FALSE(seen[i].event.map.value("errorMessage", "").empty());
      EXPECT_EQ(seen[i].event.map["arg"]["error"], seen[i].event.map["error"]);
    }
  }
}

TEST_F(AdsSdkTest, RewardedVideoReportsByModeAfterTheCard) {
  const ModeCase cases[] = {
      {"normal", ads::Mode::kNormal, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardedFullyShown, ads::kRewardEarned, ads::kRewardedDismissed}},
      {"skipped", ads::Mode::kSkipped, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardedDismissed}},
      {"show fails", ads::Mode::kShowFails, true, 0, 0, {ads::kRewardedFailedToShow}},
      {"no advert", ads::Mode::kNoAdvert, false, 0, 0, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestMode(c.mode);
    EXPECT_EQ(ads::RewardedVideoLoaded(), c.mode != ads::Mode::kNoAdvert);
    EXPECT_EQ(ads::ShowRewardedVideo(), c.accepted);
    ads::Step();  // in the request's own frame nothing answers yet
    EXPECT_TRUE(engine::Async().Empty());
    int cardFrames = 0;
    const auto seen = Run(ads::kShowSteps + 30, cardFrames);
    ExpectSequence(c, seen, cardFrames, ads::kRewardedName);
    EXPECT_FALSE(ads::Busy());
  }
}

TEST_F(AdsSdkTest, InterstitialIsShownThenDismissed) {
  const ModeCase cases[] = {
      {"normal", ads::Mode::kNormal, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kInterstitialDismissed}},
      {"skipped", ads::Mode::kSkipped, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kInterstitialDismissed}},
      {"show fails", ads::Mode::kShowFails, true, 0, 0, {ads::kInterstitialFailedToShow}},
      {"no advert", ads::Mode::kNoAdvert, false, 0, 0, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestMode(c.mode);
    EXPECT_EQ(ads::InterstitialLoaded(), c.mode != ads::Mode::kNoAdvert);
    EXPECT_EQ(ads::ShowInterstitial(), c.accepted);
    int cardFrames = 0;
    const auto seen = Run(ads::kShowSteps + 30, cardFrames);
    ExpectSequence(c, seen, cardFrames, ads::kInterstitialName);
  }
}

TEST_F(AdsSdkTest, ASecondRequestIsRefusedUntilTheFirstHasReported) {
  ASSERT_TRUE(ads::ShowRewardedVideo());
  int cardFrames = 0;
  Run(60, cardFrames);
  EXPECT_FALSE(ads::ShowRewardedVideo());
  EXPECT_FALSE(ads::ShowInterstitial());
  // The refused requests neither restart the card nor add results.
  const auto seen = Run(ads::kShowSteps, cardFrames);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].frame, ads::kShowSteps - 61);
  EXPECT_EQ(cardFrames, ads::kShowSteps - 60);

  // A failure still to be reported also keeps the SDK busy.
  ads::SetTestMode(ads::Mode::kShowFails);
  ASSERT_TRUE(ads::ShowInterstitial());
  EXPECT_FALSE(ads::ShowRewardedVideo());
  ASSERT_EQ(Run(2, cardFrames).size(), 1u);
  ads::SetTestMode(ads::Mode::kNormal);
  EXPECT_TRUE(ads::ShowRewardedVideo());
}

TEST_F(AdsSdkTest, ARestartedClockDoesNotStrandTheCard) {
  int cardFrames = 0;
  Run(500, cardFrames);
  ASSERT_TRUE(ads::ShowRewardedVideo());
  engine::GameClock().UseFixed(engine::DateTime{});  // steps back to 0
  const auto seen = Run(ads::kShowSteps + 5, cardFrames);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(cardFrames, ads::kShowSteps);
}

TEST_F(AdsSdkTest, TheCardCoversTheGuiLayerWithTheWordAdvert) {
  gfx::TraceEnable(true);
  gfx::TraceClear();
  gfx::UseGuiLayer();
  ads::DrawGui();
  EXPECT_TRUE(gfx::Trace().empty()) << "nothing shows while idle";

  ASSERT_TRUE(ads::ShowRewardedVideo());
  gfx::SetColor(0x123456);
  gfx::SetAlpha(0.4);
  ads::DrawGui();
  const auto& trace = gfx::Trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0].kind, "rect");
  EXPECT_EQ(trace[0].x, 0);
  EXPECT_EQ(trace[0].y, 0);
  EXPECT_TRUE(trace[0].gui);
  EXPECT_EQ(trace[1].kind, "text");
  EXPECT_EQ(trace[1].text, "advert");
  EXPECT_EQ(trace[1].x, gfx::View().guiW / 2);
  EXPECT_EQ(trace[1].y, gfx::View().guiH / 2);
  EXPECT_TRUE(trace[1].gui);
  EXPECT_EQ(gfx::GetColor(), 0x123456u);
  EXPECT_DOUBLE_EQ(gfx::GetAlpha(), 0.4);

  for (int i = 0; i < ads::kShowSteps; ++i) engine::GameClock().AdvanceStep();
  gfx::TraceClear();
  ads::DrawGui();  // time is up even before the SDK has stepped
  EXPECT_TRUE(gfx::Trace().empty());
  gfx::SetColor(gfx::kWhite);
  gfx::SetAlpha(1);
}

}  // namespace
