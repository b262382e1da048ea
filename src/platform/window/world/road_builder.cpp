#include "platform/window/world/road_builder.h"

#include <cmath>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/kits/spline_mover.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/media/material.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/window/world/model_shapes.h"

namespace sniper::window {

namespace {

// Over the terrain, whose top is the ground, and the paving on it: far enough apart that the
// depth buffer tells them apart a few hundred metres off.
constexpr float kRoadTop = 0.1f;
constexpr float kGroundStep = 0.05f;  // paths' ground heights are kept to this step: drivers'
                                      // paths a centimetre apart are one road
constexpr glm::vec3 kAsphalt{0.27f, 0.28f, 0.30f};
constexpr glm::vec3 kMarkWhite{0.94f, 0.94f, 0.91f};

// A flat box from `a` to `b` (on the ground) `width` wide, its top at `top` over them.
Shape slab(const Shape& look, glm::vec3 a, glm::vec3 b, float width, float top, float thickness) {
  const glm::vec3 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  const float yaw = std::atan2(d.x, d.z);
  glm::vec3 middle = (a + b) * 0.5f;
  middle.y = std::min(a.y, b.y) + top - thickness / 2;
  Shape s = look;
  s.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1), middle), yaw, glm::vec3(0, 1, 0)),
                       glm::vec3(width, thickness, length));
  return s;
}

// The bottom of a driven object below its path's points: its box collider's lowest face.
float heightOverGround(const engine::GameObject& obj) {
  const auto* box = obj.getComponent<physics::BoxCollider>();
  if (!box) return 0;
  const float scale = std::abs(obj.transform().lossyScale().y);
  return (box->size.y / 2 - box->center.y) * scale;
}

bool flies(const engine::GameObject& obj) {
  const auto* body = obj.getComponent<physics::Rigidbody>();
  return body && !body->useGravity && !body->isKinematic;
}

// Seen when its object, or (for one not yet switched on) its parent, is active.
bool inPlay(const engine::GameObject& obj) {
  return obj.activeInHierarchy() || (obj.parent() && obj.parent()->activeInHierarchy());
}

}  // namespace

std::vector<Shape> RoadBuilder::pieces(const std::vector<glm::vec3>& points, bool loops, const Shape& asphalt) {
  std::vector<Shape> out;
  const size_t n = points.size();
  const size_t segments = loops && n > 2 ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const glm::vec3 a = points[i], b = points[(i + 1) % n];
    const glm::vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length < 0.01f) continue;
    const glm::vec3 along = glm::vec3(d.x, 0, d.z) / length;
    out.push_back(slab(asphalt, a - along * (kRoadWidth / 2), b + along * (kRoadWidth / 2), kRoadWidth, kRoadTop, 0.1f));
  }
  return out;
}

void RoadBuilder::addPath(const std::vector<glm::vec3>& points, bool loops, std::vector<Shape>& out) {
  if (points.size() < 2) return;
  std::vector<float> key;
  for (const glm::vec3& p : points) key.insert(key.end(), {p.x, p.y, p.z});
  key.push_back(loops ? 1.0f : 0.0f);
  auto it = built_.find(key);
  if (it == built_.end()) it = built_.emplace(key, pieces(points, loops, asphalt_)).first;
  out.insert(out.end(), it->second.begin(), it->second.end());
}

void RoadBuilder::add(engine::Runtime& rt, std::vector<Shape>& out) {
  const auto asphalt = rt.assets().get<media::Material>("Asphalt"), marks = rt.assets().get<media::Material>("LaneMark");
  Shape look;
  paint(look, asphalt.get(), nightShader_);
  if (!asphalt) look.colour = kAsphalt;
  look.pattern = kRoadPattern;
  Shape lines;
  paint(lines, marks.get(), nightShader_);
  look.lines = marks ? lines.colour : kMarkWhite;
  if (look.colour != asphalt_.colour || look.lines != asphalt_.lines || look.glows != asphalt_.glows) built_.clear();
  asphalt_ = look;
  // Paths already drawn this frame: drivers of one road share it.
  std::set<std::pair<std::vector<float>, bool>> drawn;
  const auto once = [&](std::vector<glm::vec3> points, bool loops) {
    std::vector<float> key;
    for (const glm::vec3& p : points) key.insert(key.end(), {p.x, p.y, p.z});
    if (drawn.insert({key, loops}).second) addPath(points, loops, out);
  };
  for (const kits::VehicleDriver* driver : rt.findObjectsOfType<kits::VehicleDriver>(true)) {
    const engine::GameObject& obj = driver->gameObject();
    if (!inPlay(obj) || flies(obj) || driver->path().size() < 2) continue;
    std::vector<glm::vec3> ground = driver->path();
    for (glm::vec3& p : ground) p.y = std::round((p.y - heightOverGround(obj)) / kGroundStep) * kGroundStep;
    once(std::move(ground), driver->loops());
  }
  for (const kits::SplineMover* track : rt.findObjectsOfType<kits::SplineMover>(true))
    if (inPlay(track->gameObject())) once(track->points(), track->loops());
}

}  // namespace sniper::window
