#include "kitchen/grass.h"

#include "engine/gfx/draw.h"

void Grass::OnCreate() {
  GameObject::OnCreate();
  ID = "grass";
  sprite = engine::gfx::SpriteFind("sprite_grass_tuft");
  icon = engine::gfx::kNoSprite;
}

void Grass::OnDraw() {
  if (sprite != engine::gfx::kNoSprite) engine::gfx::DrawSprite(sprite, 0, x, y);
}
