#pragma once
// What a shot and a blast look like:
//   - a shot fired: a muzzle flash at the barrel for a few hundredths of a second and a tracer
//     from the barrel to where the shot ended, fading within a quarter of a second (real time);
//   - a flying projectile: a trail of its latest positions behind it;
//   - an explosion (media::Explosion): a white flash, a fireball that swells and fades, smoke
//     puffs that rise and spread, then, while it lingers, a thin column of smoke from the wreck;
//     all on scaled time, so slow motion slows them too.
#include <vector>

#include <glm/glm.hpp>

#include "platform/kits/shot_log.h"
#include "platform/media/explosion.h"
#include "platform/window/world/scene_view.h"

namespace sniper::window {

inline constexpr double kTracerSeconds = 0.25;
inline constexpr double kFlashSeconds = 0.06;

// The tracer and flash of `shot`, `age` real seconds after it was fired.
void addShot(const kits::ShotTrace& shot, double age, SceneView& out);
// The explosion at `at`, `age` scaled seconds after it started (nothing before 0 or once over).
void addExplosion(const media::Explosion& blast, glm::vec3 at, double age, std::vector<Shape>& out);
// A trail through `points`, oldest first, fading toward the oldest.
void addTrail(const std::vector<glm::vec3>& points, SceneView& out);
// Whether a blast `age` seconds old has burnt what it blew up (the wreck is drawn dark).
bool burnt(const media::Explosion& blast, double age);

}  // namespace sniper::window
