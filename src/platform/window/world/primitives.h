#pragma once
// The unit primitives the world is drawn with, in GPU buffers: a box (-0.5..0.5), a sphere and
// a cylinder of diameter 1 (the cylinder from y -0.5 to 0.5), a half sphere (y 0 to 0.5), a
// cone (base at y -0.5, tip at 0.5) and a wedge (the unit box cut from its top back edge to
// its bottom front edge). Each is drawn many times at once, one instance per shape.
// Needs a current OpenGL 3.3 context for its whole life.
#include <array>
#include <vector>

#include <epoxy/gl.h>

#include "platform/window/world/scene_view.h"

namespace sniper::window {

class Primitives {
 public:
  Primitives();
  ~Primitives();
  Primitives(const Primitives&) = delete;
  Primitives& operator=(const Primitives&) = delete;

  // Draws `count` instances of `p` with the program in use: vertex attributes 0 position and
  // 1 normal, and from attribute 2 on the per-instance data `instances` holds, starting at
  // instance `first` (bound by bindInstances).
  void draw(Primitive p, GLsizei count) const;
  // Points `p`'s instance attributes (2 onward, of as many floats as `layout` lists) at
  // `buffer`, starting at instance `first`.
  void bindInstances(Primitive p, GLuint buffer, size_t first, const std::vector<int>& layout) const;

 private:
  struct Mesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei vertices = 0;
  };
  std::array<Mesh, kPrimitiveCount> meshes_{};
};

}  // namespace sniper::window
