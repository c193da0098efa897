#pragma once
// Player portraits: a chef drawn in its outfit onto a small sprite, for the co-op cards.
#include "engine/gfx/draw.h"

class Player;

// A new portrait of the chef in its worn items; kNoSprite when it cannot be made. The caller owns
// the sprite.
engine::gfx::SpriteId ProfileSprite(Player& chef);
// The same for a player index, dressed from that player's saved outfit.
engine::gfx::SpriteId ProfileSpriteForIndex(int playerIndex);
