#pragma once
// Texture: a named picture that materials and sprites show. Headless, only its name matters;
// a gun variant's texture name is also its ownership key. A texture made at run time from a
// decoded picture also holds its pixels.
#include <cstdint>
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
  std::string_view kind() const override { return "texture"; }

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace sniper::media
