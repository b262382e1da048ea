/*
 * Turns a renderer's model into shapes, part by part. add() takes the fixed placements from
 * built(), which works them out on a model's first use, then applies the frame's spin, roll and
 * swing, has paint() fill in the look and appends the result. A part's size is applied last, so
 * the motions turn an unstretched part.
 */
#include "platform/window/world/model_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/world/palette.h"

namespace sniper::window {

namespace {

Primitive primitiveOf(media::PartShape shape) {
  switch (shape) {
    case media::PartShape::Box: return Primitive::Box;
    case media::PartShape::Cylinder: return Primitive::Cylinder;
    case media::PartShape::Sphere: return Primitive::Sphere;
    case media::PartShape::Cone: return Primitive::Cone;
    // Not used for drawing: add() sees the part's `capsule` flag and picks the cylinder and half
    // balls itself.
    case media::PartShape::Capsule: return Primitive::Cylinder;
    case media::PartShape::Wedge: return Primitive::Wedge;
  }
  return Primitive::Box;
}

glm::mat4 rotationOf(glm::vec3 degrees) { return glm::mat4_cast(engine::quatFromEuler(degrees)); }

}  // namespace

void paint(Shape& s, const media::Material* m, const std::string& nightShader) {
  const media::Surface surface = m ? m->surface() : media::Surface{};
  s.colour = surface.colour ? surface.colour->linear() : kUnpainted;
  s.emissive = surface.emissive;
  s.metallic = surface.metallic;
  s.opacity = surface.opacity;
  s.pattern = static_cast<int>(surface.pattern);
  s.glows = m && m->shader() && m->shader()->name() == nightShader;
  // Cleared before the early return, so a reused shape does not keep an earlier picture. The shape
  // only borrows the texture, which must outlive it.
  s.picture = nullptr;
  if (!m) return;
  const std::string_view property = m->mainTextureProperty();
  if (const auto texture = m->texture(property); texture && !texture->file().empty()) {
    s.picture = texture.get();
    s.pictureRepeat = std::max(0.0f, m->textureScale(property).x) / texture->size();
  }
}

const std::vector<ModelShapes::BuiltPart>& ModelShapes::built(const media::Model& model) {
  auto it = built_.find(&model);
  if (it != built_.end()) return it->second;
  std::vector<BuiltPart> parts;
  // The entry keeps a pointer to each part, so the model's part list must stay in place while the
  // entry is used.
  for (const media::ModelPart& p : model.parts())
    parts.push_back({primitiveOf(p.shape), glm::translate(glm::mat4(1), p.offset) * rotationOf(p.rotation), p.size, &p,
                     p.shape == media::PartShape::Capsule});
  return built_.emplace(&model, std::move(parts)).first->second;
}

void ModelShapes::add(const media::Renderer& renderer, const glm::mat4& world, const PartMotion& motion, float darken,
                      const std::string& nightShader, std::vector<Shape>& out) {
  const media::Model* model = renderer.model().get();
  if (!model) return;
  const media::Material* own = renderer.material().get();
  for (const BuiltPart& b : built(*model)) {
    const media::ModelPart& p = *b.part;
    glm::mat4 at = world * b.place;
    // Wrapping the time keeps the angle small enough for a float. A spin of whole degrees per
    // second does not jump there: 90 a second makes 32400 degrees, exactly 90 turns.
    if (p.spin != glm::vec3(0)) at = at * rotationOf(p.spin * static_cast<float>(std::fmod(motion.time, 360.0)));
    if (p.roll) {
      const float radius = 0.5f * std::max(b.size.x, b.size.z);
      // Distance over radius is the angle in radians: 2 m on a 0.4 m wheel is 5.
      at = glm::rotate(at, motion.rolled / radius, glm::vec3(0, 1, 0));
    }
    if (p.swing != 0 && motion.stride != 0) {
      // About the part's top: a leg from the hip, an arm from the shoulder.
      const glm::vec3 top(0, b.size.y / 2, 0);
      at = glm::translate(glm::rotate(glm::translate(at, top), glm::radians(p.swing * motion.stride), glm::vec3(1, 0, 0)), -top);
    }
    Shape look;
    paint(look, p.material ? p.material.get() : own, nightShader);
    look.colour *= darken;
    if (!b.capsule) {
      look.primitive = b.primitive;
      look.model = glm::scale(at, b.size);
      out.push_back(look);
      continue;
    }
    // A 0.4 by 1.8 by 0.4 capsule gets a 1.4 cylinder and caps of radius 0.2 at 0.7 above and
    // below the centre. One too short for a cylinder is just its two caps, meeting in the middle.
    const float radius = 0.5f * std::min(b.size.x, b.size.z), middle = std::max(0.0f, b.size.y - 2 * radius);
    const glm::vec3 across(b.size.x, 1, b.size.z);
    look.primitive = Primitive::Cylinder;
    look.model = glm::scale(at, glm::vec3(b.size.x, middle, b.size.z));
    if (middle > 0) out.push_back(look);
    look.primitive = Primitive::Hemisphere;
    look.model = glm::scale(glm::translate(at, glm::vec3(0, middle / 2, 0)), across * glm::vec3(1, 2 * radius, 1));
    out.push_back(look);
    // The negative height mirrors the half ball to point down.
    look.model = glm::scale(glm::translate(at, glm::vec3(0, -middle / 2, 0)), across * glm::vec3(1, -2 * radius, 1));
    out.push_back(look);
  }
}

}  // namespace sniper::window
