#pragma once
// Colour: a designer's colour, 8 bits a channel. Written "#rrggbb" (or "#rgb") or as
// [r, g, b] with each channel 0 to 255; anything else is a load error naming the value.
#include <cstdint>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace sniper::media {

struct Colour {
  uint8_t r = 255, g = 255, b = 255;

  // Channels from 0 to 1, for drawing.
  engine::Vec3 linear() const { return engine::Vec3(r, g, b) / 255.0f; }
  // "#rrggbb".
  std::string hex() const;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// Parses "#rrggbb" or "#rgb"; false (leaving `out` alone) for anything else.
bool parseHexColour(std::string_view text, Colour& out);

}  // namespace sniper::media

namespace sniper::engine {
template <>
struct FieldTraits<media::Colour> {
  static std::string name() { return "colour"; }
  static void read(const YAML::Node& n, LoadContext& ctx, media::Colour& v);
  static YAML::Node write(const media::Colour& v) { return YAML::Node(v.hex()); }
};
}  // namespace sniper::engine
