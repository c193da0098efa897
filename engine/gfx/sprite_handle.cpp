#include "engine/gfx/sprite_handle.h"

#include <functional>
#include <string>
#include <unordered_set>

namespace engine::gfx {

namespace {
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

SpriteHandle SpriteHandle::Named(std::string_view name) {
  // Node-based: a kept name never moves, so its characters outlive every handle. Looking up a
  // kept name allocates nothing.
  static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  return SpriteHandle(it->c_str());
}

SpriteId SpriteHandle::Get() const {
  if (!name_) return kNoSprite;
  const int generation = SpritesGeneration();
  if (generation_ != generation) {
    id_ = SpriteFind(name_);
    generation_ = generation;
  }
  return id_;
}

}  // namespace engine::gfx
