#pragma once
// WorldRenderer: draws a SceneView with OpenGL 3.3: the sky, then the shapes lit by a sun and
// the sky, fading into the sky colour with distance; every pixel through the view's effects:
// night vision turns it green and grainy, the scope keeps a round view with a cross hair,
// darkening toward its rim, and blacks out the rest.
// Needs a current OpenGL 3.3 context for its whole life.
#include <epoxy/gl.h>

#include "platform/window/world/primitives.h"
#include "platform/window/world/scene_view.h"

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
  // Puts `program` in use with the view's effects and sky set.
  void useEffects(GLuint program, const SceneView& view, int width, int height) const;
  void drawShapes(const SceneView& view, int width, int height);

  Primitives primitives_;
  GLuint shapeProgram_ = 0;
  GLuint skyProgram_ = 0;
  GLuint emptyVao_ = 0;  // the sky's triangle makes its corners in the vertex shader
  unsigned frame_ = 0;   // moves the night-vision grain
};

}  // namespace sniper::window
