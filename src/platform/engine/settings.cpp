/*
 * Declares every setting in one constant table, checks values against it, and resolves a key
 * through three layers: overrides first, then the environment, then the settings file, with the
 * table's default last. The constructor refuses unknown keys while it gathers the layers and
 * checks values only once all are in place, because the check goes through the same lookup the
 * readers use. The typed readers then parse without testing for failure, so they depend on that
 * earlier check. Messages and documentation build their wording from the same rows.
 */
#include "platform/engine/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace sniper::engine {

namespace {

// 1 << 30 is 1073741824, which a double holds exactly, so the size rows can use it as an upper
// bound without rounding.
constexpr double kGiB = 1 << 30;
constexpr size_t kMaxNameBytes = 256;
// describeRange() spells this limit and the one for names out as literal text, so a change here
// needs the same change there.
constexpr size_t kMaxIdentifierBytes = 128;

// Row order is the order of the generated documentation and of the checks at start. A default is
// kept as text and goes through the same parsing as a given value, but check() skips keys that no
// layer gives, so a new row's default must fit its own kind and range.
constexpr std::array kSettings = {
    SettingRow{"bullet_cam_max_flight_seconds", SettingKind::Number, "20", 0.1, 3600, {},
                "Scaled seconds after which a bullet-camera flight that has not struck ends as a miss (20 s is "
                "1000 units at the default steering speed)."},
    SettingRow{"config_base_url", SettingKind::Download, "", 0, 0, {},
                "Base address of the ad configuration server; the document is this + `AdsXML/` + `package_id` + "
                "`.xml` (a missing final `/` is added). Empty: no configuration server; the download fails at once "
                "and the stored identifiers are used."},
    SettingRow{"package_id", SettingKind::Identifier, "sniper", 0, 0, {},
                "The application's package identifier, the configuration document's name."},
    SettingRow{"reachability", SettingKind::Choice, "lan", 0, 0, "lan|carrier|none",
                "The device's internet reachability at start (headless, the device reports this setting); `none` "
                "means offline for ads until the next start."},
    SettingRow{"stand_in_ads", SettingKind::Choice, "auto", 0, 0, "auto|steered|played",
                "What the stand-in ad networks do. `steered`: what tests and scripts tell them (no fill until "
                "told; a shown ad ends at once as told). `played`: the content's `ads/` is served on 127.0.0.1 "
                "as the configuration server when `config_base_url` is empty, every network fills, and each "
                "shown ad plays on the ad screen until the player leaves it (`docs/ads.md`). `auto`: `played` in "
                "a window a person plays, `steered` everywhere else."},
    SettingRow{"http_connect_timeout_s", SettingKind::Number, "5", 0.01, 600, {},
                "Seconds a download may take to connect."},
    SettingRow{"http_timeout_s", SettingKind::Number, "15", 0.01, 3600, {}, "Seconds a whole download may take."},
    SettingRow{"config_max_bytes", SettingKind::WholeNumber, "1048576", 1, kGiB, {},
                "Largest configuration document taken (1 MiB by default); a longer one is a failed download."},
    SettingRow{"picture_max_bytes", SettingKind::WholeNumber, "8388608", 1, kGiB, {},
                "Largest promotion picture downloaded or read from the cache (8 MiB by default)."},
    SettingRow{"picture_max_pixels", SettingKind::WholeNumber, "16777216", 1, kGiB, {},
                "Largest picture decoded (width x height; 16 megapixels by default); a picture also has at most "
                "16384 pixels a side. The size a file declares is checked before any pixels are allocated."},
    SettingRow{"store_page_url", SettingKind::Link, "market://details?id=com.sniper.game", 0, 0, {},
                "The game's own page in the app store. No front-end screen opens it yet; it is kept for the "
                "components that link to the game itself."},
    SettingRow{"rating_url", SettingKind::Link, "", 0, 0, {},
                "The rating page the main menu's `rateUrl` opens; empty opens nothing (the refusal is logged)."},
    SettingRow{"publisher_url", SettingKind::Link, "market://search?q=pub:Sniper%20Games", 0, 0, {},
                "The publisher's games in the app store, opened by `moregames` of the main menu and the gun shop."},
    SettingRow{"night_vision_shader", SettingKind::Name, "Unlit/Transparent Colored", 0, 0, {},
                "The window: the shader whose materials turn the view to night vision (`docs/window.md`)."},
    SettingRow{"window_night_vision_call", SettingKind::Name, "ActivateNV", 0, 0, {},
                "The window: the call of the button the N key presses."},
    SettingRow{"window_speed_up_call", SettingKind::Name, "GoFasterNow", 0, 0, {},
                "The window: the operation the F key calls."},
    SettingRow{"window_pause_call", SettingKind::Name, "Pause", 0, 0, {},
                "The window: the call of the button pressed when the window loses its focus or is minimised."},
    SettingRow{"window_mouse_sensitivity", SettingKind::Number, "1", 0.05, 20, {},
                "The window: how far the mouse turns the gun in the scope, times the default (the same on screen "
                "at every zoom)."},
};

// "0.01", "3600", "1073741824": the shortest text that reads back as the same number.
std::string shortest(double value) {
  // 32 bytes hold the shortest form of any double, which needs at most 24 characters. Without a
  // format argument to_chars picks the shorter of plain and exponent notation, so 3600 stays
  // "3600" instead of "3.6e+03".
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, ec == std::errc() ? end : text);
}

// The views point into the row's own text, so they stay valid as long as that text does.
// "lan|carrier|none" gives two pieces in the loop and "none" from the push after it; text without
// a bar gives a single choice.
std::vector<std::string_view> choicesOf(const SettingRow& row) {
  std::vector<std::string_view> out;
  std::string_view rest = row.choices;
  for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
    out.push_back(rest.substr(0, bar));
  out.push_back(rest);
  return out;
}

// substr cuts the length down to what is there, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An address of one of `schemes` with something after the scheme, and no blank or control
// character anywhere (a value that could split a request line or a log line).
bool isAddress(std::string_view value, std::initializer_list<std::string_view> schemes) {
  // The cast matters where char is signed: bytes of 0x80 and up would be negative there and count
  // as control characters.
  const bool plain = std::none_of(value.begin(), value.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
  return plain && std::any_of(schemes.begin(), schemes.end(), [&](std::string_view scheme) {
           return startsWith(value, scheme) && value.size() > scheme.size();
         });
}

bool isIdentifierChar(char c) {
  // isalnum is undefined for negative values, hence the cast.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

}  // namespace

std::span<const SettingRow> settingsTable() { return kSettings; }

// The pointer leads into the constant table, so it stays valid for the whole run and callers may
// keep it.
const SettingRow* findSetting(std::string_view key) {
  for (const SettingRow& row : kSettings)
    if (row.name == key) return &row;
  return nullptr;
}

// Choices and character lists carry backticks for the Markdown table; checkSetting() strips them
// for plain messages.
std::string describeRange(const SettingRow& row) {
  switch (row.kind) {
    case SettingKind::Number: return shortest(row.min) + " to " + shortest(row.max);
    case SettingKind::WholeNumber: return "a whole number from " + shortest(row.min) + " to " + shortest(row.max);
    case SettingKind::Choice: {
      const auto choices = choicesOf(row);
      std::string out;
      // The separator goes before each item: nothing for the first, " or " for the last, a comma
      // otherwise. Three choices read "`lan`, `carrier` or `none`".
      for (size_t i = 0; i < choices.size(); ++i)
        out += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + ("`" + std::string(choices[i]) + "`");
      return out;
    }
    case SettingKind::Download: return "empty, or an http or https address";
    case SettingKind::Link: return "empty, or an http, https or market address";
    case SettingKind::Identifier: return "1 to 128 letters, digits, `.`, `_`, `-`";
    case SettingKind::Name: return "text on one line, up to 256 bytes";
  }
  // Reached only by a kind outside the enum, since each case above returns.
  return {};
}

// Cells are inserted as they are, so a description must hold no `|` and no line break, or its
// table row would fall apart. Choices are safe to list because describeRange() joins them with
// commas and "or" instead of bars.
std::string settingsMarkdown() {
  std::string out = "| Key | Default | Range | What it is |\n|---|---|---|---|\n";
  for (const SettingRow& row : kSettings) {
    const std::string fallback = row.fallback.empty() ? "empty" : "`" + std::string(row.fallback) + "`";
    out += "| `" + std::string(row.name) + "` | " + fallback + " | " + describeRange(row) + " | " +
           std::string(row.description) + " |\n";
  }
  return out;
}

// An empty result means the value fits. Otherwise the text continues a sentence that check()
// begins with the origin and the key.
std::string checkSetting(const SettingRow& row, std::string_view value) {
  auto plainRange = [&] {
    std::string range = describeRange(row);
    range.erase(std::remove(range.begin(), range.end(), '`'), range.end());
    return range;
  };
  const char* begin = value.data();
  const char* end = value.data() + value.size();
  switch (row.kind) {
    case SettingKind::Number: {
      double v = 0;
      const auto [ptr, ec] = std::from_chars(begin, end, v);
      // from_chars skips no leading blanks, and ptr must reach the end, so " 5" and "5s" are both
      // refused. It does accept "nan" and "inf"; NaN is neither below min nor above max, so only
      // the isfinite test stops it.
      if (value.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || v < row.min || v > row.max)
        return "must be a number from " + plainRange();
      return {};
    }
    case SettingKind::WholeNumber: {
      int64_t v = 0;
      const auto [ptr, ec] = std::from_chars(begin, end, v);
      // For "1.5" parsing stops at the point, ptr falls short of the end and the value is refused.
      // A number too large for int64_t sets ec.
      if (value.empty() || ec != std::errc() || ptr != end || static_cast<double>(v) < row.min ||
          static_cast<double>(v) > row.max)
        return "must be " + plainRange();
      return {};
    }
    case SettingKind::Choice: {
      const auto choices = choicesOf(row);
      // The whole text must match, case included: "LAN" is not "lan".
      if (std::find(choices.begin(), choices.end(), value) != choices.end()) return {};
      return "must be " + plainRange();
    }
    case SettingKind::Download:
      return value.empty() || isAddress(value, {"http://", "https://"}) ? "" : "must be " + plainRange();
    case SettingKind::Link:
      return value.empty() || isAddress(value, {"http://", "https://", "market://"}) ? "" : "must be " + plainRange();
    case SettingKind::Identifier:
      return !value.empty() && value.size() <= kMaxIdentifierBytes &&
                     std::all_of(value.begin(), value.end(), isIdentifierChar)
                 ? ""
                 : "must be " + plainRange();
    case SettingKind::Name:
      // Blanks and an empty text pass, while tabs and line breaks do not. The cast lets UTF-8
      // bytes through.
      return value.size() <= kMaxNameBytes && std::none_of(value.begin(), value.end(), [](char c) {
               return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
             })
                 ? ""
                 : "must be " + plainRange();
  }
  return {};
}

// Returns the error instead of throwing it, so each caller writes the throw itself. The origin
// opens the message: "--set" or a file and line.
SettingsError unknownSetting(std::string_view key, std::string_view origin) {
  std::vector<std::string> names;
  for (const SettingRow& row : kSettings) names.emplace_back(row.name);
  return SettingsError(std::string(origin) + ": unknown setting '" + printable(key) + "'" + closestOf(key, names) +
                       "; docs/settings.md lists every setting");
}

Settings::Settings(const std::filesystem::path& file, Overrides overrides)
    : fileName_(file.string()), overrides_(std::move(overrides)) {
  // Only the keys are tested here; the values wait for the loop at the end of the constructor.
  for (const auto& [key, value] : overrides_)
    if (!findSetting(key)) throw unknownSetting(key, "--set");
  // A file that does not exist is no error: the other layers and the defaults then stand alone.
  if (std::filesystem::exists(file)) {
    YAML::Node doc;
    try {
      doc = readYamlFile(file, 1u << 20);
    } catch (const LoadError& e) {
      // SettingsError derives from LoadError, so handlers of either type catch the rethrown
      // failure.
      throw SettingsError(e.what());
    }
    // An empty file reads as null and is accepted; the loop below then finds no pairs.
    if (!doc.IsNull() && !doc.IsMap()) throw SettingsError(fileName_ + ":1: settings must be a map of keys to values");
    for (const auto& kv : doc) {
      // YAML marks count lines from zero, messages from one.
      const std::string at = fileName_ + ":" + std::to_string(kv.first.Mark().line + 1);
      const std::string key = kv.first.Scalar();
      if (!kv.second.IsScalar() && !kv.second.IsNull())
        throw SettingsError(at + ": setting '" + printable(key) + "' must be a plain value");
      if (!findSetting(key)) throw unknownSetting(key, at);
      // A key with nothing after it (`rating_url:`) is stored as empty text, which a link accepts
      // and a number refuses. emplace leaves an existing entry alone and reports false, which is
      // how a repeated key is noticed; the message gives the line of the repeat.
      if (!file_.emplace(key, std::pair{kv.second.IsNull() ? std::string() : kv.second.Scalar(), kv.first.Mark().line + 1})
               .second)
        throw SettingsError(at + ": setting '" + key + "' is given twice");
    }
  }
  for (const SettingRow& row : kSettings) check(row);
}

void Settings::check(const SettingRow& row) const {
  const auto value = find(row.name);
  // No layer gives the key, so the default applies.
  if (!value) return;
  // origin() asks the layers in the same order as find(), so the message names the layer that
  // supplied this value. Keep the two in step.
  if (const std::string why = checkSetting(row, *value); !why.empty())
    throw SettingsError(origin(row.name) + ": setting '" + std::string(row.name) + "' " + why + ", found '" +
                        printable(*value) + "'");
}

void Settings::set(std::string key, std::string value) {
  // The row is looked up before the key is moved into the map; afterwards only `row` may be used.
  const SettingRow* row = findSetting(key);
  if (!row) throw unknownSetting(key, "--set");
  // Stored before the check because check() reads through find(), where an override wins over the
  // other layers.
  overrides_[std::move(key)] = std::move(value);
  check(*row);
}

std::string Settings::environmentName(std::string_view key) {
  std::string name = "SNIPER_";
  // toupper needs a value in unsigned char range; underscores and digits come through unchanged.
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::optional<std::string> Settings::find(std::string_view key) const {
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  // The environment is read at each lookup. A variable that is set but empty still counts as a
  // value and hides the file's entry.
  if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
  if (auto it = file_.find(key); it != file_.end()) return it->second.first;
  return std::nullopt;
}

std::string Settings::text(std::string_view key) const {
  const SettingRow* row = findSetting(key);
  // An unknown key here is a mistake in the calling code and not in the player's input, hence
  // logic_error instead of SettingsError.
  if (!row) throw std::logic_error("no setting '" + std::string(key) + "' in the settings table");
  return find(key).value_or(std::string(row->fallback));
}

double Settings::number(std::string_view key) const {
  const std::string value = text(key);
  double v = 0;
  std::from_chars(value.data(), value.data() + value.size(), v);  // checked when the settings were made
  return v;
}

// Meant for WholeNumber rows: on a Number value such as "0.5" parsing would stop at the point and
// give 0.
int64_t Settings::wholeNumber(std::string_view key) const {
  const std::string value = text(key);
  int64_t v = 0;
  std::from_chars(value.data(), value.data() + value.size(), v);
  return v;
}

std::string Settings::origin(std::string_view key) const {
  if (overrides_.count(key)) return "--set " + std::string(key);
  if (std::getenv(environmentName(key).c_str())) return environmentName(key);
  if (auto it = file_.find(key); it != file_.end()) return fileName_ + ":" + std::to_string(it->second.second);
  // No layer has the key, so there is no place to name but the key itself.
  return std::string(key);
}

}  // namespace sniper::engine
