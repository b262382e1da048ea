#pragma once
// Settings: what the game leaves to the one who runs it (store addresses, the ad configuration
// server, time-outs and size caps). Three layers, weakest first: the content folder's
// `settings.yaml` (a map of keys to plain values), the environment variable `SNIPER_` + the key
// in capitals, and overrides given on the command line (`--set KEY=VALUE`). Every key is
// optional: the reader names its default.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sniper::engine {

class Settings {
 public:
  using Overrides = std::map<std::string, std::string, std::less<>>;

  Settings() = default;
  // Reads `file` when it exists. Throws LoadError naming the file and line on a malformed one.
  Settings(const std::filesystem::path& file, Overrides overrides);

  // The value of `key` as text, from the strongest layer that has it.
  std::optional<std::string> find(std::string_view key) const;
  std::string text(std::string_view key, std::string_view fallback = {}) const;
  // A number in [min, max]. Throws LoadError naming the key, its layer and the range when the
  // value is not such a number.
  double number(std::string_view key, double fallback, double min, double max) const;
  // One of `choices`. Throws LoadError naming the key and the choices otherwise.
  std::string choice(std::string_view key, std::string_view fallback,
                     std::initializer_list<std::string_view> choices) const;

  // Sets `key` in the strongest layer, as `--set` would (a script's local server, for one).
  void set(std::string key, std::string value) { overrides_[std::move(key)] = std::move(value); }

  // "SNIPER_STORE_PAGE_URL" for "store_page_url".
  static std::string environmentName(std::string_view key);

 private:
  // Where a key's value came from, for messages: "settings.yaml:3", "SNIPER_X", "--set".
  std::string origin(std::string_view key) const;

  std::map<std::string, std::pair<std::string, int>, std::less<>> file_;  // value, line
  std::string fileName_;
  Overrides overrides_;
};

}  // namespace sniper::engine
