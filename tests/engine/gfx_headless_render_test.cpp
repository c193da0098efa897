// Headless drawing into the in-memory frame, checked through Screenshot's PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/render.h"
#include "engine/gfx/view.h"
#include "tests/engine/gfx_headless_fixture.h"

namespace {

namespace gfx = engine::gfx;

using fdtest::GfxHeadless;
using fdtest::Rgb;

TEST_F(GfxHeadless, FrameSavesAsAPngOfTheWindowSize) {
  gfx::DrawSprite(gfx::SpriteFind("sprite_test_pig"), 0, 640, 400);
  gfx::SetColor(gfx::MakeColor(255, 219, 76));
  gfx::DrawCircle(200, 200, 30, false);
  gfx::UseGuiLayer();
  gfx::SetTextOutline(3, gfx::kBlack);
  gfx::DrawText(640, 40, "fennodrip");
  Finish();
  EXPECT_EQ(shot_->w, 1280);
  EXPECT_EQ(shot_->h, 720);
  EXPECT_TRUE(IsClear(5, 5));
  EXPECT_TRUE(Near(At(200, 200), {255, 219, 76}));
  EXPECT_FALSE(IsClear(640, 360));  // the pig's body, above its feet
  bool textDrawn = false;
  for (int x = 640; x < 900 && !textDrawn; ++x)
    for (int y = 40; y < 100 && !textDrawn; ++y) textDrawn = !IsClear(x, y);
  EXPECT_TRUE(textDrawn);
  EXPECT_FALSE(gfx::Screenshot((dir_ / "no_such_dir" / "x.png").string()));
}

TEST_F(GfxHeadless, FrameColoursPickTheWrappedFrame) {
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");
  struct Case {
    double frame;
    Rgb colour;
  };
  const Case cases[] = {{0, {0xE8, 0x60, 0x4C}},
                        {1.9, {0xF2, 0xB1, 0x34}},
                        {6.2, {0x6D, 0xBE, 0x5A}},
                        {-1, {0x4F, 0xA3, 0xD9}}};
  for (int i = 0; i < 4; ++i) gfx::DrawSprite(box, cases[i].frame, 100 + 100 * i, 100);
  Finish();
  for (int i = 0; i < 4; ++i) {
    const Rgb got = At(100 + 100 * i, 100);
    EXPECT_TRUE(Near(got, cases[i].colour))
        << "frame " << cases[i].frame << ": " << got.r << "," << got.g << "," << got.b;
  }
}

TEST_F(GfxHeadless, OriginScaleMirrorAndAngleMoveTheSprite) {
  // sprite_rect_32 is a white 32 px square with its origin at the top-left corner.
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  struct Case {
    const char* what;
    double xs, ys, angle;
    int litX, litY, darkX, darkY;  // offsets from the drawing point
  };
  const Case cases[] = {
      {"plain", 1, 1, 0, 16, 16, -16, 16},        {"mirrored", -1, 1, 0, -16, 16, 16, 16},
      {"flipped", 1, -1, 0, 16, -16, 16, 16},     {"doubled", 2, 2, 0, 60, 60, 70, 16},
      {"turned left", 1, 1, 90, 16, -16, 16, 16}, {"turned right", 1, 1, -90, -16, 16, 16, 16},
  };
  const int n = static_cast<int>(std::size(cases));
  for (int i = 0; i < n; ++i)
    gfx::DrawSpriteExt(rect, 0, 100 + 200 * (i % 6), 300, cases[i].xs, cases[i].ys, cases[i].angle,
                       gfx::MakeColor(255, 0, 0), 1);
  Finish();
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].what);
    const int x = 100 + 200 * (i % 6), y = 300;
    EXPECT_TRUE(Near(At(x + cases[i].litX, y + cases[i].litY), {255, 0, 0}));
    EXPECT_TRUE(IsClear(x + cases[i].darkX, y + cases[i].darkY));
  }
}

TEST_F(GfxHeadless, WorldViewAndGuiLayerMapToTheWindow) {
  // A 640 x 360 view from (100, 50): world pixels are 2 window pixels.
  gfx::SetWorldView(100, 50, 640, 360);
  gfx::UseWorldView();
  gfx::TraceEnable(true);
  gfx::TraceClear();
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  gfx::DrawSpriteExt(rect, 0, 110, 60, 1, 1, 0, gfx::MakeColor(0, 255, 0), 1);
  // A GUI half the window's size: GUI pixels are 2 window pixels too, with no offset.
  gfx::SetGuiSize(640, 360);
  gfx::UseGuiLayer();
  gfx::DrawSpriteExt(rect, 0, 300, 100, 1, 1, 0, gfx::MakeColor(0, 0, 255), 1);
  gfx::UseWorldView();
  gfx::SetColor(gfx::MakeColor(255, 0, 0));
  gfx::DrawRect(400, 250, 410, 260, false);  // window 600..620, 400..420
  Finish();
  ASSERT_EQ(gfx::Trace().size(), 3u);
  EXPECT_EQ(gfx::Trace()[0].x, 110);
  EXPECT_FALSE(gfx::Trace()[0].gui);
  EXPECT_TRUE(gfx::Trace()[1].gui);
  gfx::TraceEnable(false);
  // World (110, 60) is window (20, 20); the square covers 64 window pixels.
  EXPECT_TRUE(Near(At(26, 26), {0, 255, 0}));
  EXPECT_TRUE(Near(At(78, 78), {0, 255, 0}));
  EXPECT_TRUE(IsClear(17, 50));
  EXPECT_TRUE(IsClear(87, 50));
  EXPECT_TRUE(Near(At(630, 230), {0, 0, 255}));
  EXPECT_TRUE(IsClear(596, 230));
  EXPECT_TRUE(Near(At(610, 410), {255, 0, 0}));
  EXPECT_TRUE(IsClear(624, 410));
}

TEST_F(GfxHeadless, TiledCoversTheViewAndAddBlendBrightens) {
  gfx::SetWorldView(37, 11, 1280, 720);
  gfx::UseWorldView();
  gfx::DrawSpriteTiled(gfx::SpriteFind("sprite_bg_desert"), 0, 0, 0, 0.5, 0.5);
  gfx::SetBlend(gfx::Blend::Add);
  gfx::SetColor(gfx::MakeColor(60, 60, 60));
  gfx::DrawRect(37, 11, 37 + 100, 11 + 100, false);
  gfx::SetBlend(gfx::Blend::Normal);
  Finish();
  for (int x : {0, 639, 1279})
    for (int y : {0, 359, 719}) EXPECT_FALSE(IsClear(x, y)) << x << "," << y;
  // The added grey lifts the floor where it lies.
  const Rgb lifted = At(50, 50), plain = At(50 + 128, 50 + 128);
  EXPECT_GT(lifted.r + lifted.g + lifted.b, 3 * 40);
  EXPECT_FALSE(Near(lifted, plain, 20));
}

TEST_F(GfxHeadless, PlaceholderAndShapesDraw) {
  gfx::DrawSprite(gfx::SpriteFind("sprite_nobody_drew_this_either"), 0, 200, 200);
  gfx::SetColor(gfx::MakeColor(0, 200, 0));
  gfx::DrawRoundRect(400, 100, 500, 160, 12, false);
  gfx::DrawEllipse(600, 100, 700, 140, true);
  gfx::DrawLine(800, 100, 900, 100, 6);
  gfx::DrawTriangle(1000, 100, 1100, 100, 1000, 200, false);
  gfx::DrawTriangleStrip({{100, 500, gfx::MakeColor(255, 0, 0), 1, 0, 0},
                          {200, 500, gfx::MakeColor(255, 0, 0), 1, 1, 0},
                          {100, 600, gfx::MakeColor(255, 0, 0), 1, 0, 1},
                          {200, 600, gfx::MakeColor(255, 0, 0), 1, 1, 1}});
  Finish();
  EXPECT_TRUE(Near(At(180, 205), {255, 0, 255}));  // magenta box, off the cross
  EXPECT_TRUE(IsClear(240, 200));                  // 64 px wide about its centre
  EXPECT_TRUE(Near(At(450, 130), {0, 200, 0}));
  EXPECT_TRUE(IsClear(401, 101));                         // the rounded corner
  EXPECT_TRUE(AnyNear(597, 119, 603, 121, {0, 200, 0}));  // outline edge
  EXPECT_TRUE(IsClear(650, 120));                         // hollow middle
  EXPECT_TRUE(Near(At(850, 102), {0, 200, 0}));
  EXPECT_TRUE(IsClear(850, 106));
  EXPECT_TRUE(Near(At(1020, 120), {0, 200, 0}));
  EXPECT_TRUE(IsClear(1080, 180));
  EXPECT_TRUE(Near(At(150, 550), {255, 0, 0}));
}

TEST_F(GfxHeadless, TextAlignmentPlacesTheText) {
  struct Case {
    gfx::HAlign h;
    gfx::VAlign v;
    int litLeft, litRight, litTop, litBottom;  // where ink may be, around the anchor
  };
  const Case cases[] = {
      {gfx::HAlign::Left, gfx::VAlign::Top, 0, 200, 0, 70},
      {gfx::HAlign::Right, gfx::VAlign::Bottom, -200, 0, -70, 0},
      {gfx::HAlign::Center, gfx::VAlign::Middle, -100, 100, -35, 35},
  };
  gfx::UseGuiLayer();
  for (int i = 0; i < 3; ++i) {
    gfx::SetHAlign(cases[i].h);
    gfx::SetVAlign(cases[i].v);
    gfx::DrawText(300 + 350 * i, 360, "Hello");
  }
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  Finish();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int ax = 300 + 350 * i, ay = 360;
    int inside = 0, outside = 0;
    for (int y = ay - 100; y < ay + 100; ++y)
      for (int x = ax - 170; x < ax + 170; ++x) {
        if (IsClear(x, y)) continue;
        const bool in = x >= ax + cases[i].litLeft && x <= ax + cases[i].litRight &&
                        y >= ay + cases[i].litTop && y <= ay + cases[i].litBottom;
        (in ? inside : outside)++;
      }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(GfxHeadless, ArtAcrossTheFramesEdgesIsCutThere) {
  // Copied straight into the frame, art partly outside it keeps the part inside, in place,
  // and writes nothing beyond the frame (the sanitizers watch).
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  struct Case {
    const char* what;
    double x, y, angle;
    int litX, litY;  // a pixel inside the frame the square covers
  };
  const Case cases[] = {
      {"left", -16, 300, 0, 8, 310},          {"right", 1264, 300, 0, 1271, 310},
      {"top", 600, -20, 0, 610, 5},           {"bottom", 600, 700, 0, 610, 715},
      {"top-left", -20, -20, 0, 5, 5},        {"bottom-right", 1270, 710, 0, 1275, 715},
      {"turned on the left", -10, 400, 30, 6, 405},
  };
  for (const Case& c : cases)
    gfx::DrawSpriteExt(rect, 0, c.x, c.y, 1, 1, c.angle, gfx::kWhite, 1);
  Finish();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Near(At(c.litX, c.litY), {255, 255, 255}));
  }
  // Just past each square's far side the frame is untouched.
  EXPECT_TRUE(IsClear(18, 310));
  EXPECT_TRUE(IsClear(1262, 310));
  EXPECT_TRUE(IsClear(610, 14));
  EXPECT_TRUE(IsClear(610, 698));
  EXPECT_TRUE(IsClear(14, 14));
}

TEST_F(GfxHeadless, TurnedArtLandsWhereTheTurnSays) {
  // A square turned about its top-left corner, counterclockwise on screen; quarter turns come
  // from art turned once, other angles are turned per draw through one reused texture, so
  // several in a frame must each keep their own picture.
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  struct Case {
    double angle;
    int litX, litY, clearX, clearY;  // relative to the pivot
    gfx::Color tint;
  };
  const Case cases[] = {
      {90, 16, -16, 16, 16, gfx::MakeColor(255, 0, 0)},
      {-90, -16, 16, 16, 16, gfx::MakeColor(0, 255, 0)},
      {270, -16, 16, 16, -16, gfx::MakeColor(0, 0, 255)},
      {30, 22, 6, 5, 28, gfx::MakeColor(255, 0, 0)},
      {-45, 0, 20, 20, 0, gfx::MakeColor(0, 255, 0)},
      {200, -20, -10, 16, 16, gfx::MakeColor(0, 0, 255)},
  };
  int i = 0;
  for (const Case& c : cases) {
    gfx::DrawSpriteExt(rect, 0, 100 + 180 * i, 300, 1, 1, c.angle, c.tint, 1);
    ++i;
  }
  // Mirrored and turned: the mirror first, then the turn.
  gfx::DrawSpriteExt(rect, 0, 200, 550, -1, 1, 90, gfx::MakeColor(255, 0, 0), 1);
  Finish();
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const int x = 100 + 180 * i++;
    const SDL_Color k{static_cast<Uint8>(c.tint & 255), static_cast<Uint8>((c.tint >> 8) & 255),
                      static_cast<Uint8>((c.tint >> 16) & 255), 255};
    EXPECT_TRUE(Near(At(x + c.litX, 300 + c.litY), {k.r, k.g, k.b}));
    EXPECT_TRUE(IsClear(x + c.clearX, 300 + c.clearY));
  }
  // Mirrored, the square spans left of the pivot; turned a quarter it then spans below it.
  EXPECT_TRUE(Near(At(216, 566), {255, 0, 0}));
  EXPECT_TRUE(IsClear(184, 566));
  EXPECT_TRUE(IsClear(216, 534));
  EXPECT_TRUE(IsClear(184, 534));
}

TEST_F(GfxHeadless, ATurnDrawnAgainWithAnotherTintOrFrameShowsTheNewOne) {
  // Turns are kept from frame to frame for the draws that repeat exactly; a draw that differs
  // in any way gets its own.
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      gfx::EndFrame();
      gfx::BeginFrame(fdtest::kClear);
      gfx::UseWorldView();
    }
    gfx::DrawSpriteExt(rect, 0, 300, 300, 1, 1, 30,
                       pass == 0 ? gfx::MakeColor(255, 0, 0) : gfx::MakeColor(0, 255, 0), 1);
    gfx::DrawSpriteExt(box, pass, 600, 300, 1, 1, 30, gfx::kWhite, 1);
  }
  Finish();
  EXPECT_TRUE(Near(At(300 + 22, 300 + 6), {0, 255, 0})) << "the new tint";
  EXPECT_TRUE(Near(At(600, 300), {0xF2, 0xB1, 0x34})) << "the new frame";
}

TEST_F(GfxHeadless, ScaledAndMirroredTextKeepsItsSizeAndPlace) {
  // Text is rasterised at the size it is drawn: its ink still spans what the measures say, and
  // a mirrored line is the plain one reflected about its anchor.
  struct Case {
    double x, y, xs, ys;
  };
  const Case cases[] = {{40, 40, 0.3, 0.3}, {40, 120, 0.45, 0.45}, {40, 220, 1, 1},
                        {40, 330, 1.7, 1.7}, {1240, 40, -0.45, 0.45}, {700, 560, 0.45, -0.45}};
  const double width = gfx::TextWidth("Hello"), height = gfx::TextHeight("Hello");
  gfx::UseGuiLayer();
  gfx::SetColor(gfx::kWhite);
  gfx::SetTextOutline(3, gfx::MakeColor(200, 0, 0));
  for (const Case& c : cases) gfx::DrawTextExt(c.x, c.y, "Hello", -1, -1, c.xs, c.ys);
  gfx::SetTextOutline(0, gfx::kBlack);
  Finish();
  auto inkBox = [&](int x0, int y0, int x1, int y1, int box[4]) {
    box[0] = x1, box[1] = y1, box[2] = x0, box[3] = y0;
    for (int y = std::max(0, y0); y < std::min(720, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(1280, x1); ++x)
        if (!IsClear(x, y)) {
          box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
          box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
  };
  int plain[4];
  inkBox(30, 110, 400, 200, plain);  // the 0.45 line
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xs);
    const double w = width * std::abs(c.xs), h = height * std::abs(c.ys);
    const int x0 = static_cast<int>(c.xs < 0 ? c.x - w : c.x), y0 = static_cast<int>(c.ys < 0 ? c.y - h : c.y);
    int box[4];
    inkBox(x0 - 30, y0 - 30, static_cast<int>(x0 + w + 30), static_cast<int>(y0 + h + 30), box);
    // The ink (outline included) stays within the measured box and fills most of its width.
    EXPECT_GE(box[0], x0 - 6);
    EXPECT_LE(box[2], x0 + w + 6);
    EXPECT_GE(box[1], y0 - 6);
    EXPECT_LE(box[3], y0 + h + 6);
    EXPECT_GT(box[2] - box[0], 0.8 * w);
    if (c.xs == -0.45) {
      // Reflected about the anchor: the plain line's left edge is this one's right edge.
      EXPECT_NEAR(c.x - box[2], plain[0] - 40, 2);
      EXPECT_NEAR(c.x - box[0], plain[2] - 40, 2);
      EXPECT_NEAR(box[1] - c.y, plain[1] - 120, 1);
      // And pixel by pixel (within a pixel's rounding), not just its box.
      int ink = 0, unmatched = 0;
      for (int y = plain[1]; y <= plain[3]; ++y)
        for (int x = plain[0]; x <= plain[2]; ++x) {
          if (IsClear(x, y)) continue;
          ++ink;
          const int mx = static_cast<int>(c.x) - (x - 40), my = y - 120 + 40;
          if (IsClear(mx, my) && IsClear(mx - 1, my) && IsClear(mx + 1, my)) ++unmatched;
        }
      EXPECT_LT(unmatched, ink / 20);
    }
    if (c.ys == -0.45) {
      EXPECT_NEAR(c.y - box[3], plain[1] - 120, 2);
      EXPECT_NEAR(box[0] - c.x, plain[0] - 40, 1);
    }
  }
}

TEST_F(GfxHeadless, SurfaceBecomesASprite) {
  const int s = gfx::SurfaceCreate(64, 32);
  ASSERT_GE(s, 0);
  EXPECT_TRUE(gfx::SurfaceExists(s));
  gfx::SurfaceClear(s, gfx::MakeColor(255, 0, 0), 1);
  ASSERT_TRUE(gfx::SurfaceSetTarget(s));
  gfx::SetColor(gfx::MakeColor(0, 255, 0));
  gfx::DrawRect(0, 0, 16, 32, false);  // surface pixels, whatever the view
  gfx::SurfaceResetTarget();
  const gfx::SpriteId made = gfx::SpriteFromSurface(s, 0, 0, 64, 32, 10, 5, "sprite_made_here");
  ASSERT_NE(made, gfx::kNoSprite);
  const gfx::SpriteInfo* info = gfx::SpriteGet(made);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->width, 64);
  EXPECT_EQ(info->height, 32);
  EXPECT_EQ(info->xorigin, 10);
  EXPECT_EQ(info->yorigin, 5);
  EXPECT_TRUE(gfx::SpriteExists("sprite_made_here"));
  EXPECT_EQ(gfx::SpriteFind("sprite_made_here"), made);

  gfx::DrawSprite(made, 0, 300, 300);   // covers 290..354, 295..327
  gfx::DrawSurface(s, 500, 300, 2, 2);  // covers 500..628, 300..364
  gfx::SurfaceFree(s);
  EXPECT_FALSE(gfx::SurfaceExists(s));
  gfx::DrawSurface(s, 0, 0);  // freed: ignored
  Finish();
  EXPECT_TRUE(Near(At(295, 310), {0, 255, 0}));
  EXPECT_TRUE(Near(At(340, 310), {255, 0, 0}));
  EXPECT_TRUE(IsClear(286, 310));
  EXPECT_TRUE(Near(At(510, 350), {0, 255, 0}));
  EXPECT_TRUE(Near(At(600, 350), {255, 0, 0}));
  EXPECT_TRUE(IsClear(632, 350));
}

TEST_F(GfxHeadless, BadSurfacesFailSafely) {
  const int s = gfx::SurfaceCreate(16, 16);
  ASSERT_GE(s, 0);
  struct Case {
    int surface, x, y, w, h;
  };
  const Case cases[] = {
      {999, 0, 0, 4, 4}, {-1, 0, 0, 4, 4}, {s, 10, 10, 10, 10}, {s, 0, 0, 0, 4}, {s, -1, 0, 4, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(gfx::SpriteFromSurface(c.surface, c.x, c.y, c.w, c.h, 0, 0), gfx::kNoSprite);
  EXPECT_EQ(gfx::SurfaceCreate(0, 10), -1);
  EXPECT_EQ(gfx::SurfaceCreate(100000, 10), -1);
  EXPECT_FALSE(gfx::SurfaceSetTarget(999));
  gfx::SurfaceFree(999);
  gfx::SurfaceClear(999, gfx::kWhite, 1);
  // A target left set at the frame's end is taken back, so the frame still shows.
  ASSERT_TRUE(gfx::SurfaceSetTarget(s));
  gfx::SurfaceFree(s);
  gfx::SetColor(gfx::kWhite);
  gfx::DrawRect(0, 0, 10, 10, false);
  Finish();
  EXPECT_TRUE(Near(At(5, 5), {255, 255, 255}));
}


TEST_F(GfxHeadless, SwitchedOffNothingReachesTheFrameButSurfacesStillFill) {
  gfx::SetColor(gfx::MakeColor(255, 0, 0));
  gfx::DrawRect(0, 0, 100, 100, false);
  const int s = gfx::SurfaceCreate(16, 16);
  ASSERT_GE(s, 0);
  gfx::SetRasterEnabled(false);
  gfx::TraceEnable(true);
  gfx::TraceClear();
  gfx::BeginFrame(gfx::kWhite);  // not even cleared
  gfx::DrawSprite(gfx::SpriteFind("sprite_test_pig"), 0, 50, 50);
  gfx::DrawRect(200, 0, 300, 100, false);
  gfx::UseGuiLayer();
  gfx::DrawText(400, 40, "hidden");
  // A surface keeps its pixels from frame to frame, so drawing into one still counts.
  ASSERT_TRUE(gfx::SurfaceSetTarget(s));
  gfx::SetColor(gfx::MakeColor(0, 0, 255));
  gfx::DrawRect(0, 0, 16, 16, false);
  gfx::SurfaceResetTarget();
  gfx::DrawSurface(s, 600, 0);
  EXPECT_EQ(gfx::Trace().size(), 5u);  // traced all the same
  gfx::TraceEnable(false);
  gfx::SetRasterEnabled(true);
  gfx::UseWorldView();
  gfx::DrawSurface(s, 700, 0);
  Finish();
  EXPECT_TRUE(Near(At(50, 50), {255, 0, 0}));
  EXPECT_TRUE(IsClear(250, 50));
  EXPECT_TRUE(IsClear(605, 5));
  EXPECT_TRUE(Near(At(705, 5), {0, 0, 255}));
}

TEST_F(GfxHeadless, AbsurdOrFarCoordinatesAreRefusedSafely) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  const gfx::SpriteId pig = gfx::SpriteFind("sprite_test_pig");
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  struct Case {
    double x, y, s;
  };
  // Each one is absurd in the position or the scale, so every call below must refuse it.
  const Case cases[] = {{nan, 10, 1},   {10, inf, 1},   {1e300, 10, 1}, {10, 10, 1e12},
                        {-3e9, -3e9, 2}, {10, 10, nan}, {5e7, 10, -1},  {10, 10, -inf}};
  for (const Case& c : cases) {
    gfx::DrawSpriteExt(pig, 0, c.x, c.y, c.s, c.s, 30, gfx::kWhite, 1);
    gfx::DrawSpriteExt(rect, 0, c.x, c.y, c.s, 1, 0, gfx::kWhite, 1);
    gfx::DrawSpriteStretched(rect, 0, c.x, c.y, c.s * 32, 32);
    gfx::DrawSpritePart(rect, 0, 0, 0, 16, 16, c.x, c.y, c.s, 1);
    if (!std::isfinite(c.x + c.y + c.s) || std::abs(c.s) > 1e6)
      gfx::DrawSpriteTiled(rect, 0, c.x, c.y, c.s, 1);  // a sane one fills the view
    gfx::DrawRect(c.x, c.y, c.x + c.s * 50, c.y + c.s * 50, false);
    gfx::DrawCircle(c.x, c.y, c.s * 5000, false);
    gfx::UseGuiLayer();
    gfx::DrawTextExt(c.x, c.y, "far", -1, -1, c.s, c.s, 0);
    gfx::UseWorldView();
  }
  // Turned and huge, though within the coordinate bounds: SDL would build a surface that size.
  gfx::DrawSpriteExt(pig, 0, 640, 360, 3e4, 3e4, 30, gfx::kWhite, 1);
  gfx::DrawSpriteExt(rect, 0, 640, 360, 1e5, 1, 45, gfx::kWhite, 1);
  // A turn that is no number at all.
  gfx::DrawSpriteExt(pig, 0, 300, 300, 1, 1, nan, gfx::kWhite, 1);
  gfx::DrawTextExt(300, 300, "turned", -1, -1, 1, 1, inf);
  // Wholly outside the frame: culled.
  gfx::DrawSpriteExt(rect, 0, -100, 300, 1, 1, 0, gfx::kWhite, 1);
  gfx::DrawSpriteExt(rect, 0, 1400, 300, -2, 2, 45, gfx::kWhite, 1);
  gfx::DrawSpriteExt(pig, 0, 640, -200, 1, 1, 0, gfx::kWhite, 1);
  Finish();
  for (int x : {0, 5, 300, 640, 1275, 1279})
    for (int y : {0, 10, 300, 360, 719}) EXPECT_TRUE(IsClear(x, y)) << x << "," << y;
}

TEST_F(GfxHeadless, BakedSpritesCarryTheirTintAndFadeAndAreReused) {
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  const gfx::SpriteId red = gfx::SpriteBaked(rect, gfx::MakeColor(255, 0, 0), 1);
  const gfx::SpriteId faded = gfx::SpriteBaked(rect, gfx::MakeColor(0, 255, 0), 0.5);
  EXPECT_NE(red, rect);
  EXPECT_NE(red, faded);
  EXPECT_EQ(gfx::SpriteBaked(rect, gfx::MakeColor(255, 0, 0), 1), red);
  EXPECT_EQ(gfx::SpriteBaked(rect, gfx::kWhite, 1), rect);
  ASSERT_NE(gfx::SpriteGet(red), nullptr);
  EXPECT_EQ(gfx::SpriteGet(red)->width, gfx::SpriteGet(rect)->width);
  gfx::DrawSprite(red, 0, 100, 100);
  gfx::DrawSpriteExt(faded, 0, 300, 100, -2, 2, 0, gfx::kWhite, 1);
  // Baked and modulated look the same.
  gfx::DrawSpriteExt(rect, 0, 500, 100, 1, 1, 0, gfx::MakeColor(0, 255, 0), 0.5);
  Finish();
  EXPECT_TRUE(Near(At(116, 116), {255, 0, 0}));
  const Rgb bakedFade = At(268, 132), modFade = At(516, 116);
  EXPECT_TRUE(Near(bakedFade, {5, 137, 15}, 8)) << bakedFade.r << "," << bakedFade.g;
  EXPECT_TRUE(Near(bakedFade, modFade, 3));
}

TEST_F(GfxHeadless, ScaledAndMirroredArtKeepsItsPlaceAcrossSizes) {
  // The same square at many scales, mirrored or not: its far corner lands where the scale says
  // (within the rounding of the size steps).
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  const double scales[] = {0.5, 0.77, 1, 1.013, 1.5, 2.31, 3};
  int i = 0;
  for (double sc : scales) {
    const double x = 60 + 170 * i++;
    gfx::DrawSpriteExt(rect, 0, x, 100, sc, sc, 0, gfx::MakeColor(255, 0, 0), 1);
    gfx::DrawSpriteExt(rect, 0, x + 32 * sc, 300, -sc, sc, 0, gfx::MakeColor(255, 0, 0), 1);
  }
  Finish();
  i = 0;
  for (double sc : scales) {
    SCOPED_TRACE(sc);
    const int x = 60 + 170 * i++;
    const int far = static_cast<int>(32 * sc);
    for (int y : {100, 300}) {
      // Edge middles: the corners are rounded.
      EXPECT_TRUE(Near(At(x + 1, y + far / 2), {255, 0, 0}));
      EXPECT_TRUE(Near(At(x + far - 2, y + far / 2), {255, 0, 0}));
      EXPECT_TRUE(Near(At(x + far / 2, y + far - 2), {255, 0, 0}));
      EXPECT_TRUE(IsClear(x + far + 2, y + far / 2));
      EXPECT_TRUE(IsClear(x - 2, y + far / 2));
    }
  }
}

TEST_F(GfxHeadless, SquashedArtSpansWhatEachScaleSays) {
  // Scaled unevenly (a squash or stretch), mirrored or not: each side spans its own scale.
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  const std::pair<double, double> scales[] = {{1.3, 0.8}, {0.7, 1.4}, {2.2, 1.1}, {1.05, 0.9}};
  int i = 0;
  for (const auto& [sx, sy] : scales) {
    const double x = 80 + 250 * i++;
    gfx::DrawSpriteExt(rect, 0, x, 100, sx, sy, 0, gfx::MakeColor(255, 0, 0), 1);
    gfx::DrawSpriteExt(rect, 0, x + 32 * sx, 400, -sx, sy, 0, gfx::MakeColor(255, 0, 0), 1);
  }
  Finish();
  i = 0;
  for (const auto& [sx, sy] : scales) {
    SCOPED_TRACE(std::to_string(sx) + " x " + std::to_string(sy));
    const int x = 80 + 250 * i++;
    const int w = static_cast<int>(32 * sx), h = static_cast<int>(32 * sy);
    for (int y : {100, 400}) {
      EXPECT_TRUE(Near(At(x + 1, y + h / 2), {255, 0, 0}));
      EXPECT_TRUE(Near(At(x + w - 2, y + h / 2), {255, 0, 0}));
      EXPECT_TRUE(Near(At(x + w / 2, y + 1), {255, 0, 0}));
      EXPECT_TRUE(Near(At(x + w / 2, y + h - 2), {255, 0, 0}));
      EXPECT_TRUE(IsClear(x + w + 2, y + h / 2));
      EXPECT_TRUE(IsClear(x + w / 2, y + h + 2));
      EXPECT_TRUE(IsClear(x - 2, y + h / 2));
      EXPECT_TRUE(IsClear(x + w / 2, y - 2));
    }
  }
}

TEST_F(GfxHeadless, SmallArtTurnedEveryWayLooksAsIfEachTurnWereMadeAlone) {
  // Small art drawn by quarter turns gets all the turns of a new size at once; each must show
  // just what the draw makes on its own in a fresh cache (mirrored, tinted, every turn).
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");
  struct Case {
    double angle, xs;
    gfx::Color tint;
  };
  const Case cases[] = {{0, -0.4, gfx::kWhite},
                        {90, -0.4, gfx::MakeColor(255, 128, 0)},
                        {180, -0.4, gfx::kWhite},
                        {270, -0.4, gfx::kWhite},
                        {33, -0.4, gfx::kWhite}};
  const auto draw = [&](int k) {
    gfx::DrawSpriteExt(box, 1, 100 + 120 * k, 200, cases[k].xs, 0.4, cases[k].angle,
                       cases[k].tint, 1);
  };
  // Turned a quarter at another size first, then the odd angle: the other turns come with it.
  gfx::DrawSpriteExt(box, 1, 600, 500, 0.7, 0.7, 90, gfx::kWhite, 1);
  draw(4);
  for (int k = 0; k < 4; ++k) draw(k);
  Finish();
  const auto region = [&](int k) { return Box(70 + 120 * k, 170, 130 + 120 * k, 230); };
  std::vector<std::vector<Rgb>> together;
  for (int k = 0; k < 5; ++k) together.push_back(region(k));
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(cases[k].angle);
    SDL_FreeSurface(shot_);
    shot_ = nullptr;
    gfx::Shutdown();
    gfx::InitOptions o;
    o.headless = true;
    o.assetsDir = FD_SOURCE_DIR "/assets";
    ASSERT_TRUE(gfx::Init(o));
    gfx::BeginFrame(fdtest::kClear);
    gfx::UseWorldView();
    draw(k);
    Finish();
    EXPECT_EQ(Differing(region(k), together[static_cast<std::size_t>(k)]), 0);
  }
}

}  // namespace

namespace {

TEST_F(GfxHeadless, ANumberLooksTheSameInATextureHandedOnFromAnother) {
  // A counter's new value takes over the texture of an old one not drawn for a while: it shows
  // the same pixels as when its texture was made for it.
  gfx::UseGuiLayer();
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetTextOutline(4, gfx::MakeColor(0x4D, 0x30, 0x1B));
  gfx::SetColor(gfx::MakeColor(255, 212, 42));
  auto frame = [this](std::string_view text) {
    gfx::BeginFrame(fdtest::kClear);
    gfx::UseGuiLayer();
    gfx::DrawText(100, 100, text);
    Finish();
    std::vector<int> px;
    for (int y = 80; y < 180; ++y)
      for (int x = 80; x < 260; ++x) {
        const Rgb c = At(x, y);
        px.push_back(c.r << 16 | c.g << 8 | c.b);
      }
    SDL_FreeSurface(shot_);
    shot_ = nullptr;
    return px;
  };
  auto others = [] {  // a while of other text
    for (int i = 0; i < 600; ++i) gfx::DrawText(100, 400, "a while");
  };
  gfx::DrawText(100, 100, "4821");
  gfx::EndFrame();
  others();
  const std::vector<int> handedOn = frame("4822");
  others();
  gfx::DrawText(100, 300, "9999");  // takes that texture over in turn
  const std::vector<int> own = frame("4822");
  EXPECT_EQ(handedOn, own);
  EXPECT_NE(std::count(own.begin(), own.end(), 10 << 16 | 20 << 8 | 30),
            static_cast<long>(own.size()))
      << "the number is drawn";
  gfx::SetTextOutline(0, gfx::kBlack);
  gfx::SetColor(gfx::kWhite);
}

TEST_F(GfxHeadless, ManySmallTurnsInALargeFrameWaitTogether) {
  // A 3840 x 2160 target keeps fewest small turns. A frame's particles, each turned its own
  // way, must not make the copies waiting before them be drawn early (every early drawing is
  // another pass over the frame's rows), and each must still land as drawn alone.
  SDL_FreeSurface(shot_);
  shot_ = nullptr;
  ASSERT_TRUE(RestartAt(3840, 2160, 3840, 2160));
  const gfx::SpriteId ball = gfx::SpriteFind("sprite_test_ball");
  ASSERT_NE(ball, gfx::kNoSprite);
  constexpr int kTurns = 20;
  const auto draw = [&](int k) {
    gfx::DrawSpriteExt(ball, 0, 150 + 180 * k, 300, 1.5, 1.5, 7 + 13 * k, gfx::kWhite, 0.9);
  };
  gfx::BeginFrame(fdtest::kClear);
  gfx::UseWorldView();
  const unsigned long before = gfx::detail::R().flushes;
  for (int k = 0; k < kTurns; ++k) draw(k);
  EXPECT_EQ(gfx::detail::R().flushes, before);
  Finish();
  const auto box = [&](int k) { return Box(90 + 180 * k, 240, 210 + 180 * k, 360); };
  std::vector<std::vector<Rgb>> together;
  for (int k = 0; k < kTurns; ++k) together.push_back(box(k));
  // Each alone, in a frame of its own.
  for (int k = 0; k < kTurns; ++k) {
    SCOPED_TRACE(k);
    SDL_FreeSurface(shot_);
    shot_ = nullptr;
    gfx::BeginFrame(fdtest::kClear);
    gfx::UseWorldView();
    draw(k);
    Finish();
    EXPECT_EQ(Differing(box(k), together[static_cast<std::size_t>(k)]), 0);
  }
}

}  // namespace
