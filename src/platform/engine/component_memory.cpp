#include "platform/engine/component_memory.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace sniper::engine {

namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kLargest = 2048;  // larger components come from the ordinary heap
constexpr size_t kChunkBytes = 64 * 1024;
// Chunks start on a cache line, so a block of 32 or 64 bytes never straddles two lines.
constexpr std::align_val_t kChunkAlignment{64};

struct ChunkFree {
  void operator()(std::byte* chunk) const { ::operator delete[](chunk, kChunkAlignment); }
};

class ComponentMemory {
 public:
  void* allocate(size_t bytes) {
    const std::lock_guard lock(mutex_);
    SizeClass& c = classes_[index(bytes)];
    const size_t size = (index(bytes) + 1) * kGrain;
    inUse_ += size;
    if (c.freeList) {
      void* block = c.freeList;
      ASAN_UNPOISON_MEMORY_REGION(block, size);
      c.freeList = *static_cast<void**>(block);
      return block;
    }
    if (c.left < size) {
      chunks_.emplace_back(static_cast<std::byte*>(::operator new[](kChunkBytes, kChunkAlignment)));
      c.next = chunks_.back().get();
      c.left = kChunkBytes;
      ASAN_POISON_MEMORY_REGION(c.next, c.left);
    }
    void* block = c.next;
    c.next += size;
    c.left -= size;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
  }

  void free(void* block, size_t bytes) {
    const std::lock_guard lock(mutex_);
    SizeClass& c = classes_[index(bytes)];
    inUse_ -= (index(bytes) + 1) * kGrain;
    *static_cast<void**>(block) = c.freeList;
    c.freeList = block;
    // A freed component stays unreadable under AddressSanitizer, as a freed heap block is.
    ASAN_POISON_MEMORY_REGION(block, (index(bytes) + 1) * kGrain);
  }

  size_t inUse() {
    const std::lock_guard lock(mutex_);
    return inUse_;
  }

 private:
  struct SizeClass {
    void* freeList = nullptr;
    std::byte* next = nullptr;
    size_t left = 0;
  };
  // Rounds up to whole grains, counted from 0: with a grain of 16, 16 bytes give 0 and 17 give 1.
  // Zero bytes would wrap around, so callers keep them out.
  static size_t index(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

  std::mutex mutex_;
  std::array<SizeClass, kLargest / kGrain> classes_{};
  std::vector<std::unique_ptr<std::byte[], ChunkFree>> chunks_;
  size_t inUse_ = 0;
};

// Never destroyed: components owned by objects that outlive static destruction still free here.
ComponentMemory& memory() {
  static auto* instance = new ComponentMemory;
  return *instance;
}

}  // namespace

void* allocateComponentMemory(size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  return memory().allocate(bytes);
}

void freeComponentMemory(void* block, size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator delete(block);
  memory().free(block, bytes);
}

size_t componentMemoryInUse() { return memory().inUse(); }

}  // namespace sniper::engine
