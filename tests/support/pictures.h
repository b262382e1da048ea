#pragma once
// Real picture files made on the spot: PNG through the game's own encoder, JPEG through
// libjpeg-turbo, and headers that declare sizes the file does not hold.
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/picture.h"

namespace sniper::testing {

// A picture whose pixels run through colours by position, so two pictures rarely match.
inline net::Picture gradient(uint32_t width, uint32_t height, uint8_t seed = 0) {
  net::Picture p{width, height, std::vector<uint8_t>(size_t{width} * height * 4)};
  for (size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<uint8_t>(i * 7 + seed);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

inline std::string pngFile(const net::Picture& p) {
  std::string error;
  auto bytes = net::encodePng(p, error);
  if (!bytes) throw std::runtime_error(error);
  return std::string(bytes->begin(), bytes->end());
}

inline std::string jpegFile(const net::Picture& p) {
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(tj, p.rgba.data(), static_cast<int>(p.width), 0, static_cast<int>(p.height), TJPF_RGBA,
                             &out, &size, TJSAMP_444, 95, 0);
  std::string file(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(tj);
  if (rc != 0) throw std::runtime_error("JPEG encoding failed");
  return file;
}

inline uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void putBigEndian(std::string& s, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

// A real PNG whose header (with a valid checksum) claims `width` x `height`.
inline std::string pngClaiming(uint32_t width, uint32_t height) {
  std::string file = pngFile(gradient(4, 4));
  putBigEndian(file, 16, width, 4);  // IHDR data starts after the 8-byte signature, length and type
  putBigEndian(file, 20, height, 4);
  putBigEndian(file, 29, crc32(file.substr(12, 17)), 4);
  return file;
}

// A real JPEG whose frame header claims `width` x `height` (each below 65536).
inline std::string jpegClaiming(uint16_t width, uint16_t height) {
  std::string file = jpegFile(gradient(8, 8));
  const size_t sof = file.find("\xff\xc0");
  if (sof == std::string::npos) throw std::runtime_error("no frame header");
  putBigEndian(file, sof + 5, height, 2);
  putBigEndian(file, sof + 7, width, 2);
  return file;
}

}  // namespace sniper::testing
