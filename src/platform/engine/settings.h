#pragma once
// Settings: what the game leaves to the one who runs it (store addresses, the ad configuration
// server, time-outs and size caps). Three layers, weakest first: the content folder's
// `settings.yaml` (a map of keys to plain values), the environment variable `SNIPER_` + the key
// in capitals, and overrides given on the command line (`--set KEY=VALUE`).
//
// Every key is declared once, in settingsTable(): its name, default, kind and range, and what
// it is. The readers, `--set`, the documentation and the messages all take it from there, and
// every value of every layer is checked against it when the settings are made, so a bad one
// stops the game at start, never at first use.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/load_context.h"

namespace sniper::engine {

// A setting's value does not fit its key, or names no key. The message names the key, where
// the value came from and what the key takes.
class SettingsError : public LoadError {
 public:
  using LoadError::LoadError;
};

enum class SettingKind {
  Number,       // a finite decimal number within [min, max]
  WholeNumber,  // an integer within [min, max]; "1.5" is refused, not cut down
  Choice,       // one of `choices` ("lan|carrier|none")
  Download,     // empty, or an http:// or https:// address
  Link,         // empty, or an address the device opens: http://, https:// or market://
  Identifier,   // 1 to 128 letters, digits, '.', '_' or '-'
  Name,         // any text on one line, up to 256 bytes
};

struct SettingRow {
  std::string_view name;
  SettingKind kind;
  std::string_view fallback;  // the default, as it would be written in settings.yaml
  double min = 0;             // Number and WholeNumber
  double max = 0;
  std::string_view choices{};  // Choice: the values, separated by '|'
  std::string_view description{};
};

// Every setting the game reads, by name.
std::span<const SettingRow> settingsTable();
// The declaration of `key`, or nullptr when no such setting exists.
const SettingRow* findSetting(std::string_view key);
// What a key takes, as the documentation and the messages say it: "0.01 to 3600", "lan, carrier
// or none", "an http or https address".
std::string describeRange(const SettingRow& row);
// The settings table as the Markdown table of docs/settings.md.
std::string settingsMarkdown();
// Why `value` does not fit `row` ("must be a whole number from 1 to 1073741824"), or empty.
std::string checkSetting(const SettingRow& row, std::string_view value);
// An error for the unknown `key` given at `origin`, naming the closest known key.
SettingsError unknownSetting(std::string_view key, std::string_view origin);

class Settings {
 public:
  using Overrides = std::map<std::string, std::string, std::less<>>;

  // Every key at its default.
  Settings() = default;
  // Reads `file` when it exists and checks every value of every layer. Throws LoadError naming
  // the file and line on a malformed file, and SettingsError on an unknown key or a bad value.
  Settings(const std::filesystem::path& file, Overrides overrides);

  // The value of `key` from the strongest layer that has it, else its default. `key` must be
  // in the table (a misspelt key in the code is a logic_error).
  std::string text(std::string_view key) const;
  double number(std::string_view key) const;
  int64_t wholeNumber(std::string_view key) const;

  // Sets `key` in the strongest layer, as `--set` would (a script's local server, for one).
  // Throws SettingsError as the constructor does.
  void set(std::string key, std::string value);

  // "SNIPER_STORE_PAGE_URL" for "store_page_url".
  static std::string environmentName(std::string_view key);

 private:
  std::optional<std::string> find(std::string_view key) const;
  // Where a key's value came from, for messages: "settings.yaml:3", "SNIPER_X", "--set x".
  std::string origin(std::string_view key) const;
  void check(const SettingRow& row) const;

  std::map<std::string, std::pair<std::string, int>, std::less<>> file_;  // value, line
  std::string fileName_;
  Overrides overrides_;
};

}  // namespace sniper::engine
