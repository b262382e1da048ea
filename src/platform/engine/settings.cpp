/*
 * Looks up text settings in three layers and checks them on reading. The constructor loads the
 * file once, keeping line numbers for messages, while the environment is asked on each lookup.
 * text(), number() and choice() build on find(), and origin() names the layer that supplied a
 * refused value.
 */
#include "platform/engine/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/content.h"
#include "platform/engine/load_context.h"

namespace sniper::engine {

Settings::Settings(const std::filesystem::path& file, Overrides overrides)
    : fileName_(file.string()), overrides_(std::move(overrides)) {
  if (!std::filesystem::exists(file)) return;
  const YAML::Node doc = readYamlFile(file, 1u << 20);
  if (doc.IsNull()) return;
  if (!doc.IsMap()) throw LoadError(fileName_ + ":1: settings must be a map of keys to values");
  for (const auto& kv : doc) {
    const int line = kv.first.Mark().line + 1;
    const std::string key = kv.first.Scalar();
    if (!kv.second.IsScalar() && !kv.second.IsNull())
      throw LoadError(fileName_ + ":" + std::to_string(line) + ": setting '" + key + "' must be a plain value");
    // emplace() leaves an existing key alone, which is how a duplicate shows. A key without a
    // value is stored as empty text and still counts as set, so text() returns "" rather than the
    // fallback.
    if (!file_.emplace(key, std::pair{kv.second.IsNull() ? std::string() : kv.second.Scalar(), line}).second)
      throw LoadError(fileName_ + ":" + std::to_string(line) + ": setting '" + key + "' is given twice");
  }
}

std::string Settings::environmentName(std::string_view key) {
  std::string name = "SNIPER_";
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::optional<std::string> Settings::find(std::string_view key) const {
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
  if (auto it = file_.find(key); it != file_.end()) return it->second.first;
  return std::nullopt;
}

std::string Settings::text(std::string_view key, std::string_view fallback) const {
  return find(key).value_or(std::string(fallback));
}

// Must test the layers in the same order as find(), or a message would blame the wrong one. The
// bare key is returned when no layer has it, as when choice() refuses its own fallback.
std::string Settings::origin(std::string_view key) const {
  if (overrides_.count(key)) return "--set " + std::string(key);
  if (std::getenv(environmentName(key).c_str())) return environmentName(key);
  if (auto it = file_.find(key); it != file_.end()) return fileName_ + ":" + std::to_string(it->second.second);
  return std::string(key);
}

double Settings::number(std::string_view key, double fallback, double min, double max) const {
  const auto value = find(key);
  // The fallback is returned without a range check.
  if (!value) return fallback;
  double v = 0;
  const char* end = value->data() + value->size();
  const auto [ptr, ec] = std::from_chars(value->data(), end, v);
  // The whole text must be consumed: "10s" parses as 10 but stops at the s and is refused.
  // from_chars also accepts "nan", which would pass both range comparisons, hence isfinite().
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < min || v > max)
    throw LoadError(origin(key) + ": setting '" + std::string(key) + "' must be a number from " +
                    std::to_string(min) + " to " + std::to_string(max) + ", found '" + *value + "'");
  return v;
}

std::string Settings::choice(std::string_view key, std::string_view fallback,
                             std::initializer_list<std::string_view> choices) const {
  const std::string value = text(key, fallback);
  if (std::find(choices.begin(), choices.end(), value) != choices.end()) return value;
  std::string list;
  for (std::string_view c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
  throw LoadError(origin(key) + ": setting '" + std::string(key) + "' must be one of " + list + ", found '" +
                  value + "'");
}

}  // namespace sniper::engine
