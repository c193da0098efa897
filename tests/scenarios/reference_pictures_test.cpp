// The late map at three window sizes, and the wardrobe, the pause menu and the upgrade dialog
// over it, drawn by the real executable and held against the pictures kept in
// tests/scenarios/pictures/: every pixel within 1 of the kept one in each channel. Faster
// drawing must not change what is drawn.
//
// A change that is meant to alter a picture replaces it: FD_WRITE_PICTURES=1 writes the fresh
// pictures over the kept ones instead of comparing. A failed comparison leaves the fresh picture
// in the temporary folder and names it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
namespace fs = std::filesystem;

const fs::path kPictures = fs::path(FD_SOURCE_DIR) / "tests" / "scenarios" / "pictures";

// Buy every zone, fill the cash zone, walk right a second; at frame 700 Escape pauses.
constexpr const char* kLateMap =
    "300 key down Left Ctrl\n302 key down U\n306 key up U\n308 key up Left Ctrl\n"
    "330 key down Space\n331 key up Space\n"
    "360 key down Right\n420 key up Right\n";
constexpr int kLateFrame = 690;
constexpr const char* kPause = "700 key down Escape\n701 key up Escape\n";
constexpr int kPauseFrame = 750;
// The pause menu's Outfits button, and the wardrobe once its sheet has slid in and settled.
constexpr const char* kOutfits =
    "760 mouse move 830 634\n760 mouse down left 830 634\n761 mouse up left 830 634\n";
constexpr int kWardrobeFrame = 890;
// The developer key for the restaurant's upgrade dialog, and the dialog once it has risen.
constexpr const char* kUpgrades =
    "700 key down Left Ctrl\n702 key down E\n704 key up E\n706 key up Left Ctrl\n";
constexpr int kUpgradesFrame = 760;

struct Difference {
  long pixels = 0;  // pixels with a channel more than 1 away
  int firstX = -1, firstY = -1;
  std::string what;  // why the pictures could not be compared, or the first pixel's values
};

SDL_Surface* LoadRgba(const fs::path& p) {
  SDL_Surface* loaded = IMG_Load(p.string().c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

Difference Compare(const fs::path& kept, const fs::path& fresh) {
  Difference d;
  SDL_Surface* a = LoadRgba(kept);
  SDL_Surface* b = LoadRgba(fresh);
  if (!a || !b) {
    d.what = std::string("unreadable ") + (a ? fresh : kept).string();
  } else if (a->w != b->w || a->h != b->h) {
    d.what = "sizes differ: " + std::to_string(a->w) + "x" + std::to_string(a->h) + " kept, " +
             std::to_string(b->w) + "x" + std::to_string(b->h) + " drawn";
  } else {
    for (int y = 0; y < a->h; ++y) {
      const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
      const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
      for (int x = 0; x < a->w; ++x, pa += 4, pb += 4) {
        bool off = false;
        for (int c = 0; c < 4; ++c) off = off || std::abs(pa[c] - pb[c]) > 1;
        if (!off) continue;
        if (d.pixels++ == 0) {
          d.firstX = x;
          d.firstY = y;
          std::ostringstream s;
          s << "kept " << int{pa[0]} << "," << int{pa[1]} << "," << int{pa[2]} << "," << int{pa[3]}
            << " drawn " << int{pb[0]} << "," << int{pb[1]} << "," << int{pb[2]} << ","
            << int{pb[3]};
          d.what = s.str();
        }
      }
    }
  }
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
  if (d.what.empty()) d.what = "same";
  return d;
}

class ReferencePictures : public HeadlessRunner {
 protected:
  // Runs the script for frames at the size and holds each screenshot against its kept picture.
  void Check(const std::string& script, int frames, const char* size,
             std::initializer_list<std::pair<int, const char*>> shots) {
    std::ofstream(dir_ / "script.txt") << script;
    std::string args = std::string("--headless --dev --frames ") + std::to_string(frames) +
                       " --size " + size + " --input " + P("script.txt");
    for (const auto& [frame, name] : shots) args += " --screenshot " + std::to_string(frame) + ":" + P(name);
    ASSERT_EQ(Run(args), 0) << err_;
    const char* write = std::getenv("FD_WRITE_PICTURES");
    for (const auto& [frame, name] : shots) {
      SCOPED_TRACE(name);
      if (write && std::string(write) == "1") {
        fs::copy_file(dir_ / name, kPictures / name, fs::copy_options::overwrite_existing);
        continue;
      }
      const Difference d = Compare(kPictures / name, dir_ / name);
      if (d.pixels == 0 && d.what == "same") continue;
      const fs::path keep = fs::temp_directory_path() / (std::string("fd_drawn_") + name);
      std::error_code ec;
      fs::copy_file(dir_ / name, keep, fs::copy_options::overwrite_existing, ec);
      ADD_FAILURE() << name << ": " << d.pixels << " pixels differ, the first at " << d.firstX
                    << "," << d.firstY << " (" << d.what << "); the drawn picture is in "
                    << keep.string();
    }
  }
};

TEST_F(ReferencePictures, TheLateMapAndThePauseMenuAt1280x720) {
  Check(std::string(kLateMap) + kPause, kPauseFrame + 1, "1280x720",
        {{kLateFrame, "late_1280x720.png"}, {kPauseFrame, "pause_1280x720.png"}});
}

TEST_F(ReferencePictures, TheWardrobeAt1280x720) {
  Check(std::string(kLateMap) + kPause + kOutfits, kWardrobeFrame + 1, "1280x720",
        {{kWardrobeFrame, "wardrobe_1280x720.png"}});
}

TEST_F(ReferencePictures, TheUpgradeDialogAt1280x720) {
  Check(std::string(kLateMap) + kUpgrades, kUpgradesFrame + 1, "1280x720",
        {{kUpgradesFrame, "upgrades_1280x720.png"}});
}

TEST_F(ReferencePictures, TheLateMapAtLargerWindows) {
  for (const char* size : {"2560x1440", "3840x2160"}) {
    SCOPED_TRACE(size);
    const std::string name = std::string("late_") + size + ".png";
    Check(kLateMap, kLateFrame + 1, size, {{kLateFrame, name.c_str()}});
  }
}

}  // namespace
