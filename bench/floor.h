#pragma once
// The floor the per-frame pass is measured against: 16-byte objects back to back in one block,
// each a vtable pointer and a float, one virtual call each, doing the work of the benchmarks'
// Countdown component. Nothing a real engine could do for less.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <new>

namespace sniper::bench {

struct FloorTickable {
  virtual ~FloorTickable() = default;
  virtual void tick(float delta) = 0;
};

struct FloorCountdown final : FloorTickable {
  void tick(float delta) override {
    left -= delta;
    if (left < 0) left += 1;
  }
  float left = 1;
};
static_assert(sizeof(FloorCountdown) == 16);

class Floor {
 public:
  explicit Floor(size_t count) : count_(count), block_(new std::byte[count * sizeof(FloorCountdown)]) {
    for (size_t i = 0; i < count_; ++i) ::new (at(i)) FloorCountdown;
  }
  ~Floor() {
    for (size_t i = 0; i < count_; ++i) object(i)->~FloorTickable();
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  // One pass: each object called through its base, so the call stays virtual.
  void tick(float delta) {
    for (size_t i = 0; i < count_; ++i) object(i)->tick(delta);
    benchmark::ClobberMemory();
  }

 private:
  std::byte* at(size_t i) const { return block_.get() + i * sizeof(FloorCountdown); }
  FloorTickable* object(size_t i) const { return std::launder(reinterpret_cast<FloorTickable*>(at(i))); }

  size_t count_;
  std::unique_ptr<std::byte[]> block_;
};

}  // namespace sniper::bench
