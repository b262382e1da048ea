/*
 * Builds the unit solids as plain triangle lists, uploads them once, and draws them instanced. The
 * constructor gives each solid its own vertex array with position and normal; bindInstances() adds
 * the per-instance attributes to that same array, and draw() relies on them. So for each primitive
 * the caller binds its instances first, then draws, with its shader program already in use.
 */
#include "platform/window/world/primitives.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace sniper::window {

namespace {

constexpr int kSegments = 24;  // around
constexpr int kRings = 12;     // pole to pole

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
};
using Triangles = std::vector<Vertex>;

void quad(Triangles& out, const std::array<glm::vec3, 4>& p, const std::array<glm::vec3, 4>& n) {
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given in
  // order around the edge.
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], n[i]});
}

Triangles box() {
  Triangles out;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      // The two axes after `axis`, wrapping round, span the face: for axis 1 the normal is along
      // y, `u` along z and `v` along x.
      glm::vec3 normal(0), u(0), v(0);
      normal[axis] = side * 2;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = normal * 0.5f;
      quad(out, {c - u - v, c + u - v, c + u + v, c - u + v}, {normal, normal, normal, normal});
    }
  return out;
}

// Both arguments are shares, not angles: `around` 0 to 1 is a full turn, `up` runs from 0 at the
// top pole to 1 at the bottom. An `up` of 0.5 is the equator, which the cylinder and cone use for
// their circles.
glm::vec3 onSphere(float around, float up) {
  const float a = around * 2 * std::numbers::pi_v<float>, b = up * std::numbers::pi_v<float>;
  return {std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a)};
}

// Rings from the north pole down to `lastRing` (kRings: the whole sphere).
Triangles sphere(int lastRing) {
  Triangles out;
  for (int r = 0; r < lastRing; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = float(s) / kSegments, a1 = float(s + 1) / kSegments;
      const float b0 = float(r) / kRings, b1 = float(r + 1) / kRings;
      // On a unit sphere the point is also its normal; halving it gives the position. In the ring
      // at a pole two corners coincide, so one of the quad's triangles has no area.
      const std::array<glm::vec3, 4> n = {onSphere(a0, b0), onSphere(a1, b0), onSphere(a1, b1), onSphere(a0, b1)};
      quad(out, {n[0] * 0.5f, n[1] * 0.5f, n[2] * 0.5f, n[3] * 0.5f}, n);
    }
  return out;
}

Triangles cylinder() {
  Triangles out;
  const glm::vec3 up(0, 1, 0);
  for (int s = 0; s < kSegments; ++s) {
    const glm::vec3 n0 = onSphere(float(s) / kSegments, 0.5f), n1 = onSphere(float(s + 1) / kSegments, 0.5f);
    const glm::vec3 r0 = n0 * 0.5f, r1 = n1 * 0.5f;
    const glm::vec3 top(0, 0.5f, 0);
    // The side's normals point straight out and differ at its two edges, so the shading looks
    // round; the caps repeat the rim points with flat normals to keep the edge sharp.
    quad(out, {r0 - top, r1 - top, r1 + top, r0 + top}, {n0, n1, n1, n0});
    for (const Vertex& v : {Vertex{top, up}, Vertex{r1 + top, up}, Vertex{r0 + top, up}, Vertex{-top, -up},
                            Vertex{r0 - top, -up}, Vertex{r1 - top, -up}})
      out.push_back(v);
  }
  return out;
}

Triangles cone() {
  Triangles out;
  const glm::vec3 tip(0, 0.5f, 0), base(0, -0.5f, 0);
  for (int s = 0; s < kSegments; ++s) {
    const glm::vec3 d0 = onSphere(float(s) / kSegments, 0.5f), d1 = onSphere(float(s + 1) / kSegments, 0.5f);
    const glm::vec3 r0 = d0 * 0.5f + base, r1 = d1 * 0.5f + base;
    // The side leans in by the cone's slope: its normal tilts up by half a radius per height.
    const glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0, 0.5f, 0)), n1 = glm::normalize(d1 + glm::vec3(0, 0.5f, 0));
    // The tip has a normal per segment, halfway between its two edges, as one shared normal could
    // not suit all sides.
    for (const Vertex& v : {Vertex{r0, n0}, Vertex{r1, n1}, Vertex{tip, glm::normalize(n0 + n1)}, Vertex{base, {0, -1, 0}},
                            Vertex{r1, {0, -1, 0}}, Vertex{r0, {0, -1, 0}}})
      out.push_back(v);
  }
  return out;
}

// The slope runs from the top back edge (y 0.5, z -0.5) down to the bottom front edge.
Triangles wedge() {
  Triangles out;
  const float h = 0.5f;
  const glm::vec3 lbb(-h, -h, -h), rbb(h, -h, -h), lbf(-h, -h, h), rbf(h, -h, h), ltb(-h, h, -h), rtb(h, h, -h);
  // The face drops 1 in y over 1 in z, so its normal leans equally up and forward, about 0.707
  // each.
  const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, 1));
  quad(out, {lbb, rbb, rbf, lbf}, {glm::vec3(0, -1, 0), {0, -1, 0}, {0, -1, 0}, {0, -1, 0}});
  quad(out, {lbb, ltb, rtb, rbb}, {glm::vec3(0, 0, -1), {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  quad(out, {ltb, lbf, rbf, rtb}, {slope, slope, slope, slope});
  for (const Vertex& v : {Vertex{lbb, {-1, 0, 0}}, Vertex{lbf, {-1, 0, 0}}, Vertex{ltb, {-1, 0, 0}},
                          Vertex{rbb, {1, 0, 0}}, Vertex{rtb, {1, 0, 0}}, Vertex{rbf, {1, 0, 0}}})
    out.push_back(v);
  return out;
}

}  // namespace

Primitives::Primitives() {
  // The order must follow the values of Primitive, because the other methods index `meshes_` by
  // them. Half the rings, 6 of 12, stop the sphere at its equator.
  const std::array<Triangles, kPrimitiveCount> data = {box(), sphere(kRings), cylinder(), sphere(kRings / 2), cone(), wedge()};
  for (size_t i = 0; i < data.size(); ++i) {
    Mesh& m = meshes_[i];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].size() * sizeof(Vertex)), data[i].data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // The normal follows the position's three floats. The vertex array remembers this buffer for
    // attributes 0 and 1, so binding an instance buffer later does not disturb them.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    m.vertices = static_cast<GLsizei>(data[i].size());
  }
  glBindVertexArray(0);
}

Primitives::~Primitives() {
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

void Primitives::bindInstances(Primitive p, GLuint buffer, size_t first, const std::vector<int>& layout) const {
  GLsizei stride = 0;
  for (int n : layout) stride += n;
  // The layout counts floats while OpenGL wants bytes: a layout of {4, 3} makes 28 bytes an
  // instance.
  stride *= static_cast<GLsizei>(sizeof(float));
  glBindVertexArray(meshes_[static_cast<size_t>(p)].vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // The start is built into the attribute offsets, since the draw call takes no first instance. A
  // new `first` therefore needs a new bind: with 28 bytes an instance, instance 10 starts at byte
  // 280.
  size_t offset = first * static_cast<size_t>(stride);
  for (size_t i = 0; i < layout.size(); ++i) {
    const auto attribute = static_cast<GLuint>(2 + i);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, layout[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    // Moves on once per instance, not per vertex.
    glVertexAttribDivisor(attribute, 1);
    offset += static_cast<size_t>(layout[i]) * sizeof(float);
  }
}

void Primitives::draw(Primitive p, GLsizei count) const {
  const Mesh& m = meshes_[static_cast<size_t>(p)];
  glBindVertexArray(m.vao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertices, count);
}

}  // namespace sniper::window
