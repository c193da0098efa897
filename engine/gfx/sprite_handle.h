#pragma once
// A sprite named once and looked up when first drawn, and again whenever the sprite sheet is
// read anew, so callers keep one of these instead of an id cache of their own.
#include "engine/gfx/sprite_info.h"

namespace engine::gfx {

class SpriteHandle {
 public:
  explicit constexpr SpriteHandle(const char* name) : name_(name) {}
  SpriteId Get() const;
  operator SpriteId() const { return Get(); }  // NOLINT: reads as the sprite it names
  const char* Name() const { return name_; }

 private:
  const char* name_;
  mutable SpriteId id_ = kNoSprite;
  mutable int generation_ = -1;
};

}  // namespace engine::gfx
