/*
 * Draws one frame of a scene in passes that lean on the depth buffer. The view's effects choose a
 * set of shader programs; then come the scope's mask, the solid shapes, the sky, the see-through
 * shapes, the screen-space overlay and the hurt flash, in an order that lets the depth test skip
 * pixels already covered. Shapes are sorted into runs of one primitive, packed as floats and drawn
 * instanced, while overlay marks are projected to pixels and packed as coloured triangles. The
 * passes share OpenGL's state, so each puts back the depth function, depth mask and blending it
 * changed.
 */
#include "platform/window/world/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace sniper::window {

namespace {

// Per instance, 28 floats: the model matrix (four columns), colour and glow, then shine,
// see-through share, pattern and the night-vision glow, then the picture's repeats along the
// unit primitive's axes and its layer plus one (0: none), or a road's line colour.
const std::vector<int> kInstanceLayout = {4, 4, 4, 4, 4, 4, 4};
// The texture unit the shape programs' sampler reads. drawShapes binds the array to the same unit,
// so both must use this constant.
constexpr GLint kPictureUnit = 0;

// The view's effects, applied to each pixel as it is drawn: night vision turns it green and
// grainy; the scope keeps a round view with a cross hair, darkening toward its rim. Each is
// compiled in only where it is on (NIGHT_VISION, SCOPE): the software renderer pays for every
// instruction of every pixel.
const char* const kEffects = R"(
uniform vec2 size;
uniform float grainSeed;
const float kScopeRadius = 0.46;  // of the screen's shorter side
vec3 effects(vec3 c) {
#ifdef NIGHT_VISION
  float lum = dot(c, vec3(0.3, 0.59, 0.11));
  // A hash without sines, which the software renderer finds slow.
  vec3 q = fract(vec3((gl_FragCoord.xy + grainSeed).xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  float grain = fract((q.x + q.y) * q.z);
  // The tube gathers the little light there is: the dark is lifted most, daylight hardly burns out.
  c = vec3(0.12, 1.0, 0.2) * clamp(1.0 - exp(-4.0 * lum) + 0.04 + 0.08 * grain, 0.0, 1.0);
#endif
#ifdef SCOPE
  vec2 p = gl_FragCoord.xy - 0.5 * size;
  float r = length(p) / (kScopeRadius * min(size.x, size.y));
  c *= 1.0 - 0.75 * smoothstep(0.55, 1.0, r);
  if (r > 1.0 || abs(p.x) < 1.0 || abs(p.y) < 1.0) c *= r > 1.0 ? 0.0 : 0.1;
#endif
  return c;
}
)";

// Light is worked out per vertex, where it costs little: the faces are flat or gently curved.
// The pixels add the ground's pattern, the glow, the fog and the view's effects.
const char* const kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 column0;
layout(location = 3) in vec4 column1;
layout(location = 4) in vec4 column2;
layout(location = 5) in vec4 column3;
layout(location = 6) in vec4 colourGlow;
layout(location = 7) in vec4 surface;
layout(location = 8) in vec4 picture;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 sky;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 ambient;
out vec3 worldPosition;
out vec3 diffuse;
out vec3 shine;
flat out vec4 look;
flat out vec4 finish;
out vec2 pictureAt;  // where on its picture
flat out float pictureLayer;
flat out vec3 roadLines;
void main() {
  mat4 model = mat4(column0, column1, column2, column3);
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  // The cofactors turn normals as the inverse transpose would, without an inverse.
  mat3 m = mat3(model);
  vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal);
  vec3 toEye = normalize(eye - world.xyz);
  if (dot(n, toEye) < 0.0) n = -n;  // both faces are seen; light the one in view
  diffuse = ambient * (0.85 + 0.15 * n.y) + sunColour * max(dot(n, sunDirection), 0.0) * 0.9;
  vec3 halfway = normalize(sunDirection + toEye);
  shine = surface.x * (sunColour * pow(max(dot(n, halfway), 0.0), 48.0) * 0.9 + sky * 0.12);
  look = colourGlow;
  finish = surface;
  // Laid on from the axis the face looks along most: exact on flat faces, and one look-up a
  // pixel, which the software renderer needs.
  vec3 at = position * picture.xyz, facing = abs(normal);
  pictureAt = facing.x >= max(facing.y, facing.z) ? at.zy : facing.y >= facing.z ? at.xz : at.xy;
  pictureLayer = picture.w - 1.0;
  roadLines = picture.xyz;
  // A road: metres across it and along it.
  if (int(surface.z + 0.5) == 5) pictureAt = vec2(position.x * length(column0.xyz), position.z * length(column2.xyz));
  gl_Position = viewProjection * world;
}
)";

// The surface's own colour comes first, then the pattern, light, glow, fog and effects. Fog
// follows the square of the distance: at half of fogDistance it takes 1 - exp(-0.75), about 53
// percent, and at the full distance about 95. A road's dash repeats over 6 metres: 1 metre along,
// the phase is 0.17 and the line is painted; at 4 metres it is 0.67 and bare. Once a pixel spans
// 1.5 metres the dashes begin to blend into an even half tone, reached at 4.5. The opacity leaves
// as alpha, which matters only while blending is on.
const char* const kShapeFragment = R"(
in vec3 worldPosition;
in vec3 diffuse;
in vec3 shine;
flat in vec4 look;
flat in vec4 finish;
in vec2 pictureAt;
flat in float pictureLayer;
flat in vec3 roadLines;
uniform vec3 sky;
uniform vec3 eye;
uniform float fogDistance;
uniform sampler2DArray pictures;
out vec4 fragment;
// A hash without sines, which the software renderer finds slow.
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
// How much of a pixel `width` wide a line `halfWidth` wide each side of its middle, `d` away, covers.
float line(float d, float halfWidth, float width) { return clamp(min(halfWidth + 0.5 * width - d, 2.0 * halfWidth) / width, 0.0, 1.0); }
// A road's edge lines and dashed centre line (3 m dashes, 3 m gaps) at `p` (across, along),
// each smoothed to the pixel's footprint: far off they fade into the asphalt instead of
// breaking into flickering specks.
vec3 road(vec3 c, vec2 p) {
  vec2 w = max(fwidth(p), vec2(1e-4));
  float edge = line(abs(abs(p.x) - 3.1), 0.09, w.x);
  float phase = fract(p.y / 6.0);
  float dash = mix(clamp((0.25 - abs(phase - 0.25)) * 6.0 / w.y + 0.5, 0.0, 1.0), 0.5, clamp(w.y / 3.0 - 0.5, 0.0, 1.0));
  return mix(c, roadLines, max(edge, line(abs(p.x), 0.09, w.x) * dash));
}
vec3 pattern(int kind, vec3 c, vec2 p) {
  if (kind == 1) return c * (0.88 + 0.16 * noise(p * 0.3) + 0.04 * step(0.5, fract(p.x * 0.08)));
  if (kind == 2) return c * (0.92 + 0.12 * noise(p * 0.05));
  if (kind == 3) return c * (0.96 + 0.06 * noise(p * 0.15));
  if (kind == 4) return c * (0.9 + 0.1 * sin(p.x * 0.35 + p.y * 0.12));
  if (kind == 5) return road(c * (0.96 + 0.06 * noise(p * 0.15)), pictureAt);
  return c;
}
void main() {
#ifdef PICTURES
  // Drawn apart from the shapes without one: the software renderer would look up a picture
  // for every pixel of every shape, taken or not.
  vec3 base = pictureLayer >= 0.0 ? texture(pictures, vec3(pictureAt, pictureLayer)).rgb : look.rgb;
#else
  vec3 base = look.rgb;
#endif
#ifdef PATTERNS
  int kind = int(finish.z + 0.5);
  if (kind != 0) base = pattern(kind, base, worldPosition.xz);
#endif
  vec3 lit = base * diffuse + shine;
  lit = mix(lit, min(base * 1.25 + 0.08, 1.0), look.a);
  if (finish.w > 0.5) lit = min(base * 1.8 + 0.3, 1.0);
  vec3 away = (worldPosition - eye) / fogDistance;
  float fog = 1.0 - exp(-3.0 * dot(away, away));
  fragment = vec4(effects(mix(lit, sky, fog)), finish.y);
}
)";

// The sky: a triangle over the whole screen, behind everything.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 clipToWorld;
uniform vec3 eye;
out vec3 along;  // toward the corner's far point; between corners it runs straight
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 far = clipToWorld * vec4(corner, 1.0, 1.0);
  along = far.xyz / far.w - eye;
  // On the far plane: drawn after the shapes, it fills only what they left.
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The horizon colour holds at and below level, and the top colour is reached where look.y is 1 /
// 2.2, about 27 degrees up. The sun's disc is cut by the cosine of the angle to it: full within
// about 1.8 degrees and gone by about 3.1.
const char* const kSkyFragment = R"(
in vec3 along;
uniform vec3 sky;
uniform vec3 skyTop;
uniform vec3 sunDirection;
uniform vec3 sunColour;
out vec4 fragment;
void main() {
  vec3 look = normalize(along);
  float up = clamp(look.y * 2.2, 0.0, 1.0);
  vec3 c = mix(sky, skyTop, up * (1.6 - 0.6 * up));  // about up to the power 0.7, without a power
  float sun = max(dot(look, sunDirection), 0.0);
  float halo = sun * sun;
  halo *= halo; halo *= halo; halo *= halo; halo *= halo; halo *= halo;  // to the power 64
  c += sunColour * (smoothstep(0.9985, 0.9995, sun) + 0.25 * halo);
  fragment = vec4(effects(min(c, 1.0)), 1.0);
}
)";

// The scope's black surround, drawn first at the near plane: nothing behind it is shaded.
const char* const kMaskVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  gl_Position = vec4(corner, -1.0, 1.0);
}
)";

// Discarded pixels write no depth, so the round view stays open for the later passes. The radius
// and size come from the effects' text, which keeps this edge on the circle that effects()
// darkens: on a screen 720 pixels high, about 331 pixels from the middle.
const char* const kMaskFragment = R"(
out vec4 fragment;
void main() {
  if (length(gl_FragCoord.xy - 0.5 * size) <= kScopeRadius * min(size.x, size.y)) discard;
  fragment = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// The player's hit: the view's edges flash red, over everything (the scope's black too).
const char* const kHurtFragment = R"(
uniform float hurt;
out vec4 fragment;
void main() {
  float r = length(gl_FragCoord.xy - 0.5 * size) / (0.5 * min(size.x, size.y));
  fragment = vec4(0.85, 0.05, 0.02, 0.6 * hurt * smoothstep(0.7, 1.5, r));
}
)";

// Screen-space triangles in pixels from the bottom-left corner, each vertex coloured.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 pixel;
layout(location = 1) in vec4 colour;
uniform vec2 screen;
out vec4 tint;
void main() {
  tint = colour;
  // At the near plane: over every shape, but not over the scope's surround.
  gl_Position = vec4(pixel / screen * 2.0 - 1.0, -1.0, 1.0);
}
)";

// The marks go through the effects as well, so night vision tints them and the scope's rim darkens
// them; their alpha is left as it was.
const char* const kOverlayFragment = R"(
in vec4 tint;
out vec4 fragment;
void main() { fragment = vec4(effects(tint.rgb), tint.a); }
)";

// A fragment shader is the version line, the effects that are on, the effects and its own body.
GLuint compile(GLenum kind, const char* source, const char* defines = "") {
  const GLuint shader = glCreateShader(kind);
  // GLSL wants the version line before anything but comments and blanks, so the defines follow it,
  // and they must precede the effects whose #ifdef blocks they switch. Bodies of fragment shaders
  // therefore carry no version line, while vertex sources bring their own and ignore `defines`.
  const char* fragmentParts[] = {"#version 330 core\n", defines, kEffects, source};
  if (kind == GL_FRAGMENT_SHADER)
    glShaderSource(shader, 4, fragmentParts, nullptr);
  else
    glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // The log is copied out first, as it goes with the shader.
    glDeleteShader(shader);
    throw std::runtime_error(std::string("a window shader does not compile: ") + log);
  }
  return shader;
}

GLuint link(const char* vertex, const char* fragment, const char* defines) {
  const GLuint program = glCreateProgram();
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment, defines);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; OpenGL frees it when the program itself
  // is deleted, so the program is the one handle left to keep.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("a window shader program does not link");
  return program;
}

// A name the program lacks, or that its compiler dropped as unused, gives -1, and OpenGL ignores
// values set at -1. That is why one routine can set the same uniforms on quite different programs.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Which of the shape programs draws `s`: the software renderer runs every instruction of a
// program for every pixel, whether a shape needs it or not, so a picture's look-up and the
// ground's patterns are only in the programs of the shapes that have them.
constexpr size_t kPictured = 1, kPatterned = 2;
// The two bits form the index into Programs::shapes: 0 plain, 1 with a picture, 2 with a pattern,
// 3 with both. A shape whose picture got no layer still counts as pictured; the shader then sees a
// negative layer and uses the shape's colour.
size_t shapeKind(const Shape& s) { return (s.picture ? kPictured : 0) | (s.pattern != 0 ? kPatterned : 0); }

// `layer`: the picture's layer plus one, 0 for none.
void appendInstance(std::vector<float>& out, const Shape& s, int layer) {
  // glm keeps matrices column by column, so sixteen floats in a row are just the four column
  // attributes the vertex shader puts together again.
  const float* m = glm::value_ptr(s.model);
  out.insert(out.end(), m, m + 16);
  out.insert(out.end(), {s.colour.x, s.colour.y, s.colour.z, s.emissive, s.metallic, s.opacity,
                         static_cast<float>(s.pattern), s.glows ? 1.0f : 0.0f});
  // A road uses the picture's slots for its line colour. The closing 0 becomes layer -1 in the
  // shader, so no picture is looked up, and the early return keeps the instance at 28 floats like
  // the others.
  if (s.pattern == kRoadPattern) {
    out.insert(out.end(), {s.lines.x, s.lines.y, s.lines.z, 0});
    return;
  }
  // The picture keeps its size on a stretched primitive: so many repeats along each axis.
  const float repeat = layer ? s.pictureRepeat : 0;
  // The length of a matrix column is the shape's scale along that axis. Scaled to 10 with a
  // pictureRepeat of 0.5, a side gets 5 repeats for each unit of the primitive, so a longer wall
  // shows more of the picture, not a stretched one.
  out.insert(out.end(), {glm::length(glm::vec3(s.model[0])) * repeat, glm::length(glm::vec3(s.model[1])) * repeat,
                         glm::length(glm::vec3(s.model[2])) * repeat, static_cast<float>(layer)});
}

// ---- the overlay: screen-space triangles -------------------------------------------------

struct Painter {
  // Borrowed from the caller, who must keep it alive. Each vertex adds six floats, two of position
  // and four of colour; the overlay's vertex array and the vertex count in drawOverlay rely on
  // that size.
  std::vector<float>& out;
  void vertex(glm::vec2 p, glm::vec4 c) { out.insert(out.end(), {p.x, p.y, c.x, c.y, c.z, c.w}); }
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
    vertex(a, colour);
    vertex(b, colour);
    vertex(c, colour);
  }
  void rect(glm::vec2 lo, glm::vec2 hi, glm::vec4 colour) {
    triangle(lo, {hi.x, lo.y}, hi, colour);
    triangle(lo, hi, {lo.x, hi.y}, colour);
  }
  // A disc fading from `centre` colour to nothing at its rim.
  void glow(glm::vec2 at, float radius, glm::vec4 centre) {
    constexpr int kSides = 20;
    // The rim keeps the centre's colour and drops only alpha, so the disc fades out without
    // turning dark on the way.
    const glm::vec4 rim(glm::vec3(centre), 0);
    for (int i = 0; i < kSides; ++i) {
      const float a0 = 2 * std::numbers::pi_v<float> * float(i) / kSides, a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / kSides;
      vertex(at, centre);
      vertex(at + radius * glm::vec2(std::cos(a0), std::sin(a0)), rim);
      vertex(at + radius * glm::vec2(std::cos(a1), std::sin(a1)), rim);
    }
  }
  // A band `width` pixels wide from `a` to `b`.
  void band(glm::vec2 a, glm::vec2 b, float width, glm::vec4 from, glm::vec4 to) {
    const glm::vec2 d = b - a;
    // A band this short has no clear direction, and normalizing a zero vector would give NaN
    // corners.
    if (glm::length(d) < 0.5f) return;
    // Turned a quarter and cut to half the width: d = (3, 4) with a width of 10 gives (-4, 3), so
    // the two edges lie 10 pixels apart.
    const glm::vec2 side = glm::normalize(glm::vec2(-d.y, d.x)) * (width / 2);
    vertex(a - side, from);
    vertex(a + side, from);
    vertex(b + side, to);
    vertex(a - side, from);
    vertex(b + side, to);
    vertex(b - side, to);
  }
  // An arrow pointing down at `tip`, `h` pixels high, with a dark rim.
  void arrow(glm::vec2 tip, float h, glm::vec3 colour) {
    // Pixels count upward, so the head and stem lie above the tip. For h = 100 and no growth the
    // head is 55 high and 64 wide and the stem 26 wide. The stem starts one pixel inside the head,
    // which leaves no gap between them.
    const auto shape = [&](float grow, glm::vec4 c) {
      const float head = h * 0.55f, half = h * 0.32f + grow, stem = h * 0.13f + grow;
      triangle(tip - glm::vec2(0, grow * 1.6f), tip + glm::vec2(-half, head + grow * 0.4f), tip + glm::vec2(half, head + grow * 0.4f), c);
      rect(tip + glm::vec2(-stem, head - 1), tip + glm::vec2(stem, h + grow), c);
    };
    // The grown dark shape must go in first: triangles of one draw blend in order, so the coloured
    // arrow covers all but the rim.
    shape(2.0f, glm::vec4(0.08f, 0.02f, 0.02f, 0.9f));
    shape(0.0f, glm::vec4(colour, 1));
  }
};

// Where a world point falls on screen, in pixels from the bottom-left; false behind the eye.
bool toScreen(const glm::mat4& vp, glm::vec3 p, int width, int height, glm::vec2& out) {
  const glm::vec4 clip = vp * glm::vec4(p, 1);
  // With a perspective view w is the depth ahead of the eye. Stopping at 0.3 keeps the division
  // below away from zero and from negative values, which would mirror points behind the eye onto
  // the screen. Points off to the side still pass, with pixels outside the window.
  if (clip.w <= 0.3f) return false;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to the window: an x of 0 on a window 1280 wide becomes 640.
  out = {(ndc.x * 0.5f + 0.5f) * float(width), (ndc.y * 0.5f + 0.5f) * float(height)};
  return true;
}

// The part of a world segment in front of the eye, on screen.
bool segmentOnScreen(const glm::mat4& vp, glm::vec3 a, glm::vec3 b, int width, int height, glm::vec2& sa, glm::vec2& sb) {
  constexpr float kFront = 0.3f;
  const float wa = (vp * glm::vec4(a, 1)).w, wb = (vp * glm::vec4(b, 1)).w;
  if (wa <= kFront && wb <= kFront) return false;
  // Moves the hidden end along the segment to where w is 0.31. With wa = -0.69 and wb = 1.31 the
  // share is 1.0 / 2.0, the midpoint. The extra 0.01 keeps rounding from leaving the new end at
  // the limit, where toScreen would refuse it. Since both ends behind has already returned, at
  // most one of these two lines applies, and the old wa and wb stay good for it.
  if (wa <= kFront) a = glm::mix(a, b, (kFront + 0.01f - wa) / (wb - wa));
  if (wb <= kFront) b = glm::mix(b, a, (kFront + 0.01f - wb) / (wa - wb));
  return toScreen(vp, a, width, height, sa) && toScreen(vp, b, width, height, sb);
}

}  // namespace

WorldRenderer::WorldRenderer() {
  // A core profile draws nothing without a vertex array bound, even when the shader makes its
  // corners from gl_VertexID and reads no attribute.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayBuffer_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  glEnableVertexAttribArray(0);
  // Six floats make a stride of 24 bytes, with the colour 8 bytes in. The vertex array remembers
  // this buffer by name, so drawOverlay can refill the buffer each frame without describing the
  // layout again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
  glDeleteBuffers(1, &overlayBuffer_);
  glDeleteVertexArrays(1, &overlayVao_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  // Sets never needed still hold zeros, and a set without the scope has no mask, hence the checks.
  for (const Programs& p : programs_) {
    for (GLuint program : p.shapes)
      if (program) glDeleteProgram(program);
    for (GLuint program : {p.sky, p.overlay, p.mask, p.hurt})
      if (program) glDeleteProgram(program);
  }
}

const WorldRenderer::Programs& WorldRenderer::programsFor(const SceneView& view) {
  // The scope adds 1 and night vision 2, so the four combinations take slots 0 to 3. The returned
  // reference points into the member array and stays good as long as the renderer.
  Programs& p = programs_[(view.scope ? 1 : 0) + (view.nightVision ? 2 : 0)];
  // A nonzero sky program marks the set as built. The first frame with a new combination of
  // effects pays for compiling it; later ones reuse it.
  if (!p.sky) {
    const std::string defines = std::string(view.scope ? "#define SCOPE\n" : "") + (view.nightVision ? "#define NIGHT_VISION\n" : "");
    for (size_t kind = 0; kind < p.shapes.size(); ++kind) {
      const std::string more = std::string(kind & kPictured ? "#define PICTURES\n" : "") + (kind & kPatterned ? "#define PATTERNS\n" : "");
      p.shapes[kind] = link(kShapeVertex, kShapeFragment, (defines + more).c_str());
      // glUniform1i acts on the program in use, so each must be made current before its sampler is
      // set. The value stays with the program and is not needed again per frame.
      glUseProgram(p.shapes[kind]);
      glUniform1i(uniform(p.shapes[kind], "pictures"), kPictureUnit);
    }
    p.sky = link(kSkyVertex, kSkyFragment, defines.c_str());
    p.overlay = link(kOverlayVertex, kOverlayFragment, defines.c_str());
    if (view.scope) p.mask = link(kMaskVertex, kMaskFragment, defines.c_str());
    // Built without defines, so the flash stays red under night vision and is not cut by the
    // scope.
    p.hurt = link(kMaskVertex, kHurtFragment, "");
  }
  return p;
}

void WorldRenderer::useEffects(GLuint program, const SceneView& view, int width, int height) const {
  glUseProgram(program);
  glUniform2f(uniform(program, "size"), float(width), float(height));
  // The seed runs from 0 to 96 and starts over, which keeps the numbers fed to the grain's hash
  // small however long the window is open.
  glUniform1f(uniform(program, "grainSeed"), float(frame_ % 97));
  glUniform3fv(uniform(program, "sky"), 1, glm::value_ptr(view.sky));
  glUniform3fv(uniform(program, "eye"), 1, glm::value_ptr(view.eye));
  glUniform3fv(uniform(program, "sunDirection"), 1, glm::value_ptr(view.light.sunDirection));
  glUniform3fv(uniform(program, "sunColour"), 1, glm::value_ptr(view.light.sunColour));
}

void WorldRenderer::draw(const SceneView& view, int width, int height) {
  // A window without area draws nothing, and the frame count and draw call count stay as they
  // were.
  if (width <= 0 || height <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);  // the left-handed world flips the winding; the shapes are closed
  glDisable(GL_BLEND);
  // Colour needs no clearing, because the mask, the solid shapes and the sky together cover the
  // whole window. The clear obeys the depth mask, so the passes that turn depth writing off must
  // turn it on again before the next frame.
  glClear(GL_DEPTH_BUFFER_BIT);
  drawCalls_ = 0;
  // The passes below read their programs through current_, so this comes before them.
  current_ = &programsFor(view);
  if (view.scope) drawScopeMask(view, width, height);
  if (view.camera) drawShapes(view, width, height, false);
  // After the solid shapes, so that only pixels they left are shaded, and before the see-through
  // ones, which need the sky's colour already there to blend with. Without a camera the sky is the
  // whole scene.
  drawSky(view, width, height);
  if (view.camera) {
    drawShapes(view, width, height, true);
    drawOverlay(view, width, height);
  }
  if (view.hurt > 0) drawHurt(view, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
  ++frame_;
}

void WorldRenderer::drawScopeMask(const SceneView& view, int width, int height) {
  // OpenGL writes depth only while the depth test is on, so the test is enabled and told to pass
  // always. The surround then holds depth 0, which nothing drawn later with GL_LESS can beat.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  useEffects(current_->mask, view, width, height);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::drawHurt(const SceneView& view, int width, int height) {
  // Relies on the depth test being off, as the earlier passes leave it, so the flash also reaches
  // the scope's surround.
  useEffects(current_->hurt, view, width, height);
  glUniform1f(uniform(current_->hurt, "hurt"), view.hurt);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
}

void WorldRenderer::drawSky(const SceneView& view, int width, int height) {
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the value the buffer was cleared to; GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  useEffects(current_->sky, view, width, height);
  // With the identity the corners stand at z = 1, and the eye set below at z = -1 makes the middle
  // of the screen look along (0, 0, 2).
  const glm::mat4 clipToWorld = view.camera ? glm::inverse(view.viewProjection(width, height)) : glm::mat4(1);
  glUniformMatrix4fv(uniform(current_->sky, "clipToWorld"), 1, GL_FALSE, glm::value_ptr(clipToWorld));
  // Has to follow useEffects, which has just set `eye` from the view.
  if (!view.camera) glUniform3f(uniform(current_->sky, "eye"), 0, 0, -1);  // looking ahead, level
  glUniform3fv(uniform(current_->sky, "skyTop"), 1, glm::value_ptr(view.skyTop));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::drawBatches(const std::vector<const Shape*>& shapes) {
  if (shapes.empty()) return;
  // Clearing keeps the memory, so frames of like size fill the vector without allocating.
  // Instances go in the order of `shapes`, so an index into one is an index into the other.
  instances_.clear();
  for (const Shape* s : shapes) appendInstance(instances_, *s, pictures_.layerOf(s->picture));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);
  // Neighbours of one primitive share a draw; the order is never changed here. Primitives A A B A
  // take three draws, with `first` at 0, 2 and 3 marking where each run begins in the buffer.
  for (size_t first = 0; first < shapes.size();) {
    size_t end = first + 1;
    while (end < shapes.size() && shapes[end]->primitive == shapes[first]->primitive) ++end;
    primitives_.bindInstances(shapes[first]->primitive, instanceBuffer_, first, kInstanceLayout);
    primitives_.draw(shapes[first]->primitive, static_cast<GLsizei>(end - first));
    ++drawCalls_;
    first = end;
  }
}

// Sets what the shapes need beyond useEffects, which puts the program in use and so must run
// first. Call it again after each change of program, as uniforms belong to a program.
void WorldRenderer::useShapes(GLuint program, const SceneView& view, int width, int height) {
  useEffects(program, view, width, height);
  glUniformMatrix4fv(uniform(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection(width, height)));
  glUniform3fv(uniform(program, "ambient"), 1, glm::value_ptr(view.light.ambient));
  glUniform1f(uniform(program, "fogDistance"), view.light.fogDistance);
}

void WorldRenderer::drawShapes(const SceneView& view, int width, int height, bool seeThrough) {
  glEnable(GL_DEPTH_TEST);
  pictures_.bind(GL_TEXTURE0 + kPictureUnit);
  // Measured to the model's origin, its fourth column, not to the nearest face, so a large shape
  // is ordered by where its origin stands.
  const auto distance = [&](const Shape* s) { return glm::distance(glm::vec3(s->model[3]), view.eye); };
  std::vector<const Shape*> shapes;
  for (const Shape& s : view.shapes)
    if ((s.opacity < 1) == seeThrough) shapes.push_back(&s);
  if (!seeThrough) {
    // By kind of shape, each drawn by its own program; then grouped by primitive, one draw
    // each; near to far within a group, so that what is hidden is mostly never shaded.
    std::sort(shapes.begin(), shapes.end(), [&](const Shape* a, const Shape* b) {
      // The kind has to be the first key: the loop below takes each stretch of equal kind as one,
      // so a kind split in two would change programs more often.
      if (shapeKind(*a) != shapeKind(*b)) return shapeKind(*a) < shapeKind(*b);
      return a->primitive != b->primitive ? a->primitive < b->primitive : distance(a) < distance(b);
    });
    for (auto first = shapes.begin(); first != shapes.end();) {
      const auto end = std::find_if(first, shapes.end(), [&](const Shape* s) { return shapeKind(*s) != shapeKind(**first); });
      useShapes(current_->shapes[shapeKind(**first)], view, width, height);
      drawBatches({first, end});
      first = end;
    }
  } else {
    // From far to near, over what is solid and the sky, without hiding each other: one
    // program that draws them all.
    std::stable_sort(shapes.begin(), shapes.end(), [&](const Shape* a, const Shape* b) { return distance(a) > distance(b); });
    // The kinds are joined bit by bit: a pictured shape (1) and a patterned one (2) call for
    // program 3. Shapes lacking either still come out right, since a negative layer falls back to
    // the colour and pattern 0 is skipped. Changing programs between shapes would mean breaking up
    // the order from far to near.
    size_t kind = 0;
    for (const Shape* s : shapes) kind |= shapeKind(*s);
    useShapes(current_->shapes[kind], view, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so solid shapes still hide those behind them; only the writing
    // stops.
    glDepthMask(GL_FALSE);
    drawBatches(shapes);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::drawOverlay(const SceneView& view, int width, int height) {
  overlay_.clear();
  // Marks are blended in the order they are painted, so streaks lie lowest, then glows, health
  // bars and markers.
  Painter paint{overlay_};
  const glm::mat4 vp = view.viewProjection(width, height);
  // A window 1440 pixels high gives 2, doubling the sizes so that marks keep their share of the
  // picture.
  const float unit = float(height) / 720.0f;  // sizes are given for a 720-pixel-high screen
  for (const Streak& s : view.streaks) {
    glm::vec2 a, b;
    if (segmentOnScreen(vp, s.from, s.to, width, height, a, b))
      paint.band(a, b, s.width * unit, glm::vec4(s.colour, s.alpha * 0.3f), glm::vec4(s.colour, s.alpha));
  }
  for (const Glow& g : view.glows) {
    glm::vec2 at;
    if (toScreen(vp, g.at, width, height, at)) {
      paint.glow(at, g.radius * unit, glm::vec4(g.colour, g.alpha));
      // A white core at 35 percent of the radius, painted over the coloured disc.
      paint.glow(at, g.radius * unit * 0.35f, glm::vec4(1, 1, 1, g.alpha));
    }
  }
  for (const HealthMark& bar : view.healthBars) {
    glm::vec2 at;
    if (!toScreen(vp, bar.at, width, height, at)) continue;
    // Half the bar's extent: 60 x 7 pixels at a height of 720. The dark border stays one pixel
    // wide at any size.
    const glm::vec2 half(30 * unit, 3.5f * unit);
    paint.rect(at - half - glm::vec2(1), at + half + glm::vec2(1), glm::vec4(0.05f, 0.05f, 0.05f, 0.85f));
    const glm::vec3 fill = glm::mix(glm::vec3(0.9f, 0.15f, 0.1f), glm::vec3(0.2f, 0.85f, 0.25f), bar.fill);
    // Grows from the left edge: with a half width of 30 and a fill of 0.25 it runs from 30 left of
    // the middle to 15 left of it.
    paint.rect(at - half, glm::vec2(at.x - half.x + 2 * half.x * bar.fill, at.y + half.y), glm::vec4(fill, 1));
  }
  for (const MarkerMark& m : view.markers) {
    glm::vec2 at;
    if (toScreen(vp, m.at, width, height, at)) paint.arrow(at, m.size * unit, m.colour);
  }
  if (overlay_.empty()) return;
  useEffects(current_->overlay, view, width, height);
  glUniform2f(uniform(current_->overlay, "screen"), float(width), float(height));
  // The marks sit at depth 0 and pass GL_LESS against anything farther, but not against the
  // scope's surround, which holds 0 too. Without the test they would show on the black.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay_.size() * sizeof(float)), overlay_.data(), GL_STREAM_DRAW);
  // Six floats to a vertex, as Painter writes them.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(overlay_.size() / 6));
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace sniper::window
