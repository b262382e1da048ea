#pragma once
// ComponentArray: the components of one object, in the order they were added, which it owns.
// Most objects have one: it is kept in place, and only a second moves them all to a heap array.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace sniper::engine {

class Component;

class ComponentArray {
 public:
  using Entry = Component*;

  ComponentArray() noexcept {}  // NOLINT: the union's members start unset
  ComponentArray(const ComponentArray&) = delete;
  ComponentArray& operator=(const ComponentArray&) = delete;
  ~ComponentArray() { clear(); }

  std::span<Component* const> entries() const { return {data(), size_}; }
  Component* const* begin() const { return data(); }
  Component* const* end() const { return data() + size_; }
  size_t size() const { return size_; }
  // A copy, for walks during which callbacks may add or remove components.
  std::vector<Entry> snapshot() const { return {begin(), end()}; }

  void push_back(std::unique_ptr<Component> component);
  // Lets go of `component` (Component::leaveObject).
  void erase(const Component* component);
  void clear();

 private:
  bool inPlace() const { return capacity_ == 1; }
  Entry* data() { return inPlace() ? &one_ : many_; }
  Entry const* data() const { return inPlace() ? &one_ : many_; }
  void grow();

  union {
    Entry one_;     // while in place
    Entry* many_;   // a heap array of capacity_ entries, the first size_ live
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = 1;
};

}  // namespace sniper::engine
