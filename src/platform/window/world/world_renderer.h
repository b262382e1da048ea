#pragma once
// WorldRenderer: draws a SceneView with OpenGL 3.3: the solid shapes, each kind of primitive in
// one instanced draw whatever their materials (and again for those wearing a picture or a
// ground pattern, each kind by a program of its own) (the material's colour, glow, shine and pattern
// travel with each instance, and so does its picture's layer in one texture array), lit by the scene's sun and ambient light and fading into the
// horizon with distance; then the sky where they left room (its top colour overhead down to
// its horizon colour, and the sun); then the see-through shapes from far to near; then what is drawn
// over the world in screen space (tracers and trails, the muzzle flash, the markers and the
// health bars); last the red flash at the edges when the player was just hit. Every other
// pixel goes through the view's effects: night vision turns it green and
// grainy, the scope keeps a round view with a cross hair, darkening toward its rim, and
// blacks out the rest (drawn first, so that nothing behind it is shaded).
// Needs a current OpenGL 3.3 context for its whole life.
#include <array>
#include <vector>

#include <epoxy/gl.h>

#include "platform/window/world/primitives.h"
#include "platform/window/world/scene_view.h"
#include "platform/window/world/surface_pictures.h"

namespace sniper::window {

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws into the window's framebuffer of `width` x `height` pixels.
  void draw(const SceneView& view, int width, int height);
  // Draw calls of the last frame's shapes (for the benchmark).
  int shapeDrawCalls() const { return drawCalls_; }
  // The pictures that could not be read since the last call, one line each.
  std::vector<std::string> takeProblems() { return pictures_.takeProblems(); }

 private:
  // Puts `program` in use with the view's effects and sky set.
  void useEffects(GLuint program, const SceneView& view, int width, int height) const;
  // The scope's black surround at the near plane, so that nothing behind it is shaded.
  void drawScopeMask(const SceneView& view, int width, int height);
  void drawSky(const SceneView& view, int width, int height);
  // Puts `program`, one of the shapes', in use with the view's camera and light.
  void useShapes(GLuint program, const SceneView& view, int width, int height);
  // The solid shapes, or the see-through ones.
  void drawShapes(const SceneView& view, int width, int height, bool seeThrough);
  // Fills the instance buffer with `shapes` and draws them, one call per run of a primitive.
  void drawBatches(const std::vector<const Shape*>& shapes);
  void drawOverlay(const SceneView& view, int width, int height);
  // The red flash at the view's edges when the player is hit.
  void drawHurt(const SceneView& view, int width, int height);

  Primitives primitives_;
  SurfacePictures pictures_;
  // The programs of one set of effects (the scope, night vision), built when first needed.
  struct Programs {
    // The shapes' (plain, with a picture, with a pattern, with both), the sky, what is drawn
    // over the world, the scope's mask (only with the scope) and the hurt flash.
    std::array<GLuint, 4> shapes{};
    GLuint sky = 0, overlay = 0, mask = 0, hurt = 0;
  };
  const Programs& programsFor(const SceneView& view);

  std::array<Programs, 4> programs_{};
  const Programs* current_ = nullptr;  // those of the frame being drawn
  GLuint emptyVao_ = 0;  // the sky's triangle makes its corners in the vertex shader
  GLuint instanceBuffer_ = 0;
  GLuint overlayVao_ = 0, overlayBuffer_ = 0;
  std::vector<float> instances_;  // reused from frame to frame
  std::vector<float> overlay_;
  unsigned frame_ = 0;  // moves the night-vision grain
  int drawCalls_ = 0;
};

}  // namespace sniper::window
