#pragma once
// What the window draws of a runtime, gathered without any drawing (so it is tested headless):
// the shapes of the world, the camera in view, the sky and the light, the view's effects (the
// scope, night vision), and what is drawn over the world (markers, health bars, tracers, the
// muzzle flash), with a list of the objects drawn for the screenshot's record.
//
// What is drawn of an object:
//   - a renderer with a model draws the model's parts (model_shapes.h); the colliders of its
//     object, of the objects above it and below it are then not drawn: the model is what is
//     seen, the colliders what the physics uses;
//   - any other enabled, solid collider is drawn as its primitive, in the first material of a
//     renderer on its object or below it (a box much wider than high is ground, drawn just
//     under the terrain that scenery lays over it);
//   - a renderer with neither a model nor a collider draws a standing cylinder (a skinned body)
//     or a unit box.
// A material is drawn in the colour it declares (grey when it declares none), or in the picture
// of its main texture when that texture has a picture file, with its glow, shine, see-through
// share and ground pattern; the night-vision look's materials glow.
//
// Roads run along every vehicle driver's path that stays on the ground and every track's
// (road_builder.h); explosions, the wreck's smoke and the shots' tracers come from effects.h.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/runtime.h"

namespace sniper::media {
class Camera;
class Texture;
}  // namespace sniper::media

namespace sniper::window {

class ModelShapes;
class RoadBuilder;

enum class Primitive { Box, Sphere, Cylinder, Hemisphere, Cone, Wedge };
inline constexpr int kPrimitiveCount = 6;

// The window's own pattern beside the content's: a road's asphalt, its edge lines and dashed
// centre line painted in `Shape::lines` along the slab's length, smoothed to what a pixel covers.
inline constexpr int kRoadPattern = 5;

struct Shape {
  Primitive primitive = Primitive::Box;
  glm::mat4 model{1};  // unit primitive to world
  glm::vec3 colour{1};
  float emissive = 0;
  float metallic = 0;
  float opacity = 1;   // under 1: drawn see-through, after everything solid
  int pattern = 0;     // media::SurfacePattern, or kRoadPattern
  glm::vec3 lines{1};  // a road's painted lines, with kRoadPattern
  bool glows = false;  // drawn unlit and bright (a material with the night-vision look)
  // The picture its material's main texture shows in place of the colour, or null; laid on
  // every face from the shape's own axes, `pictureRepeat` times a metre.
  const media::Texture* picture = nullptr;
  float pictureRepeat = 1;
};

// An enemy's marker: an arrow above `at`, `size` pixels high on a 720-pixel-high screen.
struct MarkerMark {
  glm::vec3 at{0};
  glm::vec3 colour{1, 0, 0};
  float size = 34;
};

// A damaged target's bar over `at`, filled to `fill`.
struct HealthMark {
  glm::vec3 at{0};
  float fill = 1;
};

// A bright line in the world (a tracer, a bullet's trail), `width` pixels wide.
struct Streak {
  glm::vec3 from{0}, to{0};
  glm::vec3 colour{1};
  float width = 3;
  float alpha = 1;
};

// A glow around a point (the muzzle flash), `radius` pixels on a 720-pixel-high screen.
struct Glow {
  glm::vec3 at{0};
  glm::vec3 colour{1};
  float radius = 40;
  float alpha = 1;
};

// An object drawn, for the screenshot's record: its box in the world.
struct ViewedObject {
  std::string path;
  std::string model;  // its model's name, or its primitive's ("box", "sphere", ...)
  glm::u8vec3 colour{0};
  glm::vec3 min{0}, max{0};
};

struct Light {
  glm::vec3 sunDirection{0.3098f, 0.6196f, -0.7746f};  // toward the sun, of unit length
  glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.38f, 0.41f, 0.47f};
  float fogDistance = 1200;
};

struct SceneView {
  const media::Camera* camera = nullptr;  // none: nothing of the world is drawn
  glm::vec3 eye{0};
  glm::mat4 view{1};        // world to camera (left-handed, +z forward)
  float fieldOfView = 60;   // vertical, degrees
  glm::vec3 skyTop{0};
  glm::vec3 sky{0};         // the horizon's colour, into which distance fades
  Light light;
  bool scope = false;        // the player's scope image is shown
  bool nightVision = false;  // some material wears the night-vision look
  float hurt = 0;            // 0 to 1: how red the view's edges flash (the player was just hit)
  std::vector<Shape> shapes;
  std::vector<MarkerMark> markers;
  std::vector<HealthMark> healthBars;
  std::vector<Streak> streaks;
  std::vector<Glow> glows;
  std::vector<ViewedObject> objects;

  // World to clip space for a `width` x `height` picture.
  glm::mat4 viewProjection(int width, int height) const;
};

// Where a world box lies on a `width` x `height` screen, in pixels from the top-left corner
// ([x, y, w, h]), clipped to the screen; false when no part of it is in front of the camera
// and on screen.
bool screenRect(const SceneView& view, glm::vec3 min, glm::vec3 max, int width, int height, glm::vec4& rect);

// Gathers views frame after frame, remembering what moves (wheels roll with the distance
// driven, legs swing while walking, the fallen topple once, bullets leave trails).
class ViewGatherer {
 public:
  // `nightShader` names the shader of the night-vision look.
  explicit ViewGatherer(std::string nightShader);
  ~ViewGatherer();
  SceneView gather(engine::Runtime& rt);

  // What the gatherer remembers of one moving object.
  struct Motion {
    glm::vec3 last{0};
    float distance = 0;      // travelled since first seen
    float speed = 0;         // metres a second, eased
    double lastTime = 0;     // scaled game time
    double fellAt = -1;      // when its character's hit points were first seen gone
    std::vector<glm::vec3> trail;  // a projectile's latest positions, newest last
    unsigned seen = 0;       // the gather it was last seen in
  };

 private:
  static constexpr double kHurtSeconds = 0.6;  // of the game's frame clock: a hit's flash fades so

  // The flash of the player's latest hit: stronger for a harder one, fading over kHurtSeconds.
  float hurt(engine::Runtime& rt);

  std::string nightShader_;
  std::map<const engine::GameObject*, Motion> motion_;
  engine::Ref<engine::Component> player_;  // whose hit points were last seen
  float lastHitPoints_ = 0;
  double hurtAt_ = -1;      // the frame clock's real time of the latest hit; -1: none yet
  float hurtStrength_ = 0;
  std::unique_ptr<ModelShapes> models_;  // each model's parts, worked out once
  std::unique_ptr<RoadBuilder> roads_;   // each path's road, worked out once
  unsigned gathers_ = 0;
  friend class Gathering;
};

// One view gathered without memory of earlier frames (tests, a single picture).
SceneView gatherView(engine::Runtime& rt, const std::string& nightShader);

}  // namespace sniper::window
