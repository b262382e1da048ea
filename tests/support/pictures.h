#pragma once
// Real picture files made on the spot: PNG through the game's own encoder, JPEG through
// libjpeg-turbo, and headers that declare sizes the file does not hold.
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/picture.h"

extern "C" {
#include <jpeglib.h>
}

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

// A real PNG whose one IDAT chunk's data `edit` changes (the length follows), and whose
// checksum is then written anew, or broken when `breakChecksum` is set.
inline std::string pngWithImageData(const std::function<void(std::string&)>& edit, bool breakChecksum = false) {
  std::string file = pngFile(gradient(16, 16));
  const size_t type = file.find("IDAT");
  if (type == std::string::npos || file.find("IDAT", type + 4) != std::string::npos)
    throw std::runtime_error("expected one IDAT chunk");
  const size_t length = (static_cast<uint8_t>(file[type - 4]) << 24) | (static_cast<uint8_t>(file[type - 3]) << 16) |
                        (static_cast<uint8_t>(file[type - 2]) << 8) | static_cast<uint8_t>(file[type - 1]);
  std::string data = file.substr(type + 4, length);
  edit(data);
  std::string chunk = "IDAT" + data + "0000";
  putBigEndian(chunk, chunk.size() - 4, crc32(chunk.substr(0, chunk.size() - 4)) ^ (breakChecksum ? 1u : 0u), 4);
  std::string out = file.substr(0, type - 4) + "0000" + chunk + file.substr(type + 4 + length + 4);
  putBigEndian(out, type - 4, static_cast<uint32_t>(data.size()), 4);
  return out;
}

inline std::string jpegFile(const net::Picture& p, TJPF format, int flags) {
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> pixels = p.rgba;  // 4 bytes a pixel, read as CMYK when asked
  const int rc = tjCompress2(tj, pixels.data(), static_cast<int>(p.width), 0, static_cast<int>(p.height), format,
                             &out, &size, TJSAMP_444, 90, flags);
  std::string file(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(tj);
  if (rc != 0) throw std::runtime_error("JPEG encoding failed");
  return file;
}

// A valid progressive greyscale JPEG sent in `1 + 63 * bits` scans: every AC coefficient on
// its own, one bit at a time.
inline std::string jpegWithManyScans(int bits) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = 16;
  c.image_height = 16;
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  std::vector<jpeg_scan_info> scans;
  scans.push_back({1, {0}, 0, 0, 0, 0});
  for (int k = 1; k < 64; ++k) {
    scans.push_back({1, {0}, k, k, 0, bits - 1});
    for (int bit = bits - 1; bit > 0; --bit) scans.push_back({1, {0}, k, k, bit, bit - 1});
  }
  c.scan_info = scans.data();
  c.num_scans = static_cast<int>(scans.size());
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(16);
  for (JDIMENSION y = 0; y < 16; ++y) {
    for (size_t x = 0; x < row.size(); ++x) row[x] = static_cast<JSAMPLE>(x * 13 + y * 7);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string file(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return file;
}

}  // namespace sniper::testing
