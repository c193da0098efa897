// With no renderer every draw call is safe and only lands in the trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"

namespace {

namespace gfx = engine::gfx;

// Runs draw calls with no renderer present and compares them with what the trace recorded. The
// fixture starts a test with tracing on, an empty trace, the test sprites loaded and the world
// view chosen; the test then finds sprite ids by name, draws, and reads gfx::Trace() back.
// Tracing, sprites and the current view are state shared by the whole process, so the fixture
// switches tracing off and empties the trace when a test ends.
class GfxTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    // Brings about the not-ready state that the first test asserts, whatever ran before in this
    // process.
    gfx::Shutdown();
    gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    gfx::TraceEnable(true);
    gfx::TraceClear();
    gfx::UseWorldView();
  }
  void TearDown() override {
    gfx::TraceEnable(false);
    gfx::TraceClear();
  }
};

TEST_F(GfxTrace, EveryCallIsRecordedWithoutARenderer) {
  ASSERT_FALSE(gfx::IsReady());
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");
  const gfx::SpriteId pig = gfx::SpriteFind("sprite_test_pig");
  gfx::BeginFrame();
  gfx::DrawSprite(box, 1, 10, 20);
  // Want has no field for scale, angle, colour or alpha, so this entry is checked only by kind,
  // sprite, frame, position, text and layer.
  gfx::DrawSpriteExt(pig, 1, 30, 40, -2, 1, 45, gfx::kWhite, 0.5);
  gfx::DrawRect(0, 0, 5, 5, false);
  gfx::DrawCircle(7, 8, 3, true);
  gfx::DrawLine(1, 2, 3, 4, 2);
  gfx::DrawTriangle(9, 9, 10, 10, 9, 10, false);
  gfx::DrawTriangleStrip({{50, 60, gfx::kWhite, 1, 0, 0},
                          {51, 60, gfx::kWhite, 1, 1, 0},
                          {50, 61, gfx::kWhite, 1, 0, 1}},
                         box, 2);
  gfx::UseGuiLayer();
  gfx::DrawText(100, 110, "hello");
  gfx::DrawSurface(3, 5, 6);
  gfx::DrawSpriteSilhouette(box, 0, 70, 80, 1, 1, 0, gfx::kBlack, 1);
  gfx::EndFrame();

  struct Want {
    const char* kind;
    const char* sprite;
    int frame;
    // The one point kept per call: a circle's centre, a line's start, or the first vertex of a
    // triangle or strip.
    double x, y;
    const char* text;
    bool gui;
  };
  const Want want[] = {
      {"sprite", "sprite_test_box", 1, 10, 20, "", false},
      {"sprite", "sprite_test_pig", 1, 30, 40, "", false},
      {"rect", "", 0, 0, 0, "", false},
      {"circle", "", 0, 7, 8, "", false},
      {"line", "", 0, 1, 2, "", false},
      {"triangle", "", 0, 9, 9, "", false},
      {"strip", "sprite_test_box", 2, 50, 60, "", false},
      {"text", "", 0, 100, 110, "hello", true},
      {"surface", "", 3, 5, 6, "", true},
      {"sprite", "sprite_test_box", 0, 70, 80, "", true},
  };
  const auto& trace = gfx::Trace();
  // Fatal on purpose, because the loop below indexes want by the trace's size. DrawSurface's id,
  // 3, is expected in the frame field.
  ASSERT_EQ(trace.size(), std::size(want));
  for (std::size_t i = 0; i < trace.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trace[i].kind, want[i].kind);
    EXPECT_EQ(trace[i].sprite, want[i].sprite);
    EXPECT_EQ(trace[i].frame, want[i].frame);
    EXPECT_EQ(trace[i].x, want[i].x);
    EXPECT_EQ(trace[i].y, want[i].y);
    EXPECT_EQ(trace[i].text, want[i].text);
    EXPECT_EQ(trace[i].gui, want[i].gui);
  }
}

TEST_F(GfxTrace, FramesAreFlooredAndWrapped) {
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");    // 4 frames
  const gfx::SpriteId ball = gfx::SpriteFind("sprite_test_ball");  // 1 frame
  struct Case {
    gfx::SpriteId sprite;
    double frame;
    int drawn;
  };
  // Floor first, then wrap into 0..count-1: 6.5 becomes 6 and then 2 of 4 frames, -0.25 becomes -1
  // and then 3, -5 wraps to 3. NaN has no floor to wrap and draws frame 0.
  const Case cases[] = {
      {box, 0, 0},   {box, 1.99, 1},  {box, 4, 0},
      {box, 6.5, 2}, {box, -0.25, 3}, {box, -5, 3},
      {box, 1e9, 0}, {ball, 7.5, 0},  {box, std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    gfx::TraceClear();
    gfx::DrawSprite(c.sprite, c.frame, 0, 0);
    ASSERT_EQ(gfx::Trace().size(), 1u);
    EXPECT_EQ(gfx::Trace()[0].frame, c.drawn) << "frame " << c.frame;
  }
}

TEST_F(GfxTrace, OffRecordsNothingAndBadIdsAreHarmless) {
  gfx::TraceEnable(false);
  gfx::DrawSprite(gfx::SpriteFind("sprite_test_box"), 0, 0, 0);
  gfx::DrawText(0, 0, "x");
  EXPECT_TRUE(gfx::Trace().empty());
  gfx::TraceEnable(true);
  gfx::DrawSprite(gfx::kNoSprite, 0, 1, 2);
  gfx::DrawSprite(123456, 0, 1, 2);
  gfx::DrawSpritePart(gfx::kNoSprite, 0, 0, 0, 5, 5, 0, 0);
  gfx::DrawSpriteTiled(gfx::kNoSprite, 0, 0, 0);
  gfx::DrawTriangleStrip({});
  EXPECT_EQ(gfx::SurfaceCreate(32, 32), -1);
  EXPECT_FALSE(gfx::SurfaceSetTarget(0));
  gfx::SurfaceResetTarget();
  EXPECT_EQ(gfx::SpriteFromSurface(0, 0, 0, 4, 4, 0, 0), gfx::kNoSprite);
  EXPECT_FALSE(gfx::Screenshot("/tmp/never_written.png"));
  // Five Draw calls were made since tracing came back on, bad ids and the empty strip included.
  // The surface and screenshot calls add no entry.
  ASSERT_EQ(gfx::Trace().size(), 5u);
  EXPECT_EQ(gfx::Trace()[0].sprite, "");
}

}  // namespace
