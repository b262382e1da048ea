#pragma once
// Vector and rotation helpers in the engine's conventions: a left-handed, y-up world where
// Euler angles are degrees applied about z, then x, then y, and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sniper::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

// Rotation from Euler degrees (x, y, z), applied about z first, then x, then y.
Quat quatFromEuler(Vec3 degrees);
// Euler degrees of a rotation, each component in [0, 360).
Vec3 eulerFromQuat(Quat q);
// Rotation of `degrees` about `axis` (any length but zero).
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward (+z) looks along `forward` with its up as close to `up` as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

// The signed shortest difference from `from` to `to`, in (-180, 180].
float deltaAngle(float from, float to);
// Interpolates from angle `a` toward angle `b` along the shorter way; t is clamped to [0, 1].
float lerpAngle(float a, float b, float t);
// Wraps an angle into [0, 360).
float wrapAngle(float degrees);
// Moves `current` toward `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec3 lerp(Vec3 a, Vec3 b, float t);     // t clamped to [0, 1]
float clamp01(float t);
float distance(Vec3 a, Vec3 b);

}  // namespace sniper::engine
