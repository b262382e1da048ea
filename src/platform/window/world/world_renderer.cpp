#include "platform/window/world/world_renderer.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace sniper::window {

namespace {

constexpr float kNear = 0.1f;
constexpr float kFar = 2000;

// The view's effects, applied to each pixel as it is drawn: night vision turns it green and
// grainy; the scope keeps a round view with a cross hair, darkening toward its rim.
const char* const kEffects = R"(
uniform vec2 size;
uniform bool nightVision;
uniform bool scope;
uniform float grainSeed;
vec3 effects(vec3 c) {
  if (nightVision) {
    float lum = dot(c, vec3(0.3, 0.59, 0.11));
    float grain = fract(sin(dot(gl_FragCoord.xy + grainSeed, vec2(12.9898, 78.233))) * 43758.5453);
    c = vec3(0.12, 1.0, 0.2) * clamp(lum * 1.1 + 0.04 + 0.08 * grain, 0.0, 1.0);
  }
  if (scope) {
    vec2 p = gl_FragCoord.xy - 0.5 * size;
    float r = length(p) / (0.46 * min(size.x, size.y));
    c *= 1.0 - 0.75 * smoothstep(0.55, 1.0, r);
    if (r > 1.0 || abs(p.x) < 1.0 || abs(p.y) < 1.0) c *= r > 1.0 ? 0.0 : 0.1;
  }
  return c;
}
)";

const char* const kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  worldNormal = mat3(transpose(inverse(model))) * normal;
  gl_Position = viewProjection * world;
}
)";

const char* const kShapeFragment = R"(
in vec3 worldNormal;
in vec3 worldPosition;
uniform vec3 colour;
uniform vec3 sky;
uniform vec3 eye;
uniform bool glows;
out vec4 fragment;
void main() {
  vec3 n = normalize(worldNormal);
  vec3 sun = normalize(vec3(0.4, 0.8, -0.3));
  float light = 0.35 + 0.15 * n.y + 0.65 * max(dot(n, sun), 0.0);
  vec3 lit = glows ? min(colour * 1.8 + 0.3, 1.0) : colour * light;
  float fog = 1.0 - exp(-distance(worldPosition, eye) * 0.0025);
  fragment = vec4(effects(mix(lit, sky, fog)), 1.0);
}
)";

// The sky: a triangle over the whole screen, behind everything.
const char* const kSkyVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform vec3 sky;
out vec4 fragment;
void main() { fragment = vec4(effects(sky), 1.0); }
)";

// A fragment shader is the version line, the effects and its own body.
GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  const char* fragmentParts[] = {"#version 330 core\n", kEffects, source};
  if (kind == GL_FRAGMENT_SHADER)
    glShaderSource(shader, 3, fragmentParts, nullptr);
  else
    glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("a window shader does not compile: ") + log);
  }
  return shader;
}

GLuint link(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("a window shader program does not link");
  return program;
}

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

WorldRenderer::WorldRenderer()
    : shapeProgram_(link(kShapeVertex, kShapeFragment)), skyProgram_(link(kSkyVertex, kSkyFragment)) {
  glGenVertexArrays(1, &emptyVao_);
}

WorldRenderer::~WorldRenderer() {
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(skyProgram_);
  glDeleteProgram(shapeProgram_);
}

void WorldRenderer::useEffects(GLuint program, const SceneView& view, int width, int height) const {
  glUseProgram(program);
  glUniform2f(uniform(program, "size"), float(width), float(height));
  glUniform1i(uniform(program, "nightVision"), view.nightVision);
  glUniform1i(uniform(program, "scope"), view.scope);
  glUniform1f(uniform(program, "grainSeed"), float(frame_ % 97));
  glUniform3fv(uniform(program, "sky"), 1, glm::value_ptr(view.sky));
}

void WorldRenderer::draw(const SceneView& view, int width, int height) {
  if (width <= 0 || height <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);  // the left-handed world flips the winding; the shapes are closed
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  glBindVertexArray(emptyVao_);
  useEffects(skyProgram_, view, width, height);
  glDisable(GL_DEPTH_TEST);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (view.camera) drawShapes(view, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
  ++frame_;
}

void WorldRenderer::drawShapes(const SceneView& view, int width, int height) {
  glEnable(GL_DEPTH_TEST);
  useEffects(shapeProgram_, view, width, height);
  const float fov = glm::radians(glm::clamp(view.fieldOfView, 1.0f, 179.0f));
  const glm::mat4 projection = glm::perspectiveLH_NO(fov, float(width) / float(height), kNear, kFar);
  glUniformMatrix4fv(uniform(shapeProgram_, "viewProjection"), 1, GL_FALSE, glm::value_ptr(projection * view.view));
  glUniform3fv(uniform(shapeProgram_, "eye"), 1, glm::value_ptr(view.eye));
  const GLint model = uniform(shapeProgram_, "model"), colour = uniform(shapeProgram_, "colour"),
              glows = uniform(shapeProgram_, "glows");
  for (const Shape& s : view.shapes) {
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(s.model));
    glUniform3fv(colour, 1, glm::value_ptr(s.colour));
    glUniform1i(glows, s.glows);
    primitives_.draw(s.primitive);
  }
  glDisable(GL_DEPTH_TEST);
}

}  // namespace sniper::window
