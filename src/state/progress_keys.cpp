/*
 * Finds a mission kind's key by searching its enum's name table, and spells numbered keys in plain
 * decimal.
 */
#include "state/progress_keys.h"

namespace sniper {

std::string_view progressKey(LevelType kind) {
  for (const auto& [code, name] : enumNames(kind))
    if (code == static_cast<int>(kind)) return name;
  return {};
}

std::string keys::numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

}  // namespace sniper
