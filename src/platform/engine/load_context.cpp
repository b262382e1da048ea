#include "platform/engine/load_context.h"

namespace sniper::engine {

void LoadContext::fail(const YAML::Node& at, const std::string& message) const {
  std::string where = file.empty() ? std::string("<input>") : file;
  if (at.IsDefined() && at.Mark().line >= 0) where += ":" + std::to_string(at.Mark().line + 1);
  std::string what = objectPath.empty() ? std::string() : objectPath + ": ";
  if (!fieldPath.empty()) what += fieldPath + ": ";
  throw LoadError(where + ": " + what + message);
}

}  // namespace sniper::engine
