/*
 * Gives a name a repeatable colour: a hash of its bytes picks hue and brightness, and a named sky
 * is the day sky tinted with its name's colour.
 */
#include "platform/window/world/palette.h"

#include <cmath>
#include <cstdint>

namespace sniper::window {

namespace {

uint32_t fnv1a(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

glm::vec3 fromHsv(float hue, float saturation, float value) {
  // Hue 0 gives k = (5, 3, 1) and ramp = (0, 1, 1): full red, with green and blue lowered by the
  // saturation.
  const glm::vec3 k = glm::mod(glm::vec3(5, 3, 1) + hue * 6.0f, 6.0f);
  const glm::vec3 ramp = glm::clamp(glm::min(k, 4.0f - k), 0.0f, 1.0f);
  return value * (1.0f - saturation * ramp);
}

}  // namespace

glm::vec3 colourOfName(std::string_view name) {
  const uint32_t h = fnv1a(name);
  const float hue = static_cast<float>(h & 0xffff) / 65536.0f;
  const float value = 0.65f + 0.2f * static_cast<float>((h >> 16) & 0xff) / 255.0f;
  return fromHsv(hue, 0.55f, value);
}

glm::vec3 skyColour(std::string_view skyName) {
  if (skyName.empty()) return kDaySky;
  return glm::mix(kDaySky, colourOfName(skyName), 0.35f);
}

}  // namespace sniper::window
