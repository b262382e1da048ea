#pragma once
// A renderer's model as shapes: each part's solid placed on the object, in its material (or the
// renderer's first), turned by its motion. The parts' fixed placements are worked out once per
// model and kept.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/media/model.h"
#include "platform/media/renderer.h"
#include "platform/window/world/scene_view.h"

namespace sniper::window {

// How a model's moving parts stand this frame.
struct PartMotion {
  double time = 0;     // scaled game time: rotors spin with it
  float rolled = 0;    // metres travelled: wheels roll with it
  float stride = 0;    // -1 to 1: where a walking leg is in its swing (0 when standing)
};

// The look a material gives a shape: its colour (grey when it declares none), the picture of
// its main texture, glow, shine, see-through share and pattern.
void paint(Shape& s, const media::Material* m, const std::string& nightShader);

class ModelShapes {
 public:
  // Adds the shapes of `renderer`'s model, placed by `world` (the object's placement, scale
  // included), to `out`; `darken` scales every colour (a burnt wreck).
  void add(const media::Renderer& renderer, const glm::mat4& world, const PartMotion& motion, float darken,
           const std::string& nightShader, std::vector<Shape>& out);

 private:
  struct BuiltPart {
    Primitive primitive;
    glm::mat4 place;         // offset and rotation
    glm::vec3 size;
    const media::ModelPart* part;
    bool capsule;            // drawn as a cylinder between two half balls
  };
  const std::vector<BuiltPart>& built(const media::Model& model);

  std::map<const media::Model*, std::vector<BuiltPart>> built_;
};

}  // namespace sniper::window
