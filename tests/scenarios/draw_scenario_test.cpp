// A headless run rasterises only the frames its screenshots save: the dump and the pictures
// must come out byte for byte as in a run that draws every frame. The floor shows no seams at
// the usual window sizes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadAll;

TEST_F(HeadlessRunner, DrawingOnlyScreenshotFramesChangesNoDumpOrPicture) {
  // Start, buy every zone (a busy map: workers, stacks, particles), walk about, then down to
  // the map's bottom edge and stand: the edge fill holds its size there, which settles its art.
  std::ofstream(dir_ / "input.txt") << "10 key down Right\n20 key up Right\n"
                                       "200 key down Left Ctrl\n202 key down U\n"
                                       "206 key up U\n208 key up Left Ctrl\n"
                                       "230 key down Right\n300 key up Right\n"
                                       "300 key down Down\n480 key up Down\n";
  const std::string common = "--headless --dev --frames 600 --input " + P("input.txt");
  auto run = [&](const std::string& tag) {
    return Run(common + " --screenshot 1:" + P((tag + "_first.png").c_str()) + " --screenshot 150:" +
               P((tag + "_early.png").c_str()) + " --screenshot 399:" +
               P((tag + "_late.png").c_str()) + " --screenshot 590:" +
               P((tag + "_edge.png").c_str()) + " --dump-state " + P((tag + ".json").c_str()));
  };
  ASSERT_EQ(run("some"), 0) << err_;
  setenv("FENNODRIP_DRAW_EVERY_FRAME", "1", 1);
  const int rc = run("all");
  unsetenv("FENNODRIP_DRAW_EVERY_FRAME");
  ASSERT_EQ(rc, 0) << err_;

  EXPECT_EQ(ReadAll(dir_ / "some.json"), ReadAll(dir_ / "all.json"));
  for (const char* shot : {"_first.png", "_early.png", "_late.png", "_edge.png"}) {
    SCOPED_TRACE(shot);
    const std::string some = ReadAll(dir_ / (std::string("some") + shot));
    EXPECT_GT(some.size(), 1000u);
    EXPECT_TRUE(some == ReadAll(dir_ / (std::string("all") + shot)));
  }
}

// Rows and columns of the picture more than 40 % near-black: the clear colour showing through
// between floor tiles.
std::vector<std::string> Seams(const std::string& png) {
  std::vector<std::string> out;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return {"unreadable " + png};
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!shot) return {"unconvertible " + png};
  std::vector<int> rows(static_cast<std::size_t>(shot->h)), cols(static_cast<std::size_t>(shot->w));
  for (int y = 0; y < shot->h; ++y) {
    const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
    for (int x = 0; x < shot->w; ++x, p += 4)
      if (std::max({p[0], p[1], p[2]}) < 24) {
        ++rows[static_cast<std::size_t>(y)];
        ++cols[static_cast<std::size_t>(x)];
      }
  }
  for (int y = 0; y < shot->h; ++y)
    if (rows[static_cast<std::size_t>(y)] * 10 > shot->w * 4) out.push_back("row " + std::to_string(y));
  for (int x = 0; x < shot->w; ++x)
    if (cols[static_cast<std::size_t>(x)] * 10 > shot->h * 4) out.push_back("column " + std::to_string(x));
  SDL_FreeSurface(shot);
  return out;
}

TEST_F(HeadlessRunner, TheFloorShowsNoSeamsAtTheUsualWindowSizes) {
  // A walk down and to the right: the view comes to rest at fractional places.
  std::ofstream(dir_ / "walk.txt") << "30 key down Down\n75 key up Down\n"
                                      "100 key down Right\n160 key up Right\n";
  for (const char* size : {"1280x720", "1024x768", "720x1280", "1920x1080"}) {
    SCOPED_TRACE(size);
    const std::string early = std::string("floor_190_") + size + ".png";
    const std::string late = std::string("floor_390_") + size + ".png";
    ASSERT_EQ(Run(std::string("--headless --frames 400 --size ") + size + " --input " +
                  P("walk.txt") + " --screenshot 190:" + P(early.c_str()) + " --screenshot 390:" +
                  P(late.c_str())),
              0)
        << err_;
    for (const std::string& shot : {early, late}) {
      const std::vector<std::string> seams = Seams((dir_ / shot).string());
      EXPECT_TRUE(seams.empty()) << shot << ": " << seams.size() << " lines, the first "
                                 << seams.front();
    }
  }
}

}  // namespace
