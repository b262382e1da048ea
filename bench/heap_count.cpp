/*
 * Replaces the program's plain new and delete with malloc and free, adding to shared atomic
 * tallies while a flag is on. Benchmarks bracket their work with the start and stop calls that set
 * it.
 */
#include "heap_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace sniper::bench {

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> liveBytes{0};
std::atomic<long long> allocations{0};
std::atomic<size_t> lastSize{0};

void* allocate(size_t size) {
  // malloc(0) may return null, which the next line would take for exhaustion.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    ++allocations;
    lastSize = size;
  }
  return p;
}

void release(void* p) {
  // Freeing a block made before counting began still subtracts, so the total can go below zero.
  if (p && counting.load(std::memory_order_relaxed)) liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

HeapCount current() { return {liveBytes.load(), allocations.load(), lastSize.load()}; }

}  // namespace

void startHeapCount() {
  // lastSize is not reset: it keeps its earlier value until a counted allocation.
  liveBytes = 0;
  allocations = 0;
  counting = true;
}

HeapCount stopHeapCount() {
  counting = false;
  return current();
}

HeapCount heapCountSoFar() { return current(); }

}  // namespace sniper::bench

using sniper::bench::allocate;
using sniper::bench::release;

// The library's default nothrow forms call these, so they count too.
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
