#include "platform/net/picture.h"

#include <spng.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

namespace sniper::net {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};
// Text and other ancillary chunks are skipped, but a file may still declare huge ones.
constexpr size_t kMaxChunkBytes = 1 << 20;

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
  // The length test comes first, so input shorter than the signature is not read past its end.
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

bool withinLimits(uint32_t width, uint32_t height, const PictureLimits& limits, std::string& error) {
  if (width == 0 || height == 0) {
    error = "the picture declares no pixels";
    return false;
  }
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the pixel
  // limit.
  if (width > limits.maxSide || height > limits.maxSide ||
      static_cast<uint64_t>(width) * height > limits.maxPixels) {
    error = "the picture declares " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels, over the limit of " + std::to_string(limits.maxSide) + " a side and " +
            std::to_string(limits.maxPixels) + " in all";
    return false;
  }
  return true;
}

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

uint32_t bigEndian(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// Whether the image data of a PNG libspng has read is one whole zlib stream, its Adler-32
// included: the decoder stops inflating once it has every row.
bool imageDataComplete(std::span<const uint8_t> png) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  uint8_t scratch[1 << 14];
  int rc = Z_OK;
  for (size_t at = sizeof kPngSignature; rc == Z_OK && at + 12 <= png.size();) {
    const uint32_t length = bigEndian(&png[at]);
    if (length > png.size() - at - 12) break;
    if (std::equal(&png[at + 4], &png[at + 8], "IDAT")) {
      zs.next_in = const_cast<uint8_t*>(&png[at + 8]);  // zlib's interface is not const-correct
      zs.avail_in = length;
      do {
        zs.next_out = scratch;
        zs.avail_out = sizeof scratch;
        rc = inflate(&zs, Z_NO_FLUSH);
      } while (rc == Z_OK && zs.avail_in > 0);
      if (rc == Z_BUF_ERROR) rc = Z_OK;  // the stream goes on in the next chunk
    }
    at += 12 + size_t{length};
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END;
}

std::optional<Picture> decodePng(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& error) {
  SpngContext ctx(spng_ctx_new(0), &spng_ctx_free);
  if (!ctx) {
    error = "out of memory";
    return std::nullopt;
  }
  spng_set_image_limits(ctx.get(), limits.maxSide, limits.maxSide);
  spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
    // libspng refuses a side over the image limit itself; report it in the same words.
    if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
      error = "the picture declares a side over the limit of " + std::to_string(limits.maxSide) + " pixels";
    } else {
      error = std::string("not a readable PNG: ") + spng_strerror(rc);
    }
    return std::nullopt;
  }
  if (!withinLimits(ihdr.width, ihdr.height, limits, error)) return std::nullopt;
  size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); rc != 0) {
    error = std::string("not a readable PNG: ") + spng_strerror(rc);
    return std::nullopt;
  }
  Picture p{ihdr.width, ihdr.height, std::vector<uint8_t>(size)};
  // The decoder stops once it has every row; reading on to the end checks the rest of the image
  // data's stream and the checksums of the chunks left.
  int rc = spng_decode_image(ctx.get(), p.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  if (rc == 0) rc = spng_decode_chunks(ctx.get());
  if (rc != 0) {
    error = std::string("damaged PNG: ") + spng_strerror(rc);
    return std::nullopt;
  }
  if (!imageDataComplete(bytes)) {
    error = "damaged PNG: the image data ends early or fails its checksum";
    return std::nullopt;
  }
  return p;
}

using JpegHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

std::optional<Picture> decodeJpeg(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& error) {
  JpegHandle tj(tjInitDecompress(), &tjDestroy);
  if (!tj) {
    error = "out of memory";
    return std::nullopt;
  }
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  // libjpeg-turbo's sizes are unsigned long; a picture beyond that is refused by the limits anyway.
  const auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(tj.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) != 0) {
    error = std::string("not a readable JPEG: ") + tjGetErrorStr2(tj.get());
    return std::nullopt;
  }
  // Only the colour models libjpeg-turbo converts to RGB (CMYK and YCCK it does not).
  if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
    error = "the JPEG's colour model (CMYK) is not supported: save it as RGB";
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 ||
      !withinLimits(static_cast<uint32_t>(width), static_cast<uint32_t>(height), limits, error)) {
    if (error.empty()) error = "the picture declares no pixels";
    return std::nullopt;
  }
  Picture p{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
            std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
  // A warning (a truncated file among them) is refused too: the picture would be partly grey.
  // A progressive file of hundreds of scans is refused before it costs seconds to decode.
  if (tjDecompress2(tj.get(), bytes.data(), size, p.rgba.data(), width, 0, height, TJPF_RGBA,
                    TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
    error = std::string("damaged JPEG: ") + tjGetErrorStr2(tj.get());
    return std::nullopt;
  }
  return p;
}

}  // namespace

// Goes by content alone, so a file's name or declared type does not matter; input too short for
// either signature gets the last error.
std::optional<Picture> decodePicture(std::span<const uint8_t> bytes, const PictureLimits& limits,
                                     std::string& error) {
  if (startsWith(bytes, kPngSignature)) return decodePng(bytes, limits, error);
  if (startsWith(bytes, kJpegSignature)) return decodeJpeg(bytes, limits, error);
  error = "not a PNG or JPEG picture";
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> encodePng(const Picture& picture, std::string& error) {
  // The encoder needs exactly four bytes per pixel, 16 for a 2 x 2 picture. Widening to size_t
  // before multiplying keeps the product from wrapping in 32 bits where size_t is 64 bits wide.
  if (picture.width == 0 || picture.height == 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    error = "the picture's pixels do not match its size";
    return std::nullopt;
  }
  SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
  if (!ctx) {
    error = "out of memory";
    return std::nullopt;
  }
  // Must be set before encoding, so that the context collects the output in memory for
  // spng_get_png_buffer() to hand over.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = picture.width;
  ihdr.height = picture.height;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  // SPNG_ENCODE_FINALIZE also writes the closing chunk, without which the PNG would be incomplete.
  if (int rc = spng_encode_image(ctx.get(), picture.rgba.data(), picture.rgba.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
      rc != 0) {
    error = std::string("PNG encoding failed: ") + spng_strerror(rc);
    return std::nullopt;
  }
  size_t size = 0;
  int rc = 0;
  // The caller owns the buffer libspng returns and must release it with free(), hence the deleter;
  // the pixels are copied into a vector below.
  std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(ctx.get(), &size, &rc), &std::free);
  if (!png || rc != 0) {
    error = std::string("PNG encoding failed: ") + spng_strerror(rc);
    return std::nullopt;
  }
  const auto* data = static_cast<const uint8_t*>(png.get());
  return std::vector<uint8_t>(data, data + size);
}

std::shared_ptr<const PngConversion> PngConversion::start(std::string bytes, const PictureLimits& limits) {
  auto job = std::make_shared<PngConversion>();
  // The thread holds its own reference to the job and its own copies of the bytes and limits, so
  // the caller may drop the handle while the conversion runs. Being detached, it is not joined;
  // completion shows only through the done flag.
  std::thread([job, bytes = std::move(bytes), limits] { job->run(bytes, limits); }).detach();
  return job;
}

// Runs on the background thread and sets either `png_` or `error_`, not both.
void PngConversion::run(const std::string& bytes, const PictureLimits& limits) {
  std::string error;
  auto picture = decodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, limits, error);
  // After a failed decode the encoder is skipped and the decoder's message stays in `error`.
  auto png = picture ? encodePng(*picture, error) : std::nullopt;
  if (png)
    png_ = std::move(*png);
  else
    error_ = error.empty() ? "the picture could not be converted" : error;
  // Comes after the result is stored: a thread that sees the flag through an acquire load also
  // sees `png_` or `error_` complete.
  done_.store(true, std::memory_order_release);
}

// Feeds arbitrary bytes through the decoder under the default limits and, when they decode,
// through the encoder too. Results and messages are dropped and the return value is 0 in either
// case, since refused input is an ordinary outcome.
int fuzzPicture(const uint8_t* data, size_t size) {
  std::string error;
  if (auto picture = decodePicture({data, size}, PictureLimits{}, error)) encodePng(*picture, error);
  return 0;
}

}  // namespace sniper::net
