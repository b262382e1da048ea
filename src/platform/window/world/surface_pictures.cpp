/*
 * Turns picture files into layers of one texture array, on demand. A lookup by file comes first;
 * on a miss the file is checked for size, read, decoded, scaled to a square and copied into the
 * next free layer. The answer is remembered by file, zero included, so a failed picture is neither
 * tried nor reported again. Failures gather as text until the caller takes them, which empties the
 * list.
 */
#include "platform/window/world/surface_pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/media/texture.h"
#include "platform/net/picture.h"

namespace sniper::window {

namespace {

// 16 << 20 is 16,777,216 bytes. The size is checked before reading, so a larger file is refused
// without being loaded.
constexpr uint64_t kMostFileBytes = 16u << 20;

// Counts the halvings down to one pixel: a side of 256 halves 8 times, which with the full size
// makes 9 levels.
int mipLevels() {
  int levels = 1;
  for (int side = SurfacePictures::kSide; side > 1; side /= 2) ++levels;
  return levels;
}

}  // namespace

std::vector<uint8_t> scaledSquare(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, int side) {
  std::vector<uint8_t> out(size_t(side) * size_t(side) * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The source pixels this one covers: [x0, x1) x [y0, y1), at least one.
      const uint32_t x0 = uint32_t(uint64_t(x) * width / uint32_t(side)), y0 = uint32_t(uint64_t(y) * height / uint32_t(side));
      // Shrinking 600 pixels to 256, x = 1 covers 2 up to 4. Enlarging 100 to 256, x = 0 would
      // cover 0 up to 0, so the end is raised to 1 and the division by n below never meets zero.
      const uint32_t x1 = std::max(x0 + 1, uint32_t(uint64_t(x + 1) * width / uint32_t(side)));
      const uint32_t y1 = std::max(y0 + 1, uint32_t(uint64_t(y + 1) * height / uint32_t(side)));
      uint32_t sum[4] = {};
      for (uint32_t sy = y0; sy < y1; ++sy)
        for (uint32_t sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += rgba[(size_t(sy) * width + sx) * 4 + size_t(c)];
      const uint32_t n = (x1 - x0) * (y1 - y0);
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 9 / 4 = 2, not 1.
      for (int c = 0; c < 4; ++c) out[(size_t(y) * size_t(side) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum[c] + n / 2) / n);
    }
  return out;
}

SurfacePictures::SurfacePictures() {
  glGenTextures(1, &array_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  // Each level down to 1 x 1 needs its storage, or the texture is incomplete for a mipmapped
  // filter. The number of layers stays the same at each level.
  for (int level = 0, side = kSide; level < mipLevels(); ++level, side = std::max(1, side / 2))
    glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, kLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SurfacePictures::~SurfacePictures() { glDeleteTextures(1, &array_); }

void SurfacePictures::bind(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glActiveTexture(GL_TEXTURE0);
}

int SurfacePictures::layerOf(const media::Texture* texture) {
  if (!texture || texture->file().empty()) return 0;
  const auto it = layers_.find(texture->file());
  if (it != layers_.end()) return it->second;
  const int layer = upload(texture->file());
  layers_.emplace(texture->file(), layer);
  return layer;
}

int SurfacePictures::upload(const std::filesystem::path& file) {
  const std::string refused = "the window draws the picture " + file.string() + " in its material's colour: ";
  // used_ is both the count of filled layers and the index of the next free one.
  if (used_ == kLayers) {
    problems_.push_back(refused + "more than " + std::to_string(kLayers) + " pictures");
    return 0;
  }
  std::error_code ec;
  const uintmax_t bytesLong = std::filesystem::file_size(file, ec);
  std::string error = ec ? "it cannot be read" : "";
  if (!ec && bytesLong > kMostFileBytes) error = "it is larger than " + std::to_string(kMostFileBytes) + " bytes";
  std::vector<uint8_t> bytes;
  if (error.empty()) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) error = "it cannot be read";
  }
  std::optional<net::Picture> picture;
  if (error.empty()) picture = net::decodePicture(bytes, net::PictureLimits{.maxSide = 4096, .maxPixels = 16u << 20}, error);
  if (!picture) {
    problems_.push_back(refused + error);
    return 0;
  }
  const std::vector<uint8_t> square = scaledSquare(picture->rgba, picture->width, picture->height, kSide);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, used_, kSide, kSide, 1, GL_RGBA, GL_UNSIGNED_BYTE, square.data());
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  // The picture went into layer used_; counting up first returns that index plus one, which leaves
  // 0 to mean none.
  return ++used_;
}

std::vector<std::string> SurfacePictures::takeProblems() { return std::exchange(problems_, {}); }

}  // namespace sniper::window
