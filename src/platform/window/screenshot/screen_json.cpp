#include "platform/window/screenshot/screen_json.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/json_text.h"

namespace sniper::window {

namespace {

std::string number(float v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}

std::string box(const ui::Box& b) {
  return "[" + number(b.x) + ", " + number(b.y) + ", " + number(b.w) + ", " + number(b.h) + "]";
}

}  // namespace

std::string screenJson(const ScreenRecord& record) {
  using engine::jsonQuoted;
  std::string out = "{\"scene\": " + jsonQuoted(record.scene) + ", \"size\": [" + std::to_string(record.width) + ", " +
                    std::to_string(record.height) + "],\n \"widgets\": [";
  const char* sep = "\n  ";
  for (const ui::Widget& w : record.widgets) {
    out += sep;
    out += "{\"path\": " + jsonQuoted(w.object->path()) + ", \"kind\": \"" + ui::kindName(w.kind) + "\", \"rect\": " +
           box(w.rect) + ", \"text\": " + jsonQuoted(w.text) + ", \"icon\": " + jsonQuoted(w.icon) +
           (w.selected ? ", \"selected\": true" : "") + (w.popUp ? ", \"popUp\": true}" : "}");
    sep = ",\n  ";
  }
  out += "],\n \"objects\": [";
  sep = "\n  ";
  for (const DrawnObject& o : record.objects) {
    out += sep;
    out += "{\"path\": " + jsonQuoted(o.path) + ", \"model\": " + jsonQuoted(o.model) + ", \"colour\": [" +
           std::to_string(o.colour.x) + ", " + std::to_string(o.colour.y) + ", " + std::to_string(o.colour.z) +
           "], \"rect\": " + box(o.rect) + "}";
    sep = ",\n  ";
  }
  return out + "]}\n";
}

void writeScreenJson(const std::filesystem::path& file, const ScreenRecord& record) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << screenJson(record);
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace sniper::window
