/*
 * Checks an entry's shape and keys on construction, so a misspelt setting fails the load before
 * any value is read.
 */
#include "platform/media/manifest_entry.h"

#include <algorithm>

namespace sniper::media {

ManifestEntry::ManifestEntry(const YAML::Node& entry, engine::LoadContext& ctx,
                             std::initializer_list<std::string_view> keys)
    : entry_(entry), ctx_(ctx) {
  // An absent entry is valid and leaves every setting at its default.
  if (!entry_.IsDefined() || entry_.IsNull()) return;
  if (!entry_.IsMap()) fail(entry_, "expected a record of the asset's settings, found " + engine::describe(entry_));
  for (const auto& kv : entry_) {
    const std::string key = kv.first.Scalar();
    if (key != "name" && std::find(keys.begin(), keys.end(), key) == keys.end())
      fail(kv.first, "unknown key '" + key + "'");
  }
}

YAML::Node ManifestEntry::node(const char* key) const {
  // An absent entry yields an undefined node, which read() and readMap() skip.
  if (!entry_.IsMap()) return YAML::Node(YAML::NodeType::Undefined);
  const YAML::Node& entry = entry_;
  return entry[key];
}

}  // namespace sniper::media
