#pragma once
// Texture: a named picture that materials and sprites show. Headless, only its name matters;
// a gun variant's texture name is also its ownership key. A texture declared with a picture
// file names it (the window draws the materials that wear it in that picture); a texture made
// at run time from a decoded picture holds its pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/asset.h"

namespace sniper::media {

class Texture : public engine::Asset {
 public:
  using Asset::Asset;
  // `rgba`: 8-bit red, green, blue and alpha per pixel, rows from the top.
  Texture(std::string name, uint32_t width, uint32_t height, std::vector<uint8_t> rgba)
      : Asset(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}
  // A texture whose picture is the PNG or JPEG `file`, one picture covering `size` metres of a
  // surface (before its material's tiling).
  Texture(std::string name, std::filesystem::path file, float size)
      : Asset(std::move(name)), file_(std::move(file)), size_(size) {}
  std::string_view kind() const override { return "texture"; }

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  // The picture file, or empty: read when the picture is first drawn.
  const std::filesystem::path& file() const { return file_; }
  // Metres of a surface one picture covers.
  float size() const { return size_; }

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::vector<uint8_t> rgba_;
  std::filesystem::path file_;
  float size_ = 1;
};

}  // namespace sniper::media
