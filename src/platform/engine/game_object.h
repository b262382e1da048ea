#pragma once
// GameObject: a scene object. It has a name, a tag, a physics layer, its own active flag, a
// parent, ordered children, a transform and components. Its names are shared texts, its
// children and tag sit in a block made only for objects that have them, and its first
// component in place: an object with one component is a few heap blocks. It is active in the hierarchy when it
// and all its ancestors are active. Objects are created and destroyed through the Runtime.
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_array.h"
#include "platform/engine/component_list.h"
#include "platform/engine/component_memory.h"
#include "platform/engine/shared_text.h"
#include "platform/engine/transform.h"

namespace sniper::engine {

class GameObject;
// The owner of an object that is in no list: one being built, a copy, or one just taken out.
using ObjectPtr = std::unique_ptr<GameObject>;

// Objects in order: an object's children, or the scene's roots. Each object knows its slot, so
// taking one out leaves a hole instead of costing a search and a shift; iteration skips holes,
// and the list closes them once they make up half of it. Taking an object out costs the same
// among a thousand siblings as among a hundred thousand. An object owns its children; the
// runtime owns the roots (ObjectPtr hands an object from one owner to the next).
class ObjectList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = GameObject*;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;
    Iterator() = default;
    Iterator(pointer at, pointer end) : at_(at), end_(end) { skipHoles(); }
    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    Iterator& operator++() {
      ++at_;
      skipHoles();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& o) const { return at_ == o.at_; }

   private:
    void skipHoles() {
      while (at_ != end_ && !*at_) ++at_;
    }
    pointer at_ = nullptr;
    pointer end_ = nullptr;
  };

  Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
  size_t size() const { return slots_.size() - holes_; }
  bool empty() const { return size() == 0; }
  // The object at `index` among those in the list; throws std::out_of_range past the end.
  GameObject& at(size_t index) const;
  // A copy of the list, for walks during which callbacks may move objects (not free them).
  std::vector<GameObject*> snapshot() const { return {begin(), end()}; }

  void add(ObjectPtr obj);
  // Takes out `obj`, which must be in this list, and hands it back.
  ObjectPtr remove(GameObject& obj);
  // An entry for an object whose slot is in another list, and taking such entries out (after
  // the object has left its own slot).
  void addUnslotted(GameObject* obj);
  void removeUnslotted(GameObject& obj);
  // Forgets every entry (whose objects are owned or freed elsewhere).
  void clear();

 private:
  void closeHoles();
  std::vector<GameObject*> slots_;
  size_t holes_ = 0;
};

// An object is also its transform's storage: the transform is its base, so finding the object
// from its transform costs no pointer.
class GameObject : private Transform {
 public:
  GameObject(Runtime& runtime, std::string_view name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // Frees its children with it.
  ~GameObject();

  // Objects share component memory's blocks (component_memory.h): no allocator rounding.
  static void* operator new(size_t bytes) { return allocateComponentMemory(bytes); }
  static void operator delete(void* block, size_t bytes) { freeComponentMemory(block, bytes); }

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_.str(); }
  void setName(std::string_view name) { name_ = SharedText(name); }
  const std::string& tag() const;
  void setTag(std::string_view tag);
  bool compareTag(std::string_view tag) const { return this->tag() == tag; }
  // The physics layer, 0 to 31; setLayer throws std::out_of_range outside that.
  int layer() const { return layer_; }
  void setLayer(int layer);
  bool destroyed() const { return destroyed_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Sets the object's own flag; components below it get their activation callbacks now.
  void setActive(bool active);

  // Kept alive across scene loads (root objects only, like the ad mediation object).
  bool survivesSceneChange() const { return survives_; }
  void setSurvivesSceneChange(bool survives) { survives_ = survives; }

  Transform& transform() { return *this; }
  const Transform& transform() const { return *this; }
  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: the scene root) at the end of its children.
  void setParent(GameObject* parent, bool keepWorld = true);
  const ObjectList& children() const;
  size_t childCount() const { return children().size(); }
  GameObject& child(size_t index) const { return children().at(index); }
  // The descendant at a relative path "A/B/C" (same-named siblings: "B[1]"), or nullptr.
  GameObject* find(std::string_view relativePath) const;
  // The absolute path "/Root/Child" used by scene files and scripts.
  std::string path() const;
  bool isChildOf(const GameObject& ancestor) const;
  // What references to this object hold on to (ref.h).
  Anchor& refAnchor() const;

  // Adds a component; on an active object its onCreate and onEnable run at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  // Adds an already-made component (the registry's factories use this) of registered type
  // `type` (nullptr: looked up), with the per-frame calls of its type (frameCallsOf<T>); calls
  // made for another type than the component's own are made through its vtable.
  Component& addComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                          const FrameCalls& calls);
  std::span<Component* const> components() const { return components_.entries(); }

  // The first component of type T on this object, or nullptr.
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const;

 private:
  friend class Runtime;
  friend class Component;
  friend class SceneLoader;
  friend class ObjectList;
  friend class Transform;

  static constexpr uint32_t kNoSlot = UINT32_MAX;

  // What few objects have, made on first use.
  struct Extras;
  Extras& extras() const;
  // Puts `child`, which has no place yet, at the end of this object's children.
  void adoptChild(ObjectPtr child);
  ObjectList& childList();
  void clearChildren();
  // Takes the tag, layer, flags and local transform of `original` (copies of a subtree).
  void copySettings(const GameObject& original);

  // addComponent with `type` settled: the component's registered type, or nullptr for none.
  Component& attach(std::unique_ptr<Component> component, const ComponentKind& kind);
  static const TypeInfo* registeredType(const std::type_info& type);
  void refreshActive();
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  template <class T, class F>
  bool visit(bool includeInactive, F&& f) const;

  Runtime& runtime_;
  SharedText name_;
  GameObject* parent_ = nullptr;
  mutable std::unique_ptr<Extras> extras_;  // made by the first reference too (refAnchor())
  ComponentArray components_;
  uint32_t slot_ = kNoSlot;  // where the list holding it (parent's children or roots) keeps it
  uint8_t layer_ = 0;
  bool activeSelf_ : 1 = true;
  bool activeInHierarchy_ : 1 = false;  // false until the object joins a live scene
  bool survives_ : 1 = false;
  bool destroyed_ : 1 = false;
  bool inScene_ : 1 = false;   // part of the live scene (not a template or an object being built)
  bool alsoRoot_ : 1 = false;  // listed among the roots besides its own place (see Runtime::addRoot)
};

// A path segment "Name" or "Name[2]": the name and the index among same-named siblings.
std::pair<std::string_view, size_t> splitPathSegment(std::string_view segment);

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  auto c = makeComponent<T>(std::forward<Args>(args)...);
  T& ref = *c;
  // The registry is complete before any component is made, so T's kind is settled once.
  static const ComponentKind& kind = componentKind(registeredType(typeid(T)), frameCallsOf<T>);
  attach(std::move(c), kind);
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed()) out.push_back(t);
  return out;
}

template <class T, class F>
bool GameObject::visit(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_ && inScene_) return false;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed())
      if (f(t)) return true;
  for (const auto& child : children())
    if (child->visit<T>(includeInactive, f)) return true;
  return false;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  visit<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  visit<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return gameObject().getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return gameObject().getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return gameObject().getComponentInParent<T>();
}

template <class T>
Routine Component::callLater(T* self, void (T::*method)(), double due) {
  co_await WaitUntilTime{due};
  (self->*method)();
}

template <class T>
Routine Component::callRepeating(T* self, void (T::*method)(), double due, double interval) {
  for (;;) {
    co_await WaitUntilTime{due};
    (self->*method)();
    due += interval;
  }
}

}  // namespace sniper::engine
