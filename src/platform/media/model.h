#pragma once
// Model: what a renderer draws, a small list of parts, each a simple solid (a box, a cylinder,
// a sphere, a cone, a capsule or a wedge) with its size, its place and turn on the object, and
// its material. A part without a material wears the renderer's first one, so one model serves
// every paint. A part may turn while drawn: `spin` at a steady rate (a rotor), `roll` with the
// object's speed over the ground (a wheel), `swing` back and forth while the object moves (a
// walking leg). The physics keeps the object's colliders; the model is only what is seen.
//
//   models:
//     Sedan:
//       parts:
//         - { shape: Box, size: [1.9, 0.7, 4.4], offset: [0, -0.2, 0] }          # the paint
//         - { shape: Cylinder, size: [0.7, 0.3, 0.7], offset: [0.9, -0.5, 1.4],
//             rotation: [0, 0, 90], material: Tyre, roll: true }
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/math.h"
#include "platform/engine/named_enum.h"
#include "platform/engine/registry.h"
#include "platform/media/material.h"

namespace sniper::media {

// The unit solids: a box; a cylinder, cone and capsule upright along y (a cone's tip up); a
// sphere; a wedge, a box cut from its top back edge down to its front bottom edge (a
// windscreen's slope, a roof).
SNIPER_ENUM(PartShape, Box, Cylinder, Sphere, Cone, Capsule, Wedge)

struct ModelPart {
  static constexpr const char* kRecordName = "ModelPart";
  PartShape shape = PartShape::Box;
  engine::Vec3 size{1, 1, 1};      // metres along the part's own x, y, z
  engine::Vec3 offset{0, 0, 0};    // its centre from the object's origin
  engine::Vec3 rotation{0, 0, 0};  // Euler angles in degrees
  std::shared_ptr<Material> material;  // none: the renderer's first material
  engine::Vec3 spin{0, 0, 0};      // degrees a second about the part's own axes
  bool roll = false;               // rolls about the part's own y axis with the object's speed
  float swing = 0;                 // degrees either way about x while the object moves
  static void bind(engine::RecordBuilder<ModelPart>& r);
};

class Model : public engine::Asset {
 public:
  Model(std::string name, std::vector<ModelPart> parts);
  std::string_view kind() const override { return "model"; }

  const std::vector<ModelPart>& parts() const { return parts_; }
  // The box around every part at rest, in the object's space.
  engine::Vec3 boundsMin() const { return min_; }
  engine::Vec3 boundsMax() const { return max_; }

 private:
  std::vector<ModelPart> parts_;
  engine::Vec3 min_{0}, max_{0};
};

}  // namespace sniper::media
