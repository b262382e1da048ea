#pragma once
// Roads: flat ribbons along the ground under every path a vehicle driver drives on the ground
// (drivers of bodies without gravity fly, and draw none) and along every track's path, with
// edge lines and a dashed centre line, so that vehicles visibly drive on them. A path is drawn
// once however many drivers share it, and each path's pieces are worked out once and kept.
// They are drawn in the content's "Asphalt" material, their lines (painted by the shader,
// kRoadPattern, so that thin lines far off fade rather than flicker) in "LaneMark" (grey and
// white when the content has none).
#include <map>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/window/world/scene_view.h"

namespace sniper::window {

inline constexpr float kRoadWidth = 7;

class RoadBuilder {
 public:
  explicit RoadBuilder(std::string nightShader) : nightShader_(std::move(nightShader)) {}
  // Adds the roads of the active part of `rt`'s scene to `out`.
  void add(engine::Runtime& rt, std::vector<Shape>& out);

  // The pieces of a road along `points` (world points on the ground), closed when `loops`.
  static std::vector<Shape> pieces(const std::vector<glm::vec3>& points, bool loops, const Shape& asphalt);

 private:
  void addPath(const std::vector<glm::vec3>& points, bool loops, std::vector<Shape>& out);

  std::string nightShader_;
  Shape asphalt_;
  std::map<std::vector<float>, std::vector<Shape>> built_;
};

}  // namespace sniper::window
