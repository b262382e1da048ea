/*
 * Reads designers' colours from hex text or a three-number list and formats them as hex. The YAML
 * reader hands scalars to parseHexColour and reports what it rejects through the load context.
 */
#include "platform/media/colour.h"

#include <cstdio>

namespace sniper::media {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Colour::hex() const {
  // Seven characters and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
  return text;
}

bool parseHexColour(std::string_view text, Colour& out) {
  if (text.empty() || text.front() != '#') return false;
  text.remove_prefix(1);
  const bool shortForm = text.size() == 3;
  if (!shortForm && text.size() != 6) return false;
  uint8_t channels[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = hexDigit(text[shortForm ? i : 2 * i]);
    const int lo = hexDigit(text[shortForm ? i : 2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    // A short digit is doubled: 8 * 17 = 136 = 0x88, so #f80 equals #ff8800.
    channels[i] = static_cast<uint8_t>(shortForm ? hi * 17 : hi * 16 + lo);
  }
  out = {channels[0], channels[1], channels[2]};
  return true;
}

}  // namespace sniper::media

namespace sniper::engine {

void FieldTraits<media::Colour>::read(const YAML::Node& n, LoadContext& ctx, media::Colour& v) {
  if (n.IsScalar()) {
    if (!media::parseHexColour(n.Scalar(), v)) ctx.fail(n, "expected a colour \"#rrggbb\" or [r, g, b], found " + describe(n));
    return;
  }
  // ctx.fail does not return, so below this line n has exactly three items.
  if (!n.IsSequence() || n.size() != 3) ctx.fail(n, "expected a colour \"#rrggbb\" or [r, g, b], found " + describe(n));
  uint8_t channels[3];
  // The bounds 0 and 255 are passed so that the cast to eight bits loses nothing.
  for (int i = 0; i < 3; ++i) channels[i] = static_cast<uint8_t>(readInteger(n[i], ctx, 0, 255));
  v = {channels[0], channels[1], channels[2]};
}

}  // namespace sniper::engine
