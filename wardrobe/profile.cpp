/*
 * Makes a portrait by creating a temporary PlayerFighter in the world, dressing it, drawing its
 * rig onto an off-screen surface and cutting a sprite from that surface. The two entry points
 * differ in how they dress the fighter; both then hand it to Portrait. Portrait destroys the
 * fighter on every path, so the pointer must not be used afterwards.
 */
#include "wardrobe/profile.h"

#include "characters/chef.h"
#include "characters/kinds.h"
#include "characters/rig.h"
#include "engine/engine.h"
#include "frame/log.h"
#include "characters/equip.h"

namespace gfx = engine::gfx;

namespace {

constexpr int kSurfaceW = 256, kSurfaceH = 128, kPortrait = 128;

// Draws the dressed stand-in onto a fresh surface, destroys it and cuts the portrait.
gfx::SpriteId Portrait(PlayerFighter* dummy) {
  const int surface = gfx::SurfaceCreate(kSurfaceW, kSurfaceH);
  // Without a surface the fighter still has to be destroyed, or it would stay in the world as an
  // extra character.
  if (surface < 0) {
    engine::GetWorld().Destroy(dummy);
    Log("Failed to create profile sprite... no drawing surface");
    return gfx::kNoSprite;
  }
  gfx::SurfaceClear(surface, gfx::kBlack, 0);
  dummy->x = dummy->basex = 64;
  dummy->y = dummy->basey = 104;
  dummy->bodyAngle = 0;
  dummy->angle = 0;
  dummy->visible = true;
  dummy->rig = true;
  dummy->canDrawRig = true;
  RigAlignBodyParts(*dummy);
  RigCalcSpritetPositions(*dummy);
  if (gfx::SurfaceSetTarget(surface)) {
    RigDraw(*dummy);
    gfx::SurfaceResetTarget();
  }
  engine::GetWorld().Destroy(dummy);
  // Only the left 128 by 128 of the 256 by 128 surface is cut; the fighter was placed at x 64, the
  // middle of that square.
  const gfx::SpriteId sprite = gfx::SpriteFromSurface(surface, 0, 0, kPortrait, kPortrait, 64, 64);
  gfx::SurfaceFree(surface);
  if (sprite == gfx::kNoSprite) Log("Failed to create profile sprite... the surface gave no sprite");
  return sprite;
}

}  // namespace

gfx::SpriteId ProfileSprite(Player& chef) {
  auto* dummy = engine::GetWorld().Create<PlayerFighter>(chef.x, chef.y);
  // Dressed as a preview: a portrait never writes any saved outfit.
  CharSet(*dummy, chef.charId);
  for (const char* slot : {"head", "glasses", "neck", "pants"})
    if (const Json* item = ItemInSlotForPlayer(chef, slot)) ItemEquip(*dummy, item, true);
  return Portrait(dummy);
}

gfx::SpriteId ProfileSpriteForIndex(int playerIndex) {
  auto* dummy = engine::GetWorld().Create<PlayerFighter>(0, 0);
  // ItemsUpdate is given no player number of its own, so the index has to be on the fighter first.
  dummy->index = playerIndex;
  ItemsUpdate(*dummy, true);
  dummy->drawWeapon = false;
  RigUpdateOutfit(*dummy);
  return Portrait(dummy);
}
