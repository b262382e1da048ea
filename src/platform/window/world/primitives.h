#pragma once
// The unit primitives the world is drawn with, in GPU buffers: a box (-0.5..0.5), a sphere and
// a cylinder of diameter 1 (the cylinder from y -0.5 to 0.5), and a half sphere (y 0 to 0.5).
// Needs a current OpenGL 3.3 context for its whole life.
#include <array>

#include <epoxy/gl.h>

#include "platform/window/world/scene_view.h"

namespace sniper::window {

class Primitives {
 public:
  Primitives();
  ~Primitives();
  Primitives(const Primitives&) = delete;
  Primitives& operator=(const Primitives&) = delete;

  // Draws `p` with the program in use; its vertex attributes are 0 position and 1 normal.
  void draw(Primitive p) const;

 private:
  struct Mesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei vertices = 0;
  };
  std::array<Mesh, 4> meshes_{};
};

}  // namespace sniper::window
