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
    // A fixed clock moves only when a test advances it, so card times can be counted in whole
    // frames.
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
    // Starts from zero on each call, so a test that calls Run twice gets the count of the latest
    // run, not a sum.
    cardFrames = 0;
    for (int f = 0; f < frames; ++f) {
      // Looked at before the clock moves, so a card raised just before Run counts from frame 0. A
      // card lasting kShowSteps frames is then counted exactly kShowSteps times, and its events
      // land in frame index kShowSteps - 1.
      if (ads::CardVisible()) ++cardFrames;
      engine::GameClock().AdvanceStep();
      ads::Step();
      ads::Step();
      for (engine::AsyncEvent& ev : engine::Async().TakeAll()) {
        EXPECT_EQ(ev.kind, engine::AsyncKind::Advert);
        // The type is carried twice, as a field and inside the map, and the two must agree.
        EXPECT_EQ(ev.map.value("type", ""), ev.type);
        seen.push_back({f, ev.type, ev.map.value("name", ""), ev});
      }
    }
    return seen;
  }
};

// One row of a show test. The accepted flag is expected from both the loaded query and the show
// call; a refused request has no types, so its eventFrame is not compared with anything.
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
  // A wrong count ends the function here, before the loop could index past the shorter list.
  ASSERT_EQ(seen.size(), c.types.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].type, c.types[i]);
    EXPECT_EQ(seen[i].name, name);
    // One frame is expected for the whole sequence: a reward and the dismissal after it are queued
    // together, in the order of the list.
    EXPECT_EQ(seen[i].frame, c.eventFrame);
    // Whether an error is expected is read from the event's type text, so a type containing
    // "failed" must come with error details and any other type must come without.
    const bool failure = seen[i].type.find("failed") != std::string::npos;
    EXPECT_EQ(seen[i].event.map.contains("error"), failure);
    if (failure) {
      EXPECT_FALSE(seen[i].event.map.value("errorMessage", "").empty());
      // The error is reported at the top of the map and again under "arg", with the same value in
      // both.
      EXPECT_EQ(seen[i].event.map["arg"]["error"], seen[i].event.map["error"]);
    }
  }
}

TEST_F(AdsSdkTest, RewardedVideoReportsByModeAfterTheCard) {
  // A skipped advert keeps the card up for its full time but earns no reward. A failing show is
  // accepted, raises no card and reports in the first frame. With no advert or no video the
  // request is refused outright and nothing is queued.
  const ModeCase cases[] = {
      {"normal", ads::Mode::kNormal, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardedFullyShown, ads::kRewardEarned, ads::kRewardedDismissed}},
      {"skipped", ads::Mode::kSkipped, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardedDismissed}},
      {"show fails", ads::Mode::kShowFails, true, 0, 0, {ads::kRewardedFailedToShow}},
      {"no advert", ads::Mode::kNoAdvert, false, 0, 0, {}},
      {"no video", ads::Mode::kNoVideo, false, 0, 0, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestMode(c.mode);
    EXPECT_EQ(ads::RewardedVideoLoaded(), c.accepted);
    EXPECT_EQ(ads::ShowRewardedVideo(), c.accepted);
    ads::Step();  // in the request's own frame nothing answers yet
    // The clock has not moved since the request, so even a failed show has to wait. Run advances
    // the clock before its first step, which is why that failure appears in frame 0.
    EXPECT_TRUE(engine::Async().Empty());
    int cardFrames = 0;
    // The 30 extra frames would catch an event that is late or repeated, or a card that stays up
    // too long.
    const auto seen = Run(ads::kShowSteps + 30, cardFrames);
    ExpectSequence(c, seen, cardFrames, ads::kRewardedName);
    // Checked for refused requests too: they must not leave the SDK busy.
    EXPECT_FALSE(ads::Busy());
  }
}

TEST_F(AdsSdkTest, InterstitialIsShownThenDismissed) {
  // There is no reward to lose here, so normal and skipped give the same result. The mode without
  // video affects rewarded videos only, so an interstitial still runs in full.
  const ModeCase cases[] = {
      {"normal", ads::Mode::kNormal, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kInterstitialDismissed}},
      {"skipped", ads::Mode::kSkipped, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kInterstitialDismissed}},
      {"show fails", ads::Mode::kShowFails, true, 0, 0, {ads::kInterstitialFailedToShow}},
      {"no advert", ads::Mode::kNoAdvert, false, 0, 0, {}},
      {"no video", ads::Mode::kNoVideo, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kInterstitialDismissed}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestMode(c.mode);
    EXPECT_EQ(ads::InterstitialLoaded(), c.accepted);
    EXPECT_EQ(ads::ShowInterstitial(), c.accepted);
    int cardFrames = 0;
    const auto seen = Run(ads::kShowSteps + 30, cardFrames);
    ExpectSequence(c, seen, cardFrames, ads::kInterstitialName);
  }
}

TEST_F(AdsSdkTest, RewardedInterstitialRewardsWithoutTheFullyShownReport) {
  // Unlike the rewarded video, the normal sequence goes straight to the reward and then the
  // dismissal. Skipping drops the reward and keeps the dismissal.
  const ModeCase cases[] = {
      {"normal", ads::Mode::kNormal, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardEarned, ads::kRewardedInterstitialDismissed}},
      {"no video", ads::Mode::kNoVideo, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardEarned, ads::kRewardedInterstitialDismissed}},
      {"skipped", ads::Mode::kSkipped, true, ads::kShowSteps, ads::kShowSteps - 1,
       {ads::kRewardedInterstitialDismissed}},
      {"show fails", ads::Mode::kShowFails, true, 0, 0, {ads::kRewardedInterstitialFailedToShow}},
      {"no advert", ads::Mode::kNoAdvert, false, 0, 0, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestMode(c.mode);
    EXPECT_EQ(ads::RewardedInterstitialLoaded(), c.accepted);
    EXPECT_EQ(ads::ShowRewardedInterstitial(), c.accepted);
    int cardFrames = 0;
    const auto seen = Run(ads::kShowSteps + 30, cardFrames);
    ExpectSequence(c, seen, cardFrames, ads::kRewardedInterstitialName);
  }
}

TEST_F(AdsSdkTest, LoadRequestsAnswerByModeAndAreAllCounted) {
  struct Case {
    const char* label;
    ads::Mode mode;
    // The answers to an interstitial, a rewarded video and a rewarded interstitial request.
    const char* answers[3];
  };
  const Case cases[] = {
      {"normal", ads::Mode::kNormal,
       {ads::kInterstitialLoaded, ads::kRewardedLoaded, ads::kRewardedInterstitialLoaded}},
      {"no advert", ads::Mode::kNoAdvert,
       {ads::kInterstitialFailedToLoad, ads::kRewardedFailedToLoad,
        ads::kRewardedInterstitialFailedToLoad}},
      {"no video", ads::Mode::kNoVideo,
       {ads::kInterstitialLoaded, ads::kRewardedFailedToLoad, ads::kRewardedInterstitialLoaded}},
  };
  // Must keep the order of the three load calls below and of the answers in each row, since one
  // index runs through all three lists.
  const char* names[] = {ads::kInterstitialName, ads::kRewardedName,
                         ads::kRewardedInterstitialName};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestMode(c.mode);
    for (int round = 1; round <= 2; ++round) {  // loaded or not, every request goes out
      ads::LoadInterstitial();
      ads::LoadRewardedVideo();
      ads::LoadRewardedInterstitial();
      // The answers are already queued when the load calls return; neither the clock nor Step is
      // needed.
      const auto events = engine::Async().TakeAll();
      ASSERT_EQ(events.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].type, c.answers[i]);
        EXPECT_EQ(events[i].map.value("name", ""), names[i]);
        const bool failed = std::string(c.answers[i]).find("failed") != std::string::npos;
        EXPECT_EQ(events[i].map.contains("error"), failed);
        if (failed) {
          EXPECT_FALSE(events[i].map["arg"].value("errorMessage", "").empty());
        }
      }
      // Reset at the start of the row zeroes the counts, so after each round they equal its
      // number. Requests that failed to load are counted like the others.
      const ads::LoadCounts n = ads::LoadRequests();
      EXPECT_EQ(n.interstitial, round);
      EXPECT_EQ(n.rewardedVideo, round);
      EXPECT_EQ(n.rewardedInterstitial, round);
    }
    EXPECT_FALSE(ads::Busy()) << "loading shows nothing";
  }
}

TEST_F(AdsSdkTest, ConsentCallsAnswerAsTheConsentSettingSays) {
  struct Case {
    const char* label;
    ads::Consent consent;
    const char* update;  // answer to the information update
    int status;          // its "status", -1 when it failed
    const char* load;    // answer to loading the form
    const char* show;    // answer to showing it
  };
  // Each call answers from the setting alone and not from how the earlier calls went: the form
  // still loads after a failed update, and showing it still reports a dismissal after a failed
  // load.
  const Case cases[] = {
      {"not required", ads::Consent::kNotRequired, ads::kConsentInfoUpdated,
       ads::kConsentNotRequired, ads::kConsentFormLoaded, ads::kConsentFormDismissed},
      {"required", ads::Consent::kRequired, ads::kConsentInfoUpdated, ads::kConsentRequired,
       ads::kConsentFormLoaded, ads::kConsentFormDismissed},
      {"update fails", ads::Consent::kUpdateFails, ads::kConsentInfoUpdateFailed, -1,
       ads::kConsentFormLoaded, ads::kConsentFormDismissed},
      {"form fails to load", ads::Consent::kFormFailsToLoad, ads::kConsentInfoUpdated,
       ads::kConsentRequired, ads::kConsentFormFailedToLoad, ads::kConsentFormDismissed},
      {"form fails to show", ads::Consent::kFormFailsToShow, ads::kConsentInfoUpdated,
       ads::kConsentRequired, ads::kConsentFormLoaded, ads::kConsentFormFailedToShow},
  };
  // Drains the queue and insists on exactly one event, so each call is matched with its own answer
  // and the next call starts from an empty queue.
  auto only = [](const char* type) {
    const auto events = engine::Async().TakeAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::AsyncKind::Advert);
    EXPECT_EQ(events[0].type, type);
    EXPECT_EQ(events[0].map.value("type", ""), type);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    ads::SetTestConsent(c.consent);
    EXPECT_EQ(ads::ConsentUpdateMode(), -1);
    ads::Initialise();
    only(ads::kInitialised);
    ads::ConsentRequestInfoUpdate(3);
    // The mode passed in is remembered even in the row where the update itself fails; before the
    // first request it reads -1.
    EXPECT_EQ(ads::ConsentUpdateMode(), 3);
    const auto update = engine::Async().TakeAll();
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].type, c.update);
    // A negative status in the table marks the failing update, which carries an error in place of
    // a status.
    if (c.status >= 0) {
      EXPECT_EQ(update[0].map.value("status", -1), c.status);
      EXPECT_EQ(update[0].map["arg"].value("status", -1), c.status);
    } else {
      EXPECT_TRUE(update[0].map.contains("error"));
    }
    ads::ConsentFormLoad();
    only(c.load);
    ads::ConsentFormShow();
    only(c.show);
    EXPECT_FALSE(ads::NonPersonalised()) << "only the game switches personalisation off";
  }
}

TEST_F(AdsSdkTest, ResetRestoresTheStartSettings) {
  // Each setting is moved away from its start value first, so one that Reset forgot would show up
  // below.
  ads::SetTestMode(ads::Mode::kNoAdvert);
  ads::SetTestConsent(ads::Consent::kUpdateFails);
  ads::SetTestNetwork(false);
  ads::SetNonPersonalised(true);
  ads::ConsentRequestInfoUpdate(3);
  ads::LoadInterstitial();
  EXPECT_FALSE(ads::NetworkConnected());
  ads::Reset();
  // The consent and load calls above queued answers of their own. They must be gone before the
  // last line takes the first event as the answer to the new request.
  engine::Async().TakeAll();
  EXPECT_EQ(ads::TestMode(), ads::Mode::kNormal);
  EXPECT_TRUE(ads::NetworkConnected());
  EXPECT_FALSE(ads::NonPersonalised());
  EXPECT_EQ(ads::ConsentUpdateMode(), -1);
  EXPECT_EQ(ads::LoadRequests().interstitial, 0);
  ads::ConsentRequestInfoUpdate(3);
  // Shows that the consent setting was restored too: under kUpdateFails this answer would be the
  // failure event.
  EXPECT_EQ(engine::Async().TakeAll().at(0).type, ads::kConsentInfoUpdated);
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
  // Counted from the request, the events come at index kShowSteps - 1, and 60 frames have already
  // run. Were kShowSteps 100, this run would see them at index 39 and count 40 card frames.
  EXPECT_EQ(seen[0].frame, ads::kShowSteps - 61);
  EXPECT_EQ(cardFrames, ads::kShowSteps - 60);

  // A failure still to be reported also keeps the SDK busy.
  ads::SetTestMode(ads::Mode::kShowFails);
  ASSERT_TRUE(ads::ShowInterstitial());
  // Nothing has been stepped since the failing request, so its report is still pending and a
  // different kind of advert is refused as well.
  EXPECT_FALSE(ads::ShowRewardedVideo());
  ASSERT_EQ(Run(2, cardFrames).size(), 1u);
  ads::SetTestMode(ads::Mode::kNormal);
  EXPECT_TRUE(ads::ShowRewardedVideo());
}

TEST_F(AdsSdkTest, ARestartedClockDoesNotStrandTheCard) {
  int cardFrames = 0;
  // Moves the clock well away from 0, so that the restart below puts it 500 steps behind the
  // request's start.
  Run(500, cardFrames);
  ASSERT_TRUE(ads::ShowRewardedVideo());
  engine::GameClock().UseFixed(engine::DateTime{});  // steps back to 0
  const auto seen = Run(ads::kShowSteps + 5, cardFrames);
  EXPECT_EQ(seen.size(), 3u);
  // Measured from the old start, the card would have had 500 extra frames to wait. It runs for one
  // full showing from the restart instead.
  EXPECT_EQ(cardFrames, ads::kShowSteps);
}

TEST_F(AdsSdkTest, TheCardCoversTheGuiLayerWithTheWordAdvert) {
  gfx::TraceEnable(true);
  gfx::TraceClear();
  gfx::UseGuiLayer();
  ads::DrawGui();
  EXPECT_TRUE(gfx::Trace().empty()) << "nothing shows while idle";

  ASSERT_TRUE(ads::ShowRewardedVideo());
  // A colour and alpha unlike the usual ones, so the checks after drawing can tell whether DrawGui
  // put back what it found.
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

  // Only the clock moves here, not the SDK, so the card must disappear by DrawGui's own look at
  // the time.
  for (int i = 0; i < ads::kShowSteps; ++i) engine::GameClock().AdvanceStep();
  gfx::TraceClear();
  ads::DrawGui();  // time is up even before the SDK has stepped
  EXPECT_TRUE(gfx::Trace().empty());
  // The draw colour and alpha are global and TearDown leaves them alone, so they are set to white
  // and opaque here for later tests.
  gfx::SetColor(gfx::kWhite);
  gfx::SetAlpha(1);
}

}  // namespace
