#pragma once
// Memory for components. Blocks of each size are carved one after another from large chunks,
// apart from the scene objects and everything else on the heap, so components made one after
// another (a scene's, in scene order) lie one after another, and the per-frame pass, which
// runs in scene order, walks memory forwards. Freed blocks are reused; chunks are kept for the
// life of the program.
#include <cstddef>
#include <memory>
#include <new>

namespace sniper::engine {

void* allocateComponentMemory(size_t bytes);
void freeComponentMemory(void* block, size_t bytes);

// Destroys a component made by makeComponent and returns its block.
template <class T>
struct ComponentDeleter {
  void operator()(T* component) const {
    component->~T();
    freeComponentMemory(component, sizeof(T));
  }
};

// A new component of type T in component memory. Its reference counts live apart, on the
// ordinary heap, so that components of one type lie back to back with nothing between them.
template <class T, class... Args>
std::shared_ptr<T> makeComponent(Args&&... args) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "components are aligned as malloc aligns");
  void* block = allocateComponentMemory(sizeof(T));
  T* component = nullptr;
  try {
    component = ::new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    freeComponentMemory(block, sizeof(T));
    throw;
  }
  return std::shared_ptr<T>(component, ComponentDeleter<T>{});
}

}  // namespace sniper::engine
