#include "wardrobe/profile.h"

#include "characters/chef.h"
#include "frame/standin.h"

engine::gfx::SpriteId ProfileSprite(Player&) {
  StandIn("ProfileSprite");
  return engine::gfx::kNoSprite;
}

engine::gfx::SpriteId ProfileSpriteForIndex(int) {
  StandIn("ProfileSpriteForIndex");
  return engine::gfx::kNoSprite;
}
