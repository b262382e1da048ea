#pragma once
// Memory for components and scene objects. Blocks of each size are carved one after another
// from large chunks of their own, apart from everything else on the heap, so components made
// one after another (a scene's, in scene order) lie one after another, and the per-frame pass,
// which runs in scene order, walks memory forwards. A block costs its size rounded up to 16
// bytes, with no allocator header. Freed blocks are reused; chunks are kept for the life of
// the program.
#include <cstddef>
#include <memory>
#include <new>

namespace sniper::engine {

void* allocateComponentMemory(size_t bytes);
void freeComponentMemory(void* block, size_t bytes);
// The bytes of the blocks handed out and not yet freed (what the memory benchmarks count).
size_t componentMemoryInUse();

// A new component of type T in component memory (Component's operator new puts it there).
template <class T, class... Args>
std::unique_ptr<T> makeComponent(Args&&... args) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "components are aligned as malloc aligns");
  return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace sniper::engine
