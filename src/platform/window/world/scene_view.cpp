#include "platform/window/world/scene_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/kits/player_controller.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_look.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/window/world/palette.h"

namespace sniper::window {

namespace {

constexpr float kGroundFlatness = 0.05f;  // height under this share of the width: ground
constexpr float kGroundWidth = 20;        // and at least this wide
constexpr float kBodyWidth = 0.6f;        // a skinned body drawn without a collider
constexpr float kBodyHeight = 1.8f;

glm::mat4 placement(glm::vec3 position, glm::quat rotation) {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

glm::mat4 worldMatrix(const engine::Transform& t) {
  return glm::scale(placement(t.position(), t.rotation()), t.lossyScale());
}

bool wearsLook(const media::Material& m, const std::string& shader) {
  return m.shader() && m.shader()->name() == shader;
}

class Gatherer {
 public:
  Gatherer(SceneView& out, const std::string& nightShader) : out_(out), nightShader_(nightShader) {}

  void visit(const engine::GameObject& obj, bool underCollider) {
    if (!obj.activeInHierarchy()) return;
    bool collider = false;
    for (const physics::Collider* c : obj.getComponents<physics::Collider>()) {
      if (!c->enabled()) continue;
      collider = true;
      if (!c->isTrigger) addCollider(obj, *c);  // trigger volumes are not seen
    }
    if (!collider && !underCollider)
      for (const media::Renderer* r : obj.getComponents<media::Renderer>())
        if (r->enabled()) addRenderer(obj, *r);
    for (const auto& child : obj.children()) visit(*child, underCollider || collider);
  }

 private:
  // The colour of a material (none: the object's own, greyed); a night-vision material glows.
  void paint(Shape& s, const media::Material* m, const engine::GameObject& obj) {
    s.colour = m ? colourOfName(m->name()) : glm::mix(kUnpainted, colourOfName(obj.name()), 0.35f);
    s.glows = m && wearsLook(*m, nightShader_);
  }

  void add(Primitive p, const glm::mat4& model, const Shape& look) {
    // A shape around the eye would hide everything behind its inside faces.
    const glm::vec3 local = glm::inverse(model) * glm::vec4(out_.eye, 1);
    if (glm::all(glm::lessThan(glm::abs(local), glm::vec3(0.5f)))) return;
    Shape s = look;
    s.primitive = p;
    s.model = model;
    out_.shapes.push_back(s);
  }

  void addCollider(const engine::GameObject& obj, const physics::Collider& c) {
    const engine::Transform& t = obj.transform();
    const physics::ShapeDesc d = c.shapeDesc();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::mat4 at = placement(t.transformPoint(d.center), t.rotation());
    Shape look;
    const media::Renderer* dress = obj.getComponentInChildren<media::Renderer>();
    paint(look, dress && dress->enabled() ? dress->material().get() : nullptr, obj);
    switch (d.kind) {
      case physics::ShapeDesc::Kind::Box: {
        const glm::vec3 size = d.extents * scale;
        const float width = std::min(size.x, size.z);
        if (!dress && size.y < kGroundFlatness * width && width >= kGroundWidth) look.colour = kGround;
        add(Primitive::Box, glm::scale(at, size), look);
        break;
      }
      case physics::ShapeDesc::Kind::Sphere:
        add(Primitive::Sphere, glm::scale(at, glm::vec3(2 * d.extents.x * std::max({scale.x, scale.y, scale.z}))), look);
        break;
      case physics::ShapeDesc::Kind::Capsule:
        addCapsule(at, d, scale, look);
        break;
    }
  }

  // A cylinder between two half balls, along the capsule's axis.
  void addCapsule(const glm::mat4& at, const physics::ShapeDesc& d, glm::vec3 scale, const Shape& look) {
    const int axis = std::clamp(d.axis, 0, 2);
    const float height = d.extents.y * scale[axis];
    float across = 0;
    for (int i = 0; i < 3; ++i)
      if (i != axis) across = std::max(across, scale[i]);
    const float radius = std::min(d.extents.x * across, height / 2);
    glm::mat4 along = at;
    if (axis == 0) along = glm::rotate(at, glm::radians(-90.0f), glm::vec3(0, 0, 1));
    if (axis == 2) along = glm::rotate(at, glm::radians(90.0f), glm::vec3(1, 0, 0));
    const float middle = height - 2 * radius;
    if (middle > 0) add(Primitive::Cylinder, glm::scale(along, glm::vec3(2 * radius, middle, 2 * radius)), look);
    const glm::vec3 ball(2 * radius);
    add(Primitive::Hemisphere, glm::scale(glm::translate(along, glm::vec3(0, middle / 2, 0)), ball), look);
    add(Primitive::Hemisphere, glm::scale(glm::translate(along, glm::vec3(0, -middle / 2, 0)), ball * glm::vec3(1, -1, 1)), look);
  }

  void addRenderer(const engine::GameObject& obj, const media::Renderer& r) {
    Shape look;
    paint(look, r.material().get(), obj);
    const glm::mat4 world = worldMatrix(obj.transform());
    if (dynamic_cast<const media::SkinnedMeshRenderer*>(&r))
      add(Primitive::Cylinder,
          glm::scale(glm::translate(world, glm::vec3(0, kBodyHeight / 2, 0)), glm::vec3(kBodyWidth, kBodyHeight, kBodyWidth)),
          look);
    else
      add(Primitive::Box, world, look);
  }

  SceneView& out_;
  const std::string& nightShader_;
};

}  // namespace

SceneView gatherView(engine::Runtime& rt, const std::string& nightShader) {
  SceneView out;
  const auto& sky = rt.service<media::SceneLook>().skybox();
  out.sky = skyColour(sky ? std::string_view(sky->name()) : std::string_view());
  for (const auto& [name, asset] : rt.assets().all())
    if (const auto* m = dynamic_cast<const media::Material*>(asset.get()); m && wearsLook(*m, nightShader))
      out.nightVision = true;
  if (const auto* player = rt.findObjectOfType<kits::PlayerController>())
    out.scope = player->scopeImage() && player->scopeImage()->activeInHierarchy();
  out.camera = media::cameraInView(rt);
  if (!out.camera) return out;
  const engine::Transform& eye = out.camera->gameObject().transform();
  out.eye = eye.position();
  out.view = glm::inverse(placement(eye.position(), eye.rotation()));
  out.fieldOfView = out.camera->fieldOfView();
  Gatherer gatherer(out, nightShader);
  for (const auto& root : rt.roots()) gatherer.visit(*root, false);
  return out;
}

}  // namespace sniper::window
