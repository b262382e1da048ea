/*
 * Renders a frame in two passes that share one offscreen picture. The constructor builds both
 * shader programs and reserves the GL names, but the picture has no storage until draw calls
 * resize with a real size. After that, draw runs drawShapes to fill the picture and then compose
 * to sample it onto the window, in that order because compose reads what drawShapes left in
 * colour_.
 */
#include "platform/window/world_renderer.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace sniper::window {

namespace {

constexpr float kNear = 0.1f;
// By this distance the fog in kShapeFragment has almost replaced a shape's colour: 1 - exp(-2000 *
// 0.0025) is about 0.993, so the cut at the far plane hardly shows. The two numbers belong
// together.
constexpr float kFar = 2000;

// The inverse transpose keeps normals perpendicular to their surface when a model is scaled
// unevenly.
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

// A face pointing straight down gets 0.35 - 0.15 = 0.20 of its colour, one pointing straight up
// about 0.35 + 0.15 + 0.65 * 0.85 = 1.05. Glowing shapes skip this light but still fade into the
// fog.
const char* const kShapeFragment = R"(#version 330 core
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
  fragment = vec4(mix(lit, sky, fog), 1.0);
}
)";

// Vertex numbers 0, 1 and 2 give uv (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1)
// and (-1,3). This one triangle covers the window, and within the window uv runs from 0 to 1.
const char* const kComposeVertex = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The scope comes after night vision so that its rim and cross hair darken the green picture too.
// In a 1280 x 720 window the round view has a radius of 0.46 * 720 = 331 pixels and starts to
// darken about 182 pixels from the centre.
const char* const kComposeFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
uniform vec2 size;
uniform bool nightVision;
uniform bool scope;
uniform float grainSeed;
out vec4 fragment;
void main() {
  vec3 c = texture(picture, uv).rgb;
  if (nightVision) {
    float lum = dot(c, vec3(0.3, 0.59, 0.11));
    float grain = fract(sin(dot(uv * size + grainSeed, vec2(12.9898, 78.233))) * 43758.5453);
    c = vec3(0.12, 1.0, 0.2) * clamp(lum * 1.1 + 0.04 + 0.08 * grain, 0.0, 1.0);
  }
  if (scope) {
    vec2 p = (uv - 0.5) * size;
    float radius = 0.46 * min(size.x, size.y);
    float r = length(p) / radius;
    c *= 1.0 - 0.75 * smoothstep(0.55, 1.0, r);
    if (r > 1.0) c = vec3(0.0);
    if ((abs(p.x) < 1.0 || abs(p.y) < 1.0) && r < 1.0) c *= 0.1;
  }
  fragment = vec4(c, 1.0);
}
)";

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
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
  // GL only marks attached shaders for deletion here and frees them with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("a window shader program does not link");
  return program;
}

// A name that is not active in the linked program gives -1, which the glUniform calls silently
// ignore.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

WorldRenderer::WorldRenderer()
    : shapeProgram_(link(kShapeVertex, kShapeFragment)), composeProgram_(link(kComposeVertex, kComposeFragment)) {
  // The core profile needs a bound vertex array for any draw, even compose's triangle, which reads
  // no attributes.
  glGenVertexArrays(1, &emptyVao_);
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &colour_);
  glGenRenderbuffers(1, &depth_);
}

WorldRenderer::~WorldRenderer() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &colour_);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(composeProgram_);
  glDeleteProgram(shapeProgram_);
}

void WorldRenderer::resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; without this line the texture would be
  // incomplete and could not be sampled. Nearest is enough because picture and window have the
  // same size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the window's offscreen picture cannot be made");
}

void WorldRenderer::draw(const SceneView& view, int width, int height) {
  if (width <= 0 || height <= 0) return;
  resize(width, height);
  drawShapes(view, width, height);
  compose(view, width, height);
  ++frame_;
}

void WorldRenderer::drawShapes(const SceneView& view, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
  glClearColor(view.sky.x, view.sky.y, view.sky.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the picture stays plain sky, and compose still applies the effects to it.
  if (!view.camera) return;
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the left-handed world flips the winding; the shapes are closed
  glDisable(GL_BLEND);
  glUseProgram(shapeProgram_);
  // The clamp keeps the projection finite: a field of 0 becomes 1 degree, one of 180 becomes 179.
  const float fov = glm::radians(glm::clamp(view.fieldOfView, 1.0f, 179.0f));
  const glm::mat4 projection = glm::perspectiveLH_NO(fov, float(width) / float(height), kNear, kFar);
  glUniformMatrix4fv(uniform(shapeProgram_, "viewProjection"), 1, GL_FALSE, glm::value_ptr(projection * view.view));
  glUniform3fv(uniform(shapeProgram_, "sky"), 1, glm::value_ptr(view.sky));
  glUniform3fv(uniform(shapeProgram_, "eye"), 1, glm::value_ptr(view.eye));
  const GLint model = uniform(shapeProgram_, "model"), colour = uniform(shapeProgram_, "colour"),
              glows = uniform(shapeProgram_, "glows");
  for (const Shape& s : view.shapes) {
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(s.model));
    glUniform3fv(colour, 1, glm::value_ptr(s.colour));
    glUniform1i(glows, s.glows);
    primitives_.draw(s.primitive);
  }
  // compose does not clear the window's depth buffer, so with the test left on its triangle could
  // be rejected.
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::compose(const SceneView& view, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glUseProgram(composeProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(uniform(composeProgram_, "picture"), 0);
  glUniform2f(uniform(composeProgram_, "size"), float(width), float(height));
  glUniform1i(uniform(composeProgram_, "nightVision"), view.nightVision);
  glUniform1i(uniform(composeProgram_, "scope"), view.scope);
  // The remainder keeps the seed small, which preserves float precision in the shader's noise; the
  // seeds repeat after 97 frames.
  glUniform1f(uniform(composeProgram_, "grainSeed"), float(frame_ % 97));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace sniper::window
