#pragma once
// The base of every object of the game. Built-in fields are public, as the game reads and writes
// them directly; events are virtual member functions. A child that extends its parent's event
// calls the parent's first.
#include <array>
#include <cstdint>
#include <memory>

#include <SDL_keycode.h>
#include <nlohmann/json.hpp>

#include "engine/core/async.h"
#include "engine/gfx/sprite_info.h"
#include "engine/world/kind.h"

namespace engine {

class Instance;
class World;
using InstanceId = std::int64_t;
constexpr InstanceId kNoInstance = -4;  // the engine's "no instance" id
constexpr int kAlarmCount = 12;

namespace detail {
// Shared by an instance and every Ref to it. Outlives the instance, so a Ref can tell.
struct Anchor {
  Instance* instance = nullptr;
  bool live = false;  // exists and is active
};
}  // namespace detail

class Instance {
 public:
  Instance();
  virtual ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  static const KindInfo& StaticKind() {
    static const KindInfo& kind = RegisterKind("Instance", nullptr);
    return kind;
  }
  virtual const KindInfo& Kind() const { return StaticKind(); }
  bool IsA(const KindInfo& k) const { return KindIsA(Kind(), k); }
  template <typename T>
  bool IsA() const { return IsA(T::StaticKind()); }
  bool IsExactly(const KindInfo& k) const { return Kind().id == k.id; }

  InstanceId Id() const { return id_; }
  bool Exists() const { return anchor_->live; }
  bool IsDestroyed() const { return destroyed_; }
  bool IsActive() const { return active_ && !destroyed_; }

  // Built-in fields.
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  double depth = 0;
  bool visible = true;
  bool persistent = false;
  gfx::SpriteId sprite = gfx::kNoSprite;
  gfx::SpriteId mask = gfx::kNoSprite;  // collision shape; the sprite's when none
  double imageIndex = 0;
  double imageSpeed = 1;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counterclockwise
  std::uint32_t blend = 0xFFFFFF;
  double alpha = 1;
  std::array<int, kAlarmCount> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // Events.
  virtual void OnCreate() {}
  virtual void OnDestroy() {}
  virtual void OnCleanUp() {}
  virtual void OnRoomStart() {}
  virtual void OnRoomEnd() {}
  virtual void OnBeginStep() {}
  virtual void OnAlarm(int n) {}
  virtual void OnKeyPress(SDL_Keycode key) {}
  virtual void OnStep() {}
  virtual void OnOverlap(Instance& other) {}
  virtual void OnEndStep() {}
  virtual void OnDraw() { DrawSelf(); }
  virtual void OnDrawEnd() {}
  virtual void OnDrawGui() {}
  virtual void OnDrawGuiEnd() {}
  virtual void OnUser(int n) {}
  virtual void OnAsync(const AsyncEvent& event) {}

  // Adds this kind's key fields to the state dump.
  virtual void DumpFields(nlohmann::ordered_json& out) const {}

  // The sprite at the instance's position, frame, scale, angle, blend and alpha.
  void DrawSelf() const;
  int FrameCount() const;

 private:
  friend class World;
  InstanceId id_ = kNoInstance;
  bool active_ = true;
  bool destroyed_ = false;
  bool listed_ = false;  // present in the world's kind lists
  std::shared_ptr<detail::Anchor> anchor_;
  template <typename T>
  friend class Ref;
};

}  // namespace engine
