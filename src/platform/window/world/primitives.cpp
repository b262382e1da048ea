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
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], n[i]});
}

Triangles box() {
  Triangles out;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      glm::vec3 normal(0), u(0), v(0);
      normal[axis] = side * 2;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = normal * 0.5f;
      quad(out, {c - u - v, c + u - v, c + u + v, c - u + v}, {normal, normal, normal, normal});
    }
  return out;
}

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
    quad(out, {r0 - top, r1 - top, r1 + top, r0 + top}, {n0, n1, n1, n0});
    for (const Vertex& v : {Vertex{top, up}, Vertex{r1 + top, up}, Vertex{r0 + top, up}, Vertex{-top, -up},
                            Vertex{r0 - top, -up}, Vertex{r1 - top, -up}})
      out.push_back(v);
  }
  return out;
}

}  // namespace

Primitives::Primitives() {
  const std::array<Triangles, 4> data = {box(), sphere(kRings), cylinder(), sphere(kRings / 2)};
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

void Primitives::draw(Primitive p) const {
  const Mesh& m = meshes_[static_cast<size_t>(p)];
  glBindVertexArray(m.vao);
  glDrawArrays(GL_TRIANGLES, 0, m.vertices);
}

}  // namespace sniper::window
