#pragma once
// The runtime's seeded random numbers, with game-engine ranges. Same seed, same sequence.
#include <cstdint>
#include <random>

namespace sniper::engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed) {}
  void reseed(uint64_t seed) { engine_.seed(seed); }
  // A whole number in [min, max); min when the range is empty.
  int range(int min, int max);
  // A number in [min, max] (either order).
  float range(float min, float max);
  // A number in [0, 1].
  float value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace sniper::engine
