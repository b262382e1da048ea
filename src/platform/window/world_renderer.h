#pragma once
// WorldRenderer: draws a SceneView with OpenGL 3.3: the shapes lit by a sun and the sky, fading
// into the sky colour with distance, into an offscreen picture; then that picture onto the
// screen through the view's effects: night vision turns it green and bright, the scope keeps
// a round view with a cross hair, darkening toward its rim, and blacks out the rest.
// Needs a current OpenGL 3.3 context for its whole life.
#include <epoxy/gl.h>

#include "platform/window/primitives.h"
#include "platform/window/scene_view.h"

namespace sniper::window {

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws into the window's framebuffer of `width` x `height` pixels.
  void draw(const SceneView& view, int width, int height);

 private:
  void resize(int width, int height);
  void drawShapes(const SceneView& view, int width, int height);
  void compose(const SceneView& view, int width, int height);

  Primitives primitives_;
  GLuint shapeProgram_ = 0;
  GLuint composeProgram_ = 0;
  GLuint emptyVao_ = 0;  // the full-screen triangle makes its corners in the vertex shader
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  unsigned frame_ = 0;  // moves the night-vision grain
};

}  // namespace sniper::window
