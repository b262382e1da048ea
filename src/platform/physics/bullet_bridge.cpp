/*
 * Turns collider descriptions into Bullet shapes and decides which actors may meet. buildShape()
 * uses the signed scale for the centre and its absolute value for the size, then hands over to
 * box(), sphere() or capsule(), which also work out the volume. mayTouch() weighs the mobility()
 * of both actors, and colliderAt() leads from a compound child back to its collider.
 */
#include "platform/physics/bullet_bridge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sniper::physics {

namespace {

constexpr float kMinExtent = 1e-4f;  // Bullet cannot build a shape of no size
constexpr float kBoxMargin = 0.04f;  // Bullet's usual margin; smaller for thin boxes

float ballVolume(float r) { return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r; }

BuiltShape box(const ShapeDesc& desc, engine::Vec3 s, const btTransform& frame) {
  // Each half edge is clamped on its own, so a flat box keeps its other edges. Extents (2, 1, 0.1)
  // at scale 1 give halves (1, 0.5, 0.05), a margin of 0.025 and a volume of 0.2.
  const engine::Vec3 half = glm::max(glm::abs(desc.extents) * s * 0.5f, engine::Vec3(kMinExtent));
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  // setMargin keeps the box's outer size and moves its rounded core inward.
  shape->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return {std::move(shape), frame, 8 * half.x * half.y * half.z};
}

BuiltShape sphere(const ShapeDesc& desc, engine::Vec3 s, const btTransform& frame) {
  // A ball stays a ball under uneven scale by taking the largest component.
  const float r = std::max(std::abs(desc.extents.x) * std::max({s.x, s.y, s.z}), kMinExtent);
  return {std::make_unique<btSphereShape>(r), frame, ballVolume(r)};
}

BuiltShape capsule(const ShapeDesc& desc, engine::Vec3 s, const btTransform& frame) {
  const int axis = desc.axis;
  // With axis 1 the modulo picks components 2 and 0. Radius 0.5 and height 2 at scale (1, 3, 2)
  // give r = 1 and a cylinder of 6 - 2 = 4; a height below 2r leaves a plain ball.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(std::abs(desc.extents.x) * across, kMinExtent);
  const float cylinder = std::max(std::abs(desc.extents.y) * s[axis] - 2 * r, 0.0f);
  std::unique_ptr<btConvexShape> shape;
  if (axis == 0)
    shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 2)
    shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  else
    shape = std::make_unique<btCapsuleShape>(r, cylinder);
  return {std::move(shape), frame, ballVolume(r) + std::numbers::pi_v<float> * r * r * cylinder};
}

}  // namespace

Pose poseOf(const engine::GameObject& obj) { return {obj.transform().position(), obj.transform().rotation()}; }

BodySettings settingsOf(const Rigidbody& body) {
  return {.mass = body.mass,
          .kinematic = body.isKinematic,
          .drag = body.drag,
          .angularDrag = body.angularDrag,
          .gravity = body.useGravity};
}

Collider* Actor::colliderAt(int child) const {
  if (!object || !object->getCollisionShape()->isCompound()) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
  if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

Mobility Actor::mobility() const {
  switch (kind) {
    case Kind::Static:
      return Mobility::Static;
    case Kind::Character:
      return Mobility::Kinematic;
    // A trigger follows its body's current isKinematic, while a Body answers from the settings its
    // Bullet object was made with.
    case Kind::Trigger:
      if (!body) return Mobility::Static;
      return body->isKinematic ? Mobility::Kinematic : Mobility::Dynamic;
    case Kind::Body:
      return settings.kinematic ? Mobility::Kinematic : Mobility::Dynamic;
  }
  return Mobility::Static;
}

int layerOf(const Collider& c) {
  const int layer = c.gameObject().layer();
  return layer >= 0 && layer < PhysicsWorld::kLayers ? layer : 0;
}

bool mayTouch(const Actor& a, const Actor& b) {
  // Null bodies must not count as equal, or two bodiless actors would be taken for parts of one.
  if (a.body && a.body == b.body) return false;  // parts of one body
  if (a.colliders.empty() || b.colliders.empty()) return false;
  // For a trigger pair one kinematic side is enough. Solid pairs need a dynamic side, so a
  // character and a static wall make no contact here.
  if (a.kind == Actor::Kind::Trigger || b.kind == Actor::Kind::Trigger)
    return a.mobility() != Mobility::Static || b.mobility() != Mobility::Static;
  return a.mobility() == Mobility::Dynamic || b.mobility() == Mobility::Dynamic;
}

BuiltShape buildShape(const ShapeDesc& desc, engine::Vec3 scale) {
  const engine::Vec3 s = glm::abs(scale);
  // The centre keeps the scale's sign: (1, 0, 0) at scale (-2, 1, 1) lands at (-2, 0, 0).
  const btTransform frame(btQuaternion::getIdentity(), toBt(desc.center * scale));
  switch (desc.kind) {
    case ShapeDesc::Kind::Sphere:
      return sphere(desc, s, frame);
    case ShapeDesc::Kind::Capsule:
      return capsule(desc, s, frame);
    case ShapeDesc::Kind::Box:
      break;
  }
  return box(desc, s, frame);
}

}  // namespace sniper::physics
