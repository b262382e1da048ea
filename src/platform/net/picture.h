#pragma once
// Pictures: PNG (libspng) and JPEG (libjpeg-turbo) decoding into 32-bit pixels, and PNG
// encoding. Pictures come from outside the program, so the size a file declares is checked
// against the limits before any pixel buffer is allocated, and a damaged, truncated or
// unknown file is an error text, never a crash.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sniper::net {

// 8-bit red, green, blue and alpha per pixel, rows from the top.
struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;
};

struct PictureLimits {
  uint32_t maxSide = 16384;         // width and height each
  uint64_t maxPixels = 16u << 20;   // width x height
};

// The picture in `bytes` (PNG or JPEG, told apart by their signatures), or nothing with
// `error` set.
std::optional<Picture> decodePicture(std::span<const uint8_t> bytes, const PictureLimits& limits,
                                     std::string& error);
// `picture` as a PNG file, or nothing with `error` set.
std::optional<std::vector<uint8_t>> encodePng(const Picture& picture, std::string& error);

// A downloaded picture decoded and encoded as PNG on a thread of its own, so that a large one
// never holds up a frame. Wait for done() (net::finished), then read png() or error().
class PngConversion {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<uint8_t>& png() const { return png_; }

  // Starts converting `bytes` within `limits`. The thread holds the conversion until it ends,
  // whether or not anyone still waits for it.
  static std::shared_ptr<const PngConversion> start(std::string bytes, const PictureLimits& limits);

 private:
  void run(const std::string& bytes, const PictureLimits& limits);
  std::vector<uint8_t> png_;
  std::string error_;
  std::atomic<bool> done_{false};
};

// Fuzzing entry point: decodes any bytes as a downloaded picture would be (default limits) and
// encodes what decoded as PNG again. Must neither crash nor leak. Always answers 0.
int fuzzPicture(const uint8_t* data, size_t size);

}  // namespace sniper::net
