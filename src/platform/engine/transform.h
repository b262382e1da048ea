#pragma once
// The position, rotation and scale of a scene object, local to its parent; world values are
// derived on demand from the parent chain.
#include "platform/engine/math.h"

namespace sniper::engine {

class GameObject;

enum class Space { Self, World };

// Every transform is part of its object (GameObject derives from it), which makes it.
class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const;
  Transform* parent() const;
  // Re-parents the object (nullptr: to the scene root). With keepWorld the world position,
  // rotation and scale stay; otherwise the local values stay.
  void setParent(Transform* parent, bool keepWorld = true);
  size_t childCount() const;
  Transform& child(size_t index) const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat r) { localRotation_ = glm::normalize(r); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = quatFromEuler(degrees); }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Rotates by Euler degrees, about the object's own axes (Self) or the world's.
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  // Rotates by `degrees` about `axis` passing through the world point `point`.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  // Turns the object so its forward points at `target`, its up toward `worldUp`.
  void lookAt(Vec3 target, Vec3 worldUp = kUp);
  void translate(Vec3 offset, Space space = Space::Self);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

 private:
  friend class GameObject;
  Transform() = default;

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace sniper::engine
