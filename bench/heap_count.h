#pragma once
// Heap accounting for the memory benchmarks: every ordinary allocation of the benchmark program
// goes through a counter that only moves while counting is on. Sizes are what the allocator
// hands out (malloc_usable_size), so a block's rounding counts and its header does not.
// Component memory's chunks (aligned allocations, made once and reused for the program's life)
// are left out: a benchmark counts the components' blocks by their size.
#include <cstddef>

namespace sniper::bench {

struct HeapCount {
  long long bytes = 0;        // live bytes made minus freed while counting
  long long allocations = 0;  // blocks made while counting
  size_t lastSize = 0;        // the size asked for by the latest allocation
};

// Starts counting from zero; stop() returns what happened since.
void startHeapCount();
HeapCount stopHeapCount();
// The counts so far, counting on.
HeapCount heapCountSoFar();

}  // namespace sniper::bench
