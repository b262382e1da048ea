/*
 * Reads the YAML theme file over a default Theme, so a key left out keeps its default. loadTheme
 * walks the top-level keys and passes each value to colourOf, sizeOf or fileOf, which check it
 * before it is stored. The first mistake ends the load with a ThemeError naming the file and line.
 */
#include "platform/window/interface/theme.h"

#include <yaml-cpp/yaml.h>

#include <map>

namespace sniper::window {

namespace {

[[noreturn]] void mistake(const std::filesystem::path& file, const YAML::Node& at, const std::string& what) {
  // The parser counts lines from zero, hence the 1 added.
  throw ThemeError(file.string() + ":" + std::to_string(at.Mark().line + 1) + ": " + what);
}

glm::u8vec4 colourOf(const std::filesystem::path& file, const YAML::Node& v, const std::string& key) {
  if (!v.IsSequence() || (v.size() != 3 && v.size() != 4)) mistake(file, v, "colour " + key + " needs [r, g, b] or [r, g, b, a]");
  // Alpha starts at 255, so a colour of three numbers is opaque.
  glm::u8vec4 c{0, 0, 0, 255};
  for (size_t i = 0; i < v.size(); ++i) {
    int x = -1;
    // decode() reports text or a fraction by returning false, so it ends in the same message as a
    // number out of range.
    if (!YAML::convert<int>::decode(v[i], x) || x < 0 || x > 255) mistake(file, v, "colour " + key + " needs numbers from 0 to 255");
    c[int(i)] = static_cast<unsigned char>(x);
  }
  return c;
}

float sizeOf(const std::filesystem::path& file, const YAML::Node& v, const std::string& key, float most) {
  double x = -1;
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!YAML::convert<double>::decode(v, x) || !(x >= 0 && x <= most))
    mistake(file, v, key + " needs a number from 0 to " + std::to_string(int(most)));
  return float(x);
}

// A file the theme names: absolute, or from the theme's folder.
std::filesystem::path fileOf(const std::filesystem::path& file, const YAML::Node& v, const std::string& what) {
  if (!v.IsScalar()) mistake(file, v, what + " needs a file name");
  const std::filesystem::path named = v.Scalar();
  // For a theme at ui/theme.yaml, the name a.ttf means ui/a.ttf, whatever the working directory.
  const std::filesystem::path found = named.is_absolute() ? named : file.parent_path() / named;
  if (!std::filesystem::is_regular_file(found)) mistake(file, v, "no " + what + " file " + found.string());
  return found;
}

}  // namespace

Theme loadTheme(const std::filesystem::path& file) {
  Theme theme;
  // A missing file is no mistake: the defaults are returned as they are.
  if (!std::filesystem::exists(file)) return theme;
  YAML::Node doc;
  try {
    doc = YAML::LoadFile(file.string());
  } catch (const YAML::Exception& e) {
    throw ThemeError(file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
  // An empty file parses to a null node, not a map, and is refused here.
  if (!doc.IsMap()) mistake(file, doc, "the theme is a map of keys (font, textSize, cornerRadius, colours, pictures)");
  // Each name points at a field of the local theme, so storing through the pointer sets the
  // colour; a new colour needs an entry here to be accepted.
  const std::map<std::string, glm::u8vec4*> colours{
      {"panel", &theme.panel},       {"button", &theme.button}, {"buttonPressed", &theme.buttonPressed},
      {"buttonOff", &theme.buttonOff}, {"buttonSelected", &theme.buttonSelected}, {"buttonText", &theme.buttonText}, {"text", &theme.text},
      {"bar", &theme.bar},           {"track", &theme.track},   {"field", &theme.field},
      {"fieldText", &theme.fieldText}, {"crossHair", &theme.crossHair}, {"scopeDot", &theme.scopeDot},
      {"shade", &theme.shade}};
  for (const auto& kv : doc) {
    const std::string key = kv.first.Scalar();
    if (key == "font") {
      theme.font = fileOf(file, kv.second, "font");
    } else if (key == "pictures" && kv.second.IsMap()) {
      for (const auto& p : kv.second) theme.pictures[p.first.Scalar()] = fileOf(file, p.second, "picture");
    } else if (key == "textSize") {
      theme.textSize = sizeOf(file, kv.second, key, 200);
    } else if (key == "cornerRadius") {
      theme.cornerRadius = sizeOf(file, kv.second, key, 100);
    } else if (key == "colours" && kv.second.IsMap()) {
      for (const auto& c : kv.second) {
        const auto it = colours.find(c.first.Scalar());
        // Reported at the name's own position, so the message leads to the misspelt line rather
        // than to the start of the colours.
        if (it == colours.end()) mistake(file, c.first, "no colour named " + c.first.Scalar());
        *it->second = colourOf(file, c.second, it->first);
      }
    } else {
      mistake(file, kv.first, "no theme key " + key + " (font, textSize, cornerRadius, colours, pictures)");
    }
  }
  return theme;
}

}  // namespace sniper::window
