#include "platform/window/world/scene_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/kits/character_damage.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/pooled_projectile.h"
#include "platform/kits/shot_log.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/camera.h"
#include "platform/media/explosion.h"
#include "platform/media/marker.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_light.h"
#include "platform/media/scene_look.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/window/world/effects.h"
#include "platform/window/world/model_shapes.h"
#include "platform/window/world/palette.h"
#include "platform/window/world/road_builder.h"

namespace sniper::window {

namespace {

constexpr float kNear = 0.25f;
constexpr float kScopeNear = 1;  // nothing is that close in the scope: the far depth is finer
constexpr float kFar = 2500;
constexpr float kGroundFlatness = 0.05f;  // height under this share of the width: ground
constexpr float kGroundWidth = 20;        // and at least this wide
constexpr float kGroundSink = 0.2f;
constexpr float kTerrainWidth = 500;      // a patterned surface this wide covers the ground       // ground drawn this far down, under the scenery's terrain
constexpr float kBodyWidth = 0.6f;        // a skinned body drawn without a model or collider
constexpr float kBodyHeight = 1.8f;
constexpr float kStrideLength = 1.4f;     // metres of one step of a walker's swing
constexpr float kMovingSpeed = 0.3f;      // metres a second under which a walker stands
constexpr double kFallSeconds = 0.6;      // a fallen character's topple
constexpr size_t kTrailPoints = 24;
constexpr float kTrailJump = 8;         // metres in a frame that no projectile flies
constexpr float kBurntShade = 0.3f;
constexpr float kBarOverModel = 0.8f;  // metres over a model's top, under its marker
constexpr float kNightAmbient = 0.3f;  // an ambient light dimmer than this (its luminance) is night

// The gun in the hands kicks back and up at a shot and settles again within kRecoilSeconds.
glm::mat4 recoil(engine::Runtime& rt) {
  constexpr double kRecoilSeconds = 0.25;
  const auto& shots = rt.service<kits::ShotLog>().shots();
  if (shots.empty()) return glm::mat4(1);
  const double age = rt.time().realtime() - shots.back().realTime;
  if (age < 0 || age >= kRecoilSeconds) return glm::mat4(1);
  const float k = static_cast<float>(1 - age / kRecoilSeconds);
  return glm::rotate(glm::translate(glm::mat4(1), glm::vec3(0, 0, -0.07f * k * k)), glm::radians(-5.0f * k * k),
                     glm::vec3(1, 0, 0));
}

glm::mat4 placement(glm::vec3 position, glm::quat rotation) {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

glm::mat4 worldMatrix(const engine::Transform& t) {
  return glm::scale(placement(t.position(), t.rotation()), t.lossyScale());
}

const char* primitiveName(Primitive p) {
  constexpr const char* names[kPrimitiveCount] = {"box", "sphere", "cylinder", "hemisphere", "cone", "wedge"};
  return names[static_cast<int>(p)];
}

glm::u8vec3 bytes(glm::vec3 c) { return glm::u8vec3(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool hasModel(const engine::GameObject& obj) {
  for (const media::Renderer* r : obj.getComponents<media::Renderer>())
    if (r->enabled() && r->model()) return true;
  return false;
}

bool modelBelow(const engine::GameObject& obj) {
  if (hasModel(obj)) return true;
  for (const auto& child : obj.children())
    if (child->activeInHierarchy() && modelBelow(*child)) return true;
  return false;
}

// The character an object belongs to (its own or the nearest above), or null.
const kits::CharacterDamage* characterOf(const engine::GameObject& obj) {
  for (const engine::GameObject* o = &obj; o; o = o->parent())
    if (const auto* c = o->getComponent<kits::CharacterDamage>()) return c;
  return nullptr;
}

// The blast of a wreck: an active explosion on a child of `obj`, or null.
const media::Explosion* blastOf(const engine::GameObject& obj) {
  for (const auto& child : obj.children())
    if (child->activeInHierarchy())
      if (const auto* e = child->getComponent<media::Explosion>(); e && e->enabled() && e->startedAt() >= 0) return e;
  return nullptr;
}

}  // namespace

glm::mat4 SceneView::viewProjection(int width, int height) const {
  const float fov = glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f));
  const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
  return glm::perspectiveLH_NO(fov, aspect, scope ? kScopeNear : kNear, kFar) * view;
}

bool screenRect(const SceneView& view, glm::vec3 min, glm::vec3 max, int width, int height, glm::vec4& rect) {
  const glm::mat4 vp = view.viewProjection(width, height);
  glm::vec2 lo(1e9f), hi(-1e9f);
  bool front = false;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    const glm::vec4 clip = vp * glm::vec4(p, 1);
    if (clip.w <= (view.scope ? kScopeNear : kNear)) continue;  // behind the eye: the part in front still counts
    front = true;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 px((ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height));
    lo = glm::min(lo, px);
    hi = glm::max(hi, px);
  }
  if (!front) return false;
  lo = glm::max(lo, glm::vec2(0));
  hi = glm::min(hi, glm::vec2(width, height));
  if (hi.x <= lo.x || hi.y <= lo.y) return false;
  rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

// One gathering of a view: walks the scene once, keeping the gatherer's memory up to date.
class Gathering {
 public:
  Gathering(ViewGatherer& memory, engine::Runtime& rt, SceneView& out)
      : memory_(memory), rt_(rt), out_(out), now_(rt.time().time()) {}

  // The gun in the player's hands, `gun`, is drawn from the eye at `eye` when `shown`: its
  // models are placed before the eye as they are placed under the gun's object.
  void holdGun(const engine::GameObject* gun, const glm::mat4& eye, bool shown) {
    heldGun_ = gun;
    showHeld_ = shown;
    if (gun) heldFromGun_ = eye * glm::inverse(worldMatrix(gun->transform()));
  }

  void visit(const engine::GameObject& obj, bool underCollider, bool underModel) {
    if (!obj.activeInHierarchy()) return;
    if (&obj == heldGun_) {
      // Only its models are seen (the flash of a shot is the effects'), and only from the eye.
      if (showHeld_) visitHeld(obj);
      return;
    }
    const bool model = hasModel(obj);
    const bool drawsColliders = !underModel && !modelBelow(obj);
    bool collider = false;
    for (const physics::Collider* c : obj.getComponents<physics::Collider>()) {
      if (!c->enabled()) continue;
      collider = true;
      if (!c->isTrigger && drawsColliders) addCollider(obj, *c);  // trigger volumes are not seen
    }
    for (const media::Renderer* r : obj.getComponents<media::Renderer>()) {
      if (!r->enabled()) continue;
      if (r->model())
        addModel(obj, *r);
      else if (!collider && !underCollider && !underModel)
        addPlain(obj, *r);
    }
    addOverlays(obj, underCollider || underModel);
    for (const auto& child : obj.children()) visit(*child, underCollider || collider, underModel || model);
  }

  void visitHeld(const engine::GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    for (const media::Renderer* r : obj.getComponents<media::Renderer>()) {
      if (!r->enabled() || !r->model()) continue;
      const glm::mat4 world = heldFromGun_ * worldMatrix(obj.transform());
      addModel(obj, *r, world);
      if (!muzzle_) muzzle_ = glm::vec3(world * glm::vec4(0, 0, r->model()->boundsMax().z, 1));
    }
    for (const auto& child : obj.children()) visitHeld(*child);
  }

  // Ground boxes under a terrain are never seen: they go, rather than be drawn in vain.
  void dropCoveredGround() {
    const bool terrain = std::any_of(out_.shapes.begin(), out_.shapes.end(), [](const Shape& s) {
      return s.pattern != 0 && glm::length(glm::vec3(s.model[0])) >= kTerrainWidth &&
             glm::length(glm::vec3(s.model[2])) >= kTerrainWidth;
    });
    if (!terrain) return;
    for (auto it = ground_.rbegin(); it != ground_.rend(); ++it)
      if (*it < out_.shapes.size()) out_.shapes.erase(out_.shapes.begin() + static_cast<std::ptrdiff_t>(*it));
  }

  // The shots' flashes and tracers; from the front of the gun in the hands when it is drawn.
  void addShots() {
    const double now = rt_.time().realtime();
    for (kits::ShotTrace shot : rt_.service<kits::ShotLog>().shots()) {
      if (muzzle_) shot.from = *muzzle_;
      addShot(shot, now - shot.realTime, out_);
    }
  }

 private:
  ViewGatherer::Motion& motionOf(const engine::GameObject& obj) {
    auto [it, fresh] = memory_.motion_.try_emplace(&obj);
    ViewGatherer::Motion& m = it->second;
    const glm::vec3 at = obj.transform().position();
    if (fresh || m.seen + 1 < memory_.gathers_) {
      m = {};
      m.last = at;
      m.lastTime = now_;
    }
    if (m.seen != memory_.gathers_) {
      const float step = glm::distance(at, m.last);
      const double dt = now_ - m.lastTime;
      if (dt > 0) m.speed = glm::mix(m.speed, static_cast<float>(step / dt), 0.3f);
      m.distance += step;
      m.last = at;
      m.lastTime = now_;
      m.seen = memory_.gathers_;
    }
    return m;
  }

  // A shape around the eye would hide everything behind its inside faces.
  bool aroundEye(const glm::mat4& model) const {
    const glm::vec3 local = glm::inverse(model) * glm::vec4(out_.eye, 1);
    return glm::all(glm::lessThan(glm::abs(local), glm::vec3(0.5f)));
  }

  void push(const Shape& s) {
    if (!aroundEye(s.model)) out_.shapes.push_back(s);
  }

  void record(const engine::GameObject& obj, const std::string& model, glm::vec3 colour, const glm::mat4& world,
              glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 min(1e9f), max(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
      const glm::vec3 w = world * glm::vec4(p, 1);
      min = glm::min(min, w);
      max = glm::max(max, w);
    }
    out_.objects.push_back({obj.path(), model, bytes(colour), min, max});
  }

  void addModel(const engine::GameObject& obj, const media::Renderer& r) { addModel(obj, r, worldMatrix(obj.transform())); }

  void addModel(const engine::GameObject& obj, const media::Renderer& r, glm::mat4 world) {
    ViewGatherer::Motion& m = motionOf(obj);
    if (const kits::CharacterDamage* c = characterOf(obj); c && c->hitPoints() <= 0) {
      if (m.fellAt < 0) m.fellAt = now_;
      const float k = static_cast<float>(std::clamp((now_ - m.fellAt) / kFallSeconds, 0.0, 1.0));
      world = glm::rotate(world, glm::radians(-90.0f) * k * k, glm::vec3(1, 0, 0));  // falls on its back
    }
    PartMotion motion{now_, m.distance, 0};
    if (m.speed > kMovingSpeed) motion.stride = std::sin(m.distance / kStrideLength * 3.14159265f);
    float shade = 1;
    if (const media::Explosion* blast = blastOf(obj); blast && burnt(*blast, now_ - blast->startedAt())) shade = kBurntShade;
    const size_t first = out_.shapes.size();
    memory_.models_->add(r, world, motion, shade, memory_.nightShader_, out_.shapes);
    // Shapes around the eye (the cart the player rides) would hide the view.
    out_.shapes.erase(std::remove_if(out_.shapes.begin() + static_cast<std::ptrdiff_t>(first), out_.shapes.end(),
                                     [&](const Shape& s) { return aroundEye(s.model); }),
                      out_.shapes.end());
    // A damaged target's bar floats over its model.
    if (const auto* target = obj.getComponent<kits::DamageTarget>()) {
      const float health = target->health();
      if (health > 0 && health < 1)
        out_.healthBars.push_back({glm::vec3(world * glm::vec4(0, r.model()->boundsMax().y + kBarOverModel, 0, 1)), health});
    }
    Shape main;
    paint(main, r.material().get(), memory_.nightShader_);
    record(obj, r.model()->name(), main.colour * shade, world, r.model()->boundsMin(), r.model()->boundsMax());
  }

  void addCollider(const engine::GameObject& obj, const physics::Collider& c) {
    const engine::Transform& t = obj.transform();
    const physics::ShapeDesc d = c.shapeDesc();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::mat4 at = placement(t.transformPoint(d.center), t.rotation());
    Shape look;
    const media::Renderer* dress = obj.getComponentInChildren<media::Renderer>();
    paint(look, dress && dress->enabled() ? dress->material().get() : nullptr, memory_.nightShader_);
    const size_t first = out_.shapes.size();
    switch (d.kind) {
      case physics::ShapeDesc::Kind::Box: {
        const glm::vec3 size = d.extents * scale;
        const float width = std::min(size.x, size.z);
        glm::mat4 place = at;
        if (!dress && size.y < kGroundFlatness * width && width >= kGroundWidth) {
          look.colour = kGround;
          place = glm::translate(glm::mat4(1), glm::vec3(0, -kGroundSink, 0)) * at;
          ground_.push_back(out_.shapes.size());
        }
        push(withShape(look, Primitive::Box, glm::scale(place, size)));
        if (!ground_.empty() && ground_.back() == out_.shapes.size()) ground_.pop_back();  // around the eye
        break;
      }
      case physics::ShapeDesc::Kind::Sphere:
        push(withShape(look, Primitive::Sphere,
                       glm::scale(at, glm::vec3(2 * d.extents.x * std::max({scale.x, scale.y, scale.z})))));
        break;
      case physics::ShapeDesc::Kind::Capsule:
        addCapsule(at, d, scale, look);
        break;
    }
    if (out_.shapes.size() > first) {
      const Shape& s = out_.shapes[first];
      record(obj, primitiveName(s.primitive), s.colour, s.model, glm::vec3(-0.5f), glm::vec3(0.5f));
    }
  }

  static Shape withShape(Shape look, Primitive p, const glm::mat4& model) {
    look.primitive = p;
    look.model = model;
    return look;
  }

  // A cylinder between two half balls, along the capsule's axis.
  void addCapsule(const glm::mat4& at, const physics::ShapeDesc& d, glm::vec3 scale, const Shape& look) {
    const int axis = std::clamp(d.axis, 0, 2);
    const float height = d.extents.y * scale[axis];
    float across = 0;
    for (int i = 0; i < 3; ++i)
      if (i != axis) across = std::max(across, scale[i]);
    const float radius = std::min(d.extents.x * across, height / 2);
    glm::mat4 along = at;
    if (axis == 0) along = glm::rotate(at, glm::radians(-90.0f), glm::vec3(0, 0, 1));
    if (axis == 2) along = glm::rotate(at, glm::radians(90.0f), glm::vec3(1, 0, 0));
    const float middle = height - 2 * radius;
    if (middle > 0) push(withShape(look, Primitive::Cylinder, glm::scale(along, glm::vec3(2 * radius, middle, 2 * radius))));
    const glm::vec3 ball(2 * radius);
    push(withShape(look, Primitive::Hemisphere, glm::scale(glm::translate(along, glm::vec3(0, middle / 2, 0)), ball)));
    push(withShape(look, Primitive::Hemisphere,
                   glm::scale(glm::translate(along, glm::vec3(0, -middle / 2, 0)), ball * glm::vec3(1, -1, 1))));
  }

  void addPlain(const engine::GameObject& obj, const media::Renderer& r) {
    Shape look;
    paint(look, r.material().get(), memory_.nightShader_);
    const glm::mat4 world = worldMatrix(obj.transform());
    const size_t first = out_.shapes.size();
    if (dynamic_cast<const media::SkinnedMeshRenderer*>(&r))
      push(withShape(look, Primitive::Cylinder,
                     glm::scale(glm::translate(world, glm::vec3(0, kBodyHeight / 2, 0)),
                                glm::vec3(kBodyWidth, kBodyHeight, kBodyWidth))));
    else
      push(withShape(look, Primitive::Box, world));
    if (out_.shapes.size() > first)
      record(obj, primitiveName(out_.shapes[first].primitive), look.colour, out_.shapes[first].model, glm::vec3(-0.5f),
             glm::vec3(0.5f));
  }

  // Markers, health bars, blasts and trails of `obj`; `inWorld`: it belongs to a world object.
  void addOverlays(const engine::GameObject& obj, bool inWorld) {
    const glm::vec3 at = obj.transform().position();
    if (const auto* marker = obj.getComponent<media::Marker>(); marker && marker->enabled()) {
      const kits::CharacterDamage* c = characterOf(obj);
      if (!c || c->hitPoints() > 0) out_.markers.push_back({at, marker->colour().linear(), marker->size()});
    }
    if (inWorld)
      if (const auto* bar = obj.getComponent<ui::Image>(); bar && bar->enabled() && bar->fillAmount() < 1)
        out_.healthBars.push_back({at, bar->fillAmount()});
    if (const auto* blast = obj.getComponent<media::Explosion>(); blast && blast->enabled() && blast->startedAt() >= 0)
      addExplosion(*blast, at, now_ - blast->startedAt(), out_.shapes);
    if (const auto* bullet = obj.getComponent<kits::PooledProjectile>(); bullet && bullet->enabled()) {
      ViewGatherer::Motion& m = motionOf(obj);
      // A jump is a projectile taken from its pool and set off anew: its old trail goes.
      if (!m.trail.empty() && glm::distance(m.trail.back(), at) > kTrailJump) m.trail.clear();
      if (m.trail.empty() || glm::distance(m.trail.back(), at) > 0.05f) m.trail.push_back(at);
      if (m.trail.size() > kTrailPoints) m.trail.erase(m.trail.begin());
      addTrail(m.trail, out_);
    }
  }

  ViewGatherer& memory_;
  engine::Runtime& rt_;
  SceneView& out_;
  double now_;
  std::vector<size_t> ground_;  // where the ground boxes are among the shapes
  const engine::GameObject* heldGun_ = nullptr;
  bool showHeld_ = false;
  glm::mat4 heldFromGun_{1};
  std::optional<glm::vec3> muzzle_;  // the front of the gun in the hands, when drawn
};

ViewGatherer::ViewGatherer(std::string nightShader)
    : nightShader_(std::move(nightShader)),
      models_(std::make_unique<ModelShapes>()),
      roads_(std::make_unique<RoadBuilder>(nightShader_)) {}

ViewGatherer::~ViewGatherer() = default;

namespace {

// After dark the lights shine: every small glowing part (a lamp, a headlight, a siren) casts a
// halo about two metres across, the darker the night the brighter; none by day.
void addNightLights(SceneView& out) {
  constexpr float kLampSize = 1.5f;   // metres: larger glowing surfaces are not lamps
  constexpr float kHaloMetres = 1.2f;  // the halo's radius in the world
  const float dark = glm::clamp((kNightAmbient - glm::dot(out.light.ambient, glm::vec3(0.3f, 0.59f, 0.11f))) / 0.08f, 0.0f, 1.0f);
  if (dark <= 0) return;
  const float pixelsPerMetre = 360.0f / std::tan(glm::radians(glm::clamp(out.fieldOfView, 1.0f, 179.0f)) / 2);
  for (const Shape& s : out.shapes) {
    if (s.emissive < 0.5f || s.opacity < 1 || s.glows) continue;
    const glm::vec3 size(glm::length(glm::vec3(s.model[0])), glm::length(glm::vec3(s.model[1])), glm::length(glm::vec3(s.model[2])));
    if (std::max({size.x, size.y, size.z}) > kLampSize) continue;
    const glm::vec3 at(s.model[3]);
    const float radius = kHaloMetres * pixelsPerMetre / std::max(1.0f, glm::distance(at, out.eye));
    out.glows.push_back({at, s.colour, std::clamp(radius, 2.0f, 60.0f), 0.55f * dark * s.emissive});
  }
}

}  // namespace

SceneView ViewGatherer::gather(engine::Runtime& rt) {
  ++gathers_;
  SceneView out;
  const media::SceneLight* light = media::sceneLight(rt);
  const auto& sky = light && light->sky() ? light->sky() : rt.service<media::SceneLook>().skybox();
  std::optional<media::SkyColours> colours;
  if (sky) colours = sky->skyColours();
  out.sky = colours ? colours->horizon.linear() : kDaySky;
  out.skyTop = colours ? colours->top.linear() : kDaySkyTop;
  if (light) {
    const glm::vec3 sun = light->sunDirection();
    out.light.sunDirection = glm::length(sun) > 0 ? glm::normalize(sun) : Light{}.sunDirection;
    out.light.sunColour = light->sunColour().linear();
    out.light.ambient = light->ambient().linear();
    out.light.fogDistance = std::max(1.0f, light->fogDistance());
  }
  // A sky drawn at random over a scene's light (a night sky over a day's level) lights the
  // world as it declares; a light that names its own sky keeps its colours.
  if (sky && sky->skyLight() && !(light && light->sky())) {
    out.light.sunColour = sky->skyLight()->sun.linear();
    out.light.ambient = sky->skyLight()->ambient.linear();
  }
  for (const auto& [name, asset] : rt.assets().all())
    if (const auto* m = dynamic_cast<const media::Material*>(asset.get()); m && m->shader() && m->shader()->name() == nightShader_)
      out.nightVision = true;
  if (const auto* player = rt.findObjectOfType<kits::PlayerController>())
    out.scope = player->scopeImage() && player->scopeImage()->activeInHierarchy();
  out.hurt = hurt(rt);
  out.camera = media::cameraInView(rt);
  if (!out.camera) return out;
  const engine::Transform& eye = out.camera->gameObject().transform();
  out.eye = eye.position();
  out.view = glm::inverse(placement(eye.position(), eye.rotation()));
  out.fieldOfView = out.camera->fieldOfView();
  Gathering gathering(*this, rt, out);
  if (const auto* player = rt.findObjectOfType<kits::PlayerController>(); player && player->weapon()) {
    const kits::Weapon& gun = *player->weapon();
    // Seen from its own aiming camera, not through the scope nor from a bullet camera.
    const bool shown = &kits::aimingCamera(gun) == &out.camera->gameObject() && !out.scope;
    gathering.holdGun(&gun.gameObject(), placement(eye.position(), eye.rotation()) * recoil(rt), shown);
  }
  for (const auto& root : rt.roots()) gathering.visit(*root, false, false);
  gathering.dropCoveredGround();
  roads_->add(rt, out.shapes);
  addNightLights(out);
  gathering.addShots();
  // Forget what was not seen this time: objects come and go with the scenes.
  std::erase_if(motion_, [&](const auto& entry) { return entry.second.seen + 1 < gathers_; });
  return out;
}

float ViewGatherer::hurt(engine::Runtime& rt) {
  auto* player = rt.findObjectOfType<kits::PlayerController>();
  if (!player) return 0;
  const double now = rt.time().realtime();  // the flash is seen at its pace in slow motion too
  const float hitPoints = player->hitPoints();
  if (!player_.sameAs(engine::refTo<engine::Component>(player))) {
    player_ = engine::refTo<engine::Component>(player);  // another player (a reloaded scene)
    hurtAt_ = -1;
  } else if (hitPoints < lastHitPoints_) {
    const float share = (lastHitPoints_ - hitPoints) / std::max(1.0f, player->maximumHitPoints());
    hurtStrength_ = std::min(1.0f, 0.45f + 1.5f * share);
    hurtAt_ = now;
  }
  lastHitPoints_ = hitPoints;
  if (hurtAt_ < 0 || now - hurtAt_ >= kHurtSeconds) return 0;
  return hurtStrength_ * static_cast<float>(1 - (now - hurtAt_) / kHurtSeconds);
}

SceneView gatherView(engine::Runtime& rt, const std::string& nightShader) { return ViewGatherer(nightShader).gather(rt); }

}  // namespace sniper::window
