/*
 * Turns a shot, a blast or a projectile's path into things to draw, appended to the caller's
 * lists. Nothing is kept between calls: looks are worked out afresh from the age or points passed
 * in, so the same input gives the same picture. An explosion's flash, fireball and smoke overlap
 * in time, and burnt() reads the same fire length that shapes the fireball.
 */
#include "platform/window/world/effects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace sniper::window {

namespace {

constexpr glm::vec3 kFlash{1.0f, 0.95f, 0.8f};
constexpr glm::vec3 kFire{1.0f, 0.55f, 0.12f};
constexpr glm::vec3 kEmber{0.75f, 0.18f, 0.05f};
constexpr glm::vec3 kSmoke{0.22f, 0.22f, 0.23f};
constexpr glm::vec3 kTracer{1.0f, 0.92f, 0.6f};
constexpr int kPuffs = 7;
constexpr int kColumnPuffs = 5;

Shape ball(glm::vec3 at, float radius, glm::vec3 colour, float opacity, float emissive) {
  Shape s;
  s.primitive = Primitive::Sphere;
  // The unit sphere has diameter 1, hence twice the radius.
  s.model = glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(2 * radius));
  s.colour = colour;
  s.opacity = std::clamp(opacity, 0.0f, 1.0f);
  s.emissive = emissive;
  return s;
}

// A fixed spread of puffs around the blast, the same for every blast.
glm::vec3 puffDirection(int i) {
  const float a = static_cast<float>(i) * 2.39996f;  // the golden angle keeps them apart
  return {std::cos(a) * 0.8f, 0.6f + 0.1f * static_cast<float>(i % 3), std::sin(a) * 0.8f};
}

}  // namespace

void addShot(const kits::ShotTrace& shot, double age, SceneView& out) {
  if (age < 0 || age > kTracerSeconds) return;
  const float fade = 1.0f - static_cast<float>(age / kTracerSeconds);
  // The tracer's bright head runs ahead of its fading tail.
  const float head = std::min(1.0f, static_cast<float>(age / (kTracerSeconds * 0.3)));
  // The head arrives after 30% of the tracer's life, 0.075 s: at 0.03 s it is 0.4 of the way along
  // and `fade` is 0.88.
  out.streaks.push_back({shot.from, glm::mix(shot.from, shot.to, head), kTracer, 3, fade});
  if (age <= kFlashSeconds) out.glows.push_back({shot.from, kFlash, 70, 1.0f - static_cast<float>(age / kFlashSeconds) * 0.5f});
}

void addExplosion(const media::Explosion& blast, glm::vec3 at, double age, std::vector<Shape>& out) {
  if (age < 0) return;
  const float t = static_cast<float>(age), r = blast.radius(), fire = blast.fireSeconds();
  if (t < 0.15f) out.push_back(ball(at, r * (0.5f + 2 * t), kFlash, 0.9f, 1));
  if (t < fire) {
    const float k = t / fire;
    // The square root makes the fireball swell fast, then slow: a quarter through, it already has
    // 0.725 of the radius.
    const float swell = r * (0.45f + 0.55f * std::sqrt(k));
    out.push_back(ball(at + glm::vec3(0, r * 0.4f * k, 0), swell, glm::mix(kFire, kEmber, k), 0.95f - 0.6f * k, 1));
  }
  const float smoke = blast.smokeSeconds();
  if (t > 0.1f && t < smoke) {
    const float k = (t - 0.1f) / smoke;
    for (int i = 0; i < kPuffs; ++i) {
      const glm::vec3 drift = puffDirection(i) * r * (0.6f + 1.4f * k) + glm::vec3(0, 3.0f * t, 0);
      out.push_back(ball(at + drift, r * (0.5f + 0.9f * k), kSmoke, 0.6f * (1 - k), 0));
    }
  }
  if (blast.lingers() && t > fire) {
    // A column of puffs, each rising from the wreck and thinning out, one after another.
    for (int j = 0; j < kColumnPuffs; ++j) {
      // A puff's cycle takes 4 s and the five start a fifth apart. Opacity is down to 0 as the
      // phase wraps, so the jump back to the wreck is not seen.
      const float phase = std::fmod((t - fire) * 0.25f + static_cast<float>(j) / kColumnPuffs, 1.0f);
      const glm::vec3 rise(0.6f * phase, 0.5f + 9 * phase, 0.3f * phase);
      out.push_back(ball(at + rise, 0.6f + 1.6f * phase, kSmoke, 0.45f * (1 - phase), 0));
    }
  }
}

void addTrail(const std::vector<glm::vec3>& points, SceneView& out) {
  for (size_t i = 1; i < points.size(); ++i) {
    // Starting at 1 leaves fewer than two points without a streak. Four points give k = 0.25, 0.5
    // and 0.75, strongest at the newest.
    const float k = static_cast<float>(i) / static_cast<float>(points.size());
    out.streaks.push_back({points[i - 1], points[i], glm::vec3(0.9f, 0.9f, 0.85f), 4 * k + 1, 0.7f * k});
  }
}

// By then the fireball is about three quarters of the blast's radius, which helps hide the change.
bool burnt(const media::Explosion& blast, double age) { return age > 0.3 * blast.fireSeconds(); }

}  // namespace sniper::window
