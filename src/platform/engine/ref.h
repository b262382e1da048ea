#pragma once
// Ref<T>: a weak reference to a scene object or component. It reports a destroyed target as
// gone (false, get() == nullptr) and never dangles; following a gone reference with `->`
// throws MissingReference, which the engine catches at the callback boundary and logs.
#include <memory>
#include <stdexcept>
#include <string>

namespace sniper::engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally as `= nullptr`
  Ref(const std::shared_ptr<T>& target) : weak_(target), raw_(target.get()) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : weak_(other.weak()), raw_(other.raw()) {}  // NOLINT

  // The target, or nullptr when it was never set or has been destroyed.
  T* get() const { return (raw_ && !weak_.expired() && !raw_->destroyed()) ? raw_ : nullptr; }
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

  const std::weak_ptr<T>& weak() const { return weak_; }
  T* raw() const { return raw_; }  // identity only; may be destroyed

 private:
  T& deref() const {
    if (T* p = get()) return *p;
    throw MissingReference("the referenced object is missing or has been destroyed");
  }
  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

// A reference to `obj`, which must be owned by a shared_ptr (all scene objects and components
// are); a destroyed component, which its object no longer owns, gives a gone reference.
template <class T>
Ref<T> refTo(T& obj) {
  if (obj.destroyed()) return Ref<T>::toDestroyed(&obj);
  return Ref<T>(std::static_pointer_cast<T>(obj.shared_from_this()));
}
template <class T>
Ref<T> refTo(T* obj) {
  return obj ? refTo(*obj) : Ref<T>();
}

}  // namespace sniper::engine
