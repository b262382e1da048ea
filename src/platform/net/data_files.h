#pragma once
// Files in a folder of the data folder under names that may come from outside the program (a
// picture's address). A name is used only when it is a plain file name: not empty, not "." or
// "..", no path separator, no control character, at most kMaxFileNameBytes long. Anything else
// is refused and nothing is read or written, so no name reaches outside its folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sniper::net {

inline constexpr size_t kMaxFileNameBytes = 128;

bool isPlainFileName(std::string_view name);

// The bytes of `folder`/`name`; nothing with `error` set when the name is not plain, the file
// is missing or unreadable, or it is larger than `maxBytes`.
std::optional<std::vector<uint8_t>> readDataFile(const std::filesystem::path& folder, std::string_view name,
                                                 size_t maxBytes, std::string& error);
// Writes `bytes` to `folder`/`name` (creating the folder), replacing a file of that name whole:
// a reader never sees half a file. False with `error` set when the name is not plain or the
// write fails.
bool writeDataFile(const std::filesystem::path& folder, std::string_view name, std::span<const uint8_t> bytes,
                   std::string& error);

}  // namespace sniper::net
