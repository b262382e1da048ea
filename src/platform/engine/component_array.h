#pragma once
// ComponentArray: the components of one object, in the order they were added. Most objects
// have one: it is kept in place, and only a second moves them all to a heap array.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace sniper::engine {

class Component;

class ComponentArray {
 public:
  using Entry = std::shared_ptr<Component>;

  ComponentArray() noexcept {}  // NOLINT: the union's members start unset
  ComponentArray(const ComponentArray&) = delete;
  ComponentArray& operator=(const ComponentArray&) = delete;
  ~ComponentArray() { clear(); }

  std::span<const Entry> entries() const { return {data(), size_}; }
  const Entry* begin() const { return data(); }
  const Entry* end() const { return data() + size_; }
  size_t size() const { return size_; }
  // A copy, for walks during which callbacks may add or remove components.
  std::vector<Entry> snapshot() const { return {begin(), end()}; }

  void push_back(Entry component);
  // Takes out every entry of `component`.
  void erase(const Component* component);
  void clear();

 private:
  bool inPlace() const { return capacity_ == 1; }
  Entry* data() { return inPlace() ? &one_ : many_; }
  const Entry* data() const { return inPlace() ? &one_ : many_; }
  void grow();

  union {
    Entry one_;     // live while in place and size_ == 1
    Entry* many_;   // a heap array of capacity_ entries, the first size_ live
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = 1;
};

}  // namespace sniper::engine
