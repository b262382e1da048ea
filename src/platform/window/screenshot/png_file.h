#pragma once
// PNG files of screen pictures (libspng): 8-bit RGB rows from the top.
#include <filesystem>
#include <vector>

namespace sniper::window {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // width x height x 3
};

// Writes `picture` to `file`. Throws std::runtime_error naming the file on failure.
void writePng(const std::filesystem::path& file, const RgbPicture& picture);
// Reads an 8-bit RGB(A) PNG file of at most 16384 x 16384 pixels as RGB. Throws
// std::runtime_error naming the file on failure.
RgbPicture readPng(const std::filesystem::path& file);

}  // namespace sniper::window
