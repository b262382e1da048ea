/*
 * Builds the text of a LoadError from the place to the cause, and uses it to refuse maps with a
 * repeated key.
 */
#include "platform/engine/load_context.h"

#include <set>

namespace sniper::engine {

void LoadContext::fail(const YAML::Node& at, const std::string& message) const {
  std::string where = file.empty() ? std::string("<input>") : file;
  if (at.IsDefined() && at.Mark().line >= 0) where += ":" + std::to_string(at.Mark().line + 1);
  std::string what = objectPath.empty() ? std::string() : objectPath + ": ";
  if (!fieldPath.empty()) what += fieldPath + ": ";
  throw LoadError(where + ": " + what + message);
}

void LoadContext::rejectDuplicateKeys(const YAML::Node& map) const {
  if (!map.IsMap()) return;
  std::set<std::string, std::less<>> seen;
  for (const auto& kv : map)
    if (kv.first.IsScalar() && !seen.insert(kv.first.Scalar()).second)
      fail(kv.first, "key '" + kv.first.Scalar() + "' is given twice");
}

}  // namespace sniper::engine
