#pragma once
// What the window draws of a runtime, gathered without any drawing: the shapes of the world
// (every enabled collider, and every renderer that dresses no collider, as a primitive), the
// camera in view, the sky and the view's effects (the scope, night vision).
//
// Shapes follow the world transforms. A collider takes the colour of the first material of a
// renderer on its object or below it; a renderer with a collider on its object or an ancestor
// only colours that collider. A renderer of its own draws as a cylinder (a skinned body, a
// person or an animal, standing on its object's origin) or as a unit box (anything else). A
// box much wider than it is high is ground.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/runtime.h"

namespace sniper::media {
class Camera;
}

namespace sniper::window {

enum class Primitive { Box, Sphere, Cylinder, Hemisphere };

struct Shape {
  Primitive primitive = Primitive::Box;
  glm::mat4 model{1};  // unit primitive to world
  glm::vec3 colour{1};
  bool glows = false;  // drawn unlit and bright (a material with the night-vision look)
};

struct SceneView {
  const media::Camera* camera = nullptr;  // none: nothing of the world is drawn
  glm::vec3 eye{0};
  glm::mat4 view{1};        // world to camera (left-handed, +z forward)
  float fieldOfView = 60;   // vertical, degrees
  glm::vec3 sky{0};
  bool scope = false;        // the player's scope image is shown
  bool nightVision = false;  // some material wears the night-vision look
  std::vector<Shape> shapes;
};

// Gathers the view through media::cameraInView; `nightShader` names the shader of the
// night-vision look.
SceneView gatherView(engine::Runtime& rt, const std::string& nightShader);

}  // namespace sniper::window
