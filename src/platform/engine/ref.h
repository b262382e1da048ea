#pragma once
// Ref<T>: a weak reference to a scene object or component. It reports a destroyed target as
// gone (false, get() == nullptr) and never dangles; following a gone reference with `->`
// throws MissingReference, which the engine catches at the callback boundary and logs.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace sniper::engine {

class Component;

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The small block a target's references hold on to, made when the first reference to the
// target is: it outlives the target while any reference does, and tells them whether the
// target's memory is still there. Targets nobody refers to pay nothing. A component that has
// been shared (Component::shared_from_this) keeps here its object's share in it.
// References live on the game's thread, so the count is plain.
class Anchor {
 public:
  Anchor() = default;
  Anchor(const Anchor&) = delete;
  Anchor& operator=(const Anchor&) = delete;

  bool targetAlive() const { return alive_; }
  void hold() { ++refs_; }
  void release() {
    if (--refs_ == 0) free(this);
  }
  // The target is being freed: its references read as gone from now on.
  void targetGone() {
    alive_ = false;
    release();
  }
  // The object's share in a component it owns, once the component has been shared.
  std::shared_ptr<Component> share;

 private:
  ~Anchor() = default;
  // Out of line: inlined, the compiler cannot see that a count above one keeps the block.
  static void free(Anchor* anchor);
  uint32_t refs_ = 1;  // the target's own hold, then one per reference
  bool alive_ = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally as `= nullptr`
  // A reference to `target`, whose anchor is `anchor` (refTo finds it).
  Ref(T* target, Anchor* anchor) : raw_(target), anchor_(anchor) {
    if (anchor_) anchor_->hold();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.raw(), other.anchor()) {}  // NOLINT
  Ref(const Ref& other) : Ref(other.raw_, other.anchor_) {}
  Ref(Ref&& other) noexcept : raw_(other.raw_), anchor_(other.anchor_) { other.anchor_ = nullptr; }
  Ref& operator=(Ref other) noexcept {
    std::swap(raw_, other.raw_);
    std::swap(anchor_, other.anchor_);
    return *this;
  }
  ~Ref() {
    if (anchor_) anchor_->release();
  }

  // The target, or nullptr when it was never set or has been destroyed.
  T* get() const { return (anchor_ && anchor_->targetAlive() && !raw_->destroyed()) ? raw_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  // True when both name the same target (or both are unset), live or not.
  bool sameAs(const Ref& other) const { return raw_ == other.raw_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // A reference to a destroyed target: gone, yet still naming it for sameAs.
  static Ref toDestroyed(T* target) {
    Ref r;
    r.raw_ = target;
    return r;
  }

  T* raw() const { return raw_; }  // identity only; may be destroyed
  Anchor* anchor() const { return anchor_; }

 private:
  T& deref() const {
    if (T* p = get()) return *p;
    throw MissingReference("the referenced object is missing or has been destroyed");
  }
  T* raw_ = nullptr;
  Anchor* anchor_ = nullptr;  // null for an unset reference or one made to a destroyed target
};

// A reference to `obj` (a scene object or a component); a destroyed target gives a gone
// reference.
template <class T>
Ref<T> refTo(T& obj) {
  if (obj.destroyed()) return Ref<T>::toDestroyed(&obj);
  return Ref<T>(&obj, &obj.refAnchor());
}
template <class T>
Ref<T> refTo(T* obj) {
  return obj ? refTo(*obj) : Ref<T>();
}

}  // namespace sniper::engine
