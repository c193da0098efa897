#pragma once
// A weak handle to an instance: empty once the instance is destroyed, and while it is
// deactivated. A reactivated instance (a pooled one coming back) is seen again under the same Ref.
#include <memory>

#include "engine/world/instance.h"

namespace engine {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* instance) {  // NOLINT: implicit by design, like assigning an instance id
    if (instance) anchor_ = static_cast<const Instance*>(instance)->anchor_;
  }
  template <typename U>
  Ref(const Ref<U>& other) requires std::is_base_of_v<T, U> : anchor_(other.anchor_) {}

  T* Get() const {
    return anchor_ && anchor_->live ? static_cast<T*>(anchor_->instance) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Empty() const { return Get() == nullptr; }
  void Reset() { anchor_.reset(); }
  InstanceId Id() const {
    return anchor_ && anchor_->instance ? anchor_->instance->Id() : kNoInstance;
  }
  // Same instance (live or not).
  template <typename U>
  bool operator==(const Ref<U>& o) const { return anchor_ == o.anchor_; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <typename U>
  friend class Ref;
  template <typename To, typename From>
  friend Ref<To> RefCast(const Ref<From>&);
  std::shared_ptr<detail::Anchor> anchor_;
};

// A Ref to a child kind, empty when the instance is not of that kind.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from) {
  Ref<To> out;
  if (from.anchor_ && from.anchor_->instance && from.anchor_->instance->template IsA<To>())
    out.anchor_ = from.anchor_;
  return out;
}

}  // namespace engine
