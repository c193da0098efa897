// A window on a machine whose OpenGL is a software rasteriser gets SDL's software renderer;
// any real GPU, or no OpenGL at all, keeps the accelerated one.
#include <gtest/gtest.h>

#include "engine/gfx/renderer_choice.h"

namespace {

using engine::gfx::ChooseRenderer;
using engine::gfx::RendererChoice;

TEST(GfxRendererChoice, SoftwareRasterisersGetTheSoftwareRendererAndGpusKeepTheirs) {
  struct Case {
    const char* glRenderer;
    RendererChoice want;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererChoice::Software},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", RendererChoice::Software},
      {"softpipe", RendererChoice::Software},
      {"Gallium 0.4 on softpipe", RendererChoice::Software},
      {"Software Rasterizer (swrast)", RendererChoice::Software},
      {"Mesa DRI SWRAST", RendererChoice::Software},
      {"LLVMPIPE", RendererChoice::Software},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererChoice::Accelerated},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", RendererChoice::Accelerated},
      {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
       RendererChoice::Accelerated},
      {"Apple M1", RendererChoice::Accelerated},
      {"virgl (Mesa)", RendererChoice::Accelerated},
      {"", RendererChoice::Accelerated},  // no OpenGL to ask: SDL picks as it always has
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseRenderer(c.glRenderer), c.want) << "'" << c.glRenderer << "'";
}

}  // namespace
