#pragma once
// Memory for components. Blocks of each size are carved one after another from large chunks,
// apart from the scene objects and everything else on the heap, so components made one after
// another (a scene's, in scene order) lie one after another, and the per-frame pass, which
// runs in scene order, walks memory forwards. Freed blocks are reused; chunks are kept for the
// life of the program.
#include <cstddef>
#include <memory>

namespace sniper::engine {

void* allocateComponentMemory(size_t bytes);
void freeComponentMemory(void* block, size_t bytes);

// The allocator std::allocate_shared uses for components (the object and its reference counts
// share one block).
template <class T>
struct ComponentAllocator {
  using value_type = T;
  ComponentAllocator() = default;
  template <class U>
  ComponentAllocator(const ComponentAllocator<U>&) {}  // NOLINT: rebinding is implicit by design
  T* allocate(size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "components are aligned as malloc aligns");
    return static_cast<T*>(allocateComponentMemory(n * sizeof(T)));
  }
  void deallocate(T* block, size_t n) { freeComponentMemory(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const ComponentAllocator<U>&) const {
    return true;
  }
};

// A new component of type T in component memory.
template <class T, class... Args>
std::shared_ptr<T> makeComponent(Args&&... args) {
  return std::allocate_shared<T>(ComponentAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace sniper::engine
