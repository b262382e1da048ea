#include "platform/sdk/analytics.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/engine/runtime.h"

namespace sniper::sdk {

namespace {

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

Analytics& analytics(engine::Runtime& rt) { return rt.service<Analytics>(); }

std::filesystem::path Analytics::file() const { return rt_.dataDir() / kFileName; }

void Analytics::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  append("{\"event\":" + jsonString(name) + ",\"params\":{" + jsonString(parameter) + ":" + jsonString(value) + "}}");
}

void Analytics::logLevelUp() { append("{\"event\":" + jsonString(kLevelUp) + "}"); }

void Analytics::append(const std::string& line) {
  std::string where = "the data folder";
  try {
    const std::filesystem::path path = file();
    where = path.string();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out << line << '\n' && out.flush()) return;
  } catch (const std::exception&) {
    // A data folder that cannot be made is reported like any other failed write.
  }
  rt_.log().warning("analytics: could not write an event to " + where);
}

}  // namespace sniper::sdk
