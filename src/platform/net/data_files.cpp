/*
 * Reads and writes whole files in a given folder, checking the name before the disk is touched. A
 * read compares the file's size with the caller's cap before it allocates; a write fills a side
 * file and renames it into place. Failures are reported through `error`.
 */
#include "platform/net/data_files.h"

#include <algorithm>
#include <fstream>

namespace sniper::net {

namespace {

bool refuse(std::string_view name, std::string& error) {
  // True means refused, the reverse of isPlainFileName, so callers can return at once.
  if (isPlainFileName(name)) return false;
  error = "'" + std::string(name.substr(0, kMaxFileNameBytes)) + "' is not a plain file name";
  return true;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileNameBytes || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, a byte such as 0xc3 would be negative where char is signed and count as a
    // control character, refusing UTF-8 names.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
  });
}

std::optional<std::vector<uint8_t>> readDataFile(const std::filesystem::path& folder, std::string_view name,
                                                 size_t maxBytes, std::string& error) {
  if (refuse(name, error)) return std::nullopt;
  const std::filesystem::path file = folder / std::string(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ": no such file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  // `ec` is tested first because `size` means nothing when the query failed.
  if (ec || size > maxBytes) {
    error = file.string() + (ec ? ": " + ec.message() : ": larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A file that shrank since its size was taken gives a short read and fails here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = file.string() + ": could not be read";
    return std::nullopt;
  }
  return bytes;
}

bool writeDataFile(const std::filesystem::path& folder, std::string_view name, std::span<const uint8_t> bytes,
                   std::string& error) {
  if (refuse(name, error)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / std::string(name);
  // Written beside it, then renamed over it: the rename replaces the file (or a link) whole.
  const std::filesystem::path part = folder / ("." + std::string(name) + ".part");
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors of buffered writes; a folder that could not be created also ends
    // up here, as the open fails.
    if (!out.flush()) {
      error = part.string() + ": could not be written";
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    // The message is built before remove(), which overwrites `ec`.
    error = file.string() + ": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace sniper::net
