// libFuzzer target: see fuzz_inputs.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_inputs.h"

// The view borrows libFuzzer's buffer without copying it, so it holds only during this call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sniper::fuzz::adConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
