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

namespace {

std::vector<std::pair<std::string_view, YAML::Mark>> scalarKeys(const YAML::Node& map) {
  std::vector<std::pair<std::string_view, YAML::Mark>> keys;
  for (const auto& kv : map)
    if (kv.first.IsScalar()) keys.emplace_back(kv.first.Scalar(), kv.first.Mark());
  return keys;
}

std::vector<std::pair<std::string_view, YAML::Mark>> scalarKeys(const YamlValue& map) {
  std::vector<std::pair<std::string_view, YAML::Mark>> keys;
  for (const YamlValue::Pair kv : map.pairs())
    if (kv.first.IsScalar()) keys.emplace_back(kv.first.Scalar(), kv.first.Mark());
  return keys;
}

}  // namespace

template <class Map>
void LoadContext::rejectDuplicates(const Map& map) const {
  if (!map.IsMap()) return;
  // Most maps hold a handful of keys: comparing each with those before it allocates little.
  const auto keys = scalarKeys(map);
  const bool few = keys.size() <= 32;
  std::unordered_set<std::string_view> hashed;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string_view key = keys[i].first;
    const bool again = few ? std::any_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i),
                                         [&](const auto& k) { return k.first == key; })
                           : !hashed.insert(key).second;
    if (again) fail(keys[i].second, "key " + inQuotes(key) + " is given twice");
  }
}

void LoadContext::rejectDuplicateKeys(const YAML::Node& map) const { rejectDuplicates(map); }
void LoadContext::rejectDuplicateKeys(const YamlValue& map) const { rejectDuplicates(map); }

}  // namespace sniper::engine
