#include "platform/engine/load_context.h"

#include <algorithm>
#include <unordered_set>

namespace sniper::engine {

std::string inQuotes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F)
          out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        else
          out += c;
    }
  }
  return out + "'";
}

void LoadContext::fail(const YAML::Node& at, const std::string& message) const {
  fail(markOf(at), message);
}

void LoadContext::fail(const YAML::Mark& at, const std::string& message) const {
  std::string where = file.empty() ? std::string("<input>") : file;
  if (at.line >= 0) where += ":" + std::to_string(at.line + 1);
  std::string what = objectPath.empty() ? std::string() : objectPath + ": ";
  if (!fieldPath.empty()) what += fieldPath + ": ";
  throw LoadError(where + ": " + what + message);
}

void LoadContext::rejectDuplicateKeys(const YAML::Node& map) const {
  if (!map.IsMap()) return;
  // Most maps hold a handful of keys: comparing each with those before it allocates little.
  const bool few = map.size() <= 32;
  std::vector<std::string_view> seen;
  std::unordered_set<std::string_view> hashed;
  for (const auto& kv : map) {
    if (!kv.first.IsScalar()) continue;
    const std::string& key = kv.first.Scalar();
    const bool again = few ? std::find(seen.begin(), seen.end(), key) != seen.end() : !hashed.insert(key).second;
    if (again) fail(kv.first, "key " + inQuotes(key) + " is given twice");
    if (few) seen.push_back(key);
  }
}

}  // namespace sniper::engine
