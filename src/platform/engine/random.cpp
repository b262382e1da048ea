#include "platform/engine/random.h"

namespace sniper::engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Multiply-shift keeps the mapping fixed across standard libraries, so a seed replays.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  const uint64_t r = engine_() >> 32;
  return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
}

float Random::value() {
  return static_cast<float>(static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace sniper::engine
