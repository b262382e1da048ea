#include "platform/window/screenshot/png_file.h"

#include <spng.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace sniper::window {

namespace {

constexpr uint32_t kMostSide = 16384;

struct CtxFree {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxFree>;
using File = std::unique_ptr<std::FILE, FileClose>;

void check(int error, const std::filesystem::path& file, const char* what) {
  if (error) throw std::runtime_error(file.string() + ": " + what + ": " + spng_strerror(error));
}

}  // namespace

void writePng(const std::filesystem::path& file, const RgbPicture& picture) {
  File out(std::fopen(file.c_str(), "wb"));
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
  Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  check(spng_set_png_file(ctx.get(), out.get()), file, "writing the picture");
  spng_ihdr header{};
  header.width = static_cast<uint32_t>(picture.width);
  header.height = static_cast<uint32_t>(picture.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  check(spng_set_ihdr(ctx.get(), &header), file, "writing the picture");
  check(spng_encode_image(ctx.get(), picture.pixels.data(), picture.pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
        file, "writing the picture");
}

RgbPicture readPng(const std::filesystem::path& file) {
  File in(std::fopen(file.c_str(), "rb"));
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  Ctx ctx(spng_ctx_new(0));
  check(spng_set_png_file(ctx.get(), in.get()), file, "reading the picture");
  spng_set_image_limits(ctx.get(), kMostSide, kMostSide);
  spng_ihdr header{};
  check(spng_get_ihdr(ctx.get(), &header), file, "reading the picture");
  size_t size = 0;
  check(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGB8, &size), file, "reading the picture");
  RgbPicture picture{static_cast<int>(header.width), static_cast<int>(header.height), std::vector<unsigned char>(size)};
  check(spng_decode_image(ctx.get(), picture.pixels.data(), size, SPNG_FMT_RGB8, 0), file, "reading the picture");
  return picture;
}

}  // namespace sniper::window
