#include "engine/gfx/sprite_handle.h"

namespace engine::gfx {

SpriteId SpriteHandle::Get() const {
  const int generation = SpritesGeneration();
  if (generation_ != generation) {
    id_ = SpriteFind(name_);
    generation_ = generation;
  }
  return id_;
}

}  // namespace engine::gfx
