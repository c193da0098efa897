// Particles born far outside any window (a developer gift dropped at 1e10 once crashed the
// particle draw) are drawn, in the world and on the GUI layer, without harm.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"

namespace {

namespace gfx = engine::gfx;

TEST(ParticlesFarDraw, BurstsFarOffTheWindowDrawSafely) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  gfx::SetWindowSize(1280, 720);
  gfx::SetWorldView(0, 0, 1280, 720);
  gfx::SetGuiSize(1280, 720);
  ASSERT_TRUE(gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets"));
  gfx::InitOptions o;
  o.headless = true;
  o.assetsDir = FD_SOURCE_DIR "/assets";
  ASSERT_TRUE(gfx::Init(o));
  gfx::ParticlesDestroyAll();
  const int systems[] = {gfx::ParticleSystemCreate(0), gfx::ParticleSystemCreate(0, true)};
  // Every shape and a sprite, far each way, turning.
  for (int kind = 0; kind < 4; ++kind) {
    const int t = gfx::ParticleTypeCreate();
    gfx::ParticleType* type = gfx::ParticleTypeGet(t);
    if (kind == 3)
      type->sprite = gfx::SpriteFind("sprite_part_cloudlet");
    else
      type->shape = kind;
    type->sizeMin = 1;
    type->sizeMax = 2;
    type->orientIncr = 7;
    type->speedMin = type->speedMax = 1e9;  // flung farther each step
    for (int sys : systems)
      for (double where : {1e10, -1e10, 1e300, -1e300})
        gfx::ParticlesBurst(sys, where, -where, t, 3);
  }
  for (int frame = 0; frame < 3; ++frame) {
    gfx::ParticlesStepAll();
    gfx::BeginFrame(gfx::kBlack);
    gfx::UseWorldView();
    gfx::ParticleSystemDraw(systems[0]);
    gfx::ParticleSystemsDrawGui();
    gfx::EndFrame();
  }
  gfx::ParticlesDestroyAll();
  gfx::Shutdown();
}

}  // namespace
