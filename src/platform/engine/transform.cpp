/*
 * Gives each object its place in the world from a stored local position, rotation and scale. World
 * values are not kept: each read climbs the parent chain, so it costs more the deeper the object
 * sits, and each world setter converts back to local values through the parent. The hierarchy
 * itself belongs to GameObject, which this code asks for parents and children.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace sniper::engine {

// Valid only while each Transform is the base part of a GameObject; on a free-standing one the
// cast would be undefined.
GameObject& Transform::gameObject() const { return static_cast<GameObject&>(const_cast<Transform&>(*this)); }

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  gameObject().setParent(parent ? &parent->gameObject() : nullptr, keepWorld);
}

size_t Transform::childCount() const { return gameObject().childCount(); }
Transform& Transform::child(size_t index) const { return gameObject().child(index).transform(); }

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
  // rounding errors from building up over repeated turns.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplies axis by axis and ignores rotation, so transformPoint() does not use it.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

// Level by level, so a non-uniform scale above a rotated object stretches along the scaled
// axis (folding the chain into one lossy scale and one rotation would not).
Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the point
  // (1,0,0) lands on (7,0,0).
  const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  // The outer levels are undone first, the reverse of transformPoint().
  const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  const Vec3 s = localScale_;
  // An axis scaled to zero divides by 1 instead, which keeps the result finite.
  const Vec3 safe{s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y, s.z == 0 ? 1 : s.z};
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / safe;
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  const Quat delta = quatFromEuler(eulerDegrees);
  if (space == Space::Self)
    localRotation_ = glm::normalize(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  const Quat q = angleAxis(degrees, axis);
  // Swings the offset from the point, then turns the object by the same amount, so it keeps the
  // same side towards the point.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Transform::translate(Vec3 offset, Space space) {
  // A Self offset is turned but not scaled: length 1 moves one world unit at any scale.
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

}  // namespace sniper::engine
