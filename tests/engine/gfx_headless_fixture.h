#pragma once
// A headless frame to draw into and read back pixel by pixel through Screenshot's PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/render.h"
#include "engine/gfx/view.h"

namespace fdtest {

namespace gfx = engine::gfx;

inline constexpr gfx::Color kClear = gfx::MakeColor(10, 20, 30);

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class GfxHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    gfx::SetWindowSize(1280, 720);
    gfx::SetWorldView(0, 0, 1280, 720);
    gfx::SetGuiSize(1280, 720);
    gfx::InitOptions o;
    o.headless = true;
    o.assetsDir = FD_SOURCE_DIR "/assets";
    ASSERT_TRUE(gfx::Init(o));
    ASSERT_TRUE(gfx::IsReady());
    dir_ = std::filesystem::temp_directory_path() /
           ("fd_gfx_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    gfx::BeginFrame(kClear);
    gfx::UseWorldView();
    gfx::SetColor(gfx::kWhite);
    gfx::SetAlpha(1);
  }
  void TearDown() override {
    if (shot_) SDL_FreeSurface(shot_);
    gfx::Shutdown();
    gfx::SetWorldView(0, 0, 1280, 720);
    gfx::SetGuiSize(1280, 720);
    std::filesystem::remove_all(dir_);
  }
  // Ends the frame and loads it back from a PNG.
  void Finish() {
    gfx::EndFrame();
    const std::string path = (dir_ / "frame.png").string();
    ASSERT_TRUE(gfx::Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot_, nullptr);
  }
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The finished frame's pixels in [x0, x1) x [y0, y1), row after row.
  std::vector<Rgb> Box(int x0, int y0, int x1, int y1) const {
    std::vector<Rgb> out;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) out.push_back(At(x, y));
    return out;
  }
  static int Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    int n = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      n += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
    return n;
  }
  static bool Near(Rgb a, Rgb b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }
  bool AnyNear(int x0, int y0, int x1, int y1, Rgb c) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Near(At(x, y), c)) return true;
    return false;
  }

 public:
  // The headless frame's bytes as they stand, row after row, without going through a PNG.
  static std::vector<Uint8> FramePixels() {
    const SDL_Surface* f = gfx::detail::R().headlessSurface;
    std::vector<Uint8> out(static_cast<std::size_t>(f->h) * f->w * 4);
    for (int y = 0; y < f->h; ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * f->w * 4,
                  static_cast<const Uint8*>(f->pixels) + static_cast<std::ptrdiff_t>(y) * f->pitch,
                  static_cast<std::size_t>(f->w) * 4);
    return out;
  }
  // The renderer made again for a w x h target, the world view w x h of the room.
  static bool RestartAt(int w, int h, double viewW, double viewH) {
    gfx::Shutdown();
    gfx::SetWindowSize(w, h);
    gfx::SetWorldView(0, 0, viewW, viewH);
    gfx::InitOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.assetsDir = FD_SOURCE_DIR "/assets";
    return gfx::Init(o);
  }

 protected:
  bool IsClear(int x, int y) const { return Near(At(x, y), {10, 20, 30}, 2); }

  std::filesystem::path dir_;
  SDL_Surface* shot_ = nullptr;
};

}  // namespace fdtest
