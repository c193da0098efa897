#pragma once
// A sprite named once and looked up when first drawn, and again whenever the sprite sheet is
// read anew, so callers keep one of these instead of an id cache of their own.
#include <string_view>

#include "engine/gfx/sprite_info.h"

namespace engine::gfx {

class SpriteHandle {
 public:
  constexpr SpriteHandle() = default;  // names no sprite
  explicit constexpr SpriteHandle(const char* name) : name_(name) {}
  // A handle for a name known only at run time (a kind's hands, a boost's icon). The name is
  // kept once for the program's life, so the handle stays as cheap to copy as a static one.
  static SpriteHandle Named(std::string_view name);

  SpriteId Get() const;
  operator SpriteId() const { return Get(); }  // NOLINT: reads as the sprite it names
  const char* Name() const { return name_; }
  bool Empty() const { return !name_ || !*name_; }

 private:
  const char* name_ = nullptr;
  mutable SpriteId id_ = kNoSprite;
  mutable int generation_ = -1;
};

}  // namespace engine::gfx
