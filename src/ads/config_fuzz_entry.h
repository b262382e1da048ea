#pragma once
// Entry points for fuzzing what the ad configuration server sends: each takes any bytes and
// must neither crash nor leak, whatever they hold. A fuzz target calls them from its
// LLVMFuzzerTestOneInput.
#include <cstddef>
#include <cstdint>

namespace sniper {

// Applies `data` as a configuration document to a mediation with a promotion popup (a fresh
// runtime each call, its data in a temporary folder). Always answers 0.
int fuzzAdConfig(const uint8_t* data, size_t size);

}  // namespace sniper
