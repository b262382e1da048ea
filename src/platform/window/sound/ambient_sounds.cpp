#include "platform/window/sound/ambient_sounds.h"

#include <algorithm>

#include "platform/kits/player_controller.h"
#include "platform/kits/spline_mover.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/kits/weapon.h"
#include "platform/media/renderer.h"

namespace sniper::window {

namespace {

using engine::GameObject;

enum class Engine { None, Motor, Rotor };

// What a vehicle sounds like, from what its model shows: a rotor turning about the up axis, or
// wheels and propellers; a vehicle drawn without a model has a motor.
Engine engineOf(const GameObject& vehicle) {
  const auto* renderer = vehicle.getComponentInChildren<media::Renderer>();
  if (!renderer || !renderer->model()) return Engine::Motor;
  bool moving = false;
  for (const media::ModelPart& part : renderer->model()->parts()) {
    if (part.spin.y != 0 && part.rotation == engine::Vec3{0, 0, 0}) return Engine::Rotor;
    moving = moving || part.roll || part.spin != engine::Vec3{0, 0, 0};
  }
  return moving ? Engine::Motor : Engine::None;
}

// The mover that drives `o` while it is under way, or null.
engine::Component* underWay(const GameObject& o) {
  if (auto* driver = o.getComponent<kits::VehicleDriver>(); driver && driver->enabled())
    return !driver->brake() && driver->forwardSpeed() > 0 ? driver : nullptr;
  auto* mover = o.getComponent<kits::SplineMover>();
  return mover && mover->enabled() && mover->moving() ? mover : nullptr;
}

class Gathering {
 public:
  explicit Gathering(engine::Runtime& rt)
      : engine_(clip(rt, "EngineHum")), rotor_(clip(rt, "RotorChop")), wind_(clip(rt, "Wind")) {}

  std::vector<AmbientLoop> from(const engine::Runtime& rt) {
    for (const auto& root : rt.roots()) visit(*root);
    if (player_ && wind_)
      if (const kits::Weapon* gun = player_->weapon()) {
        const float speed = glm::length(gun->wind());
        if (speed >= kStillAir) loops_.insert(loops_.begin(), {{}, wind_, std::min(1.0f, speed / kStrongWind)});
      }
    if (loops_.size() > static_cast<size_t>(kMostAmbientLoops)) loops_.resize(kMostAmbientLoops);
    return std::move(loops_);
  }

 private:
  static std::shared_ptr<const media::SoundClip> clip(engine::Runtime& rt, const char* name) {
    return rt.assets().get<media::SoundClip>(name);
  }

  // Active objects only: a level not being played is skipped whole.
  void visit(const GameObject& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (!player_) player_ = o.getComponent<kits::PlayerController>();
    if (engine::Component* mover = underWay(o)) heard(*mover, engineOf(o));
    for (const auto& child : o.children()) visit(*child);
  }

  void heard(engine::Component& mover, Engine kind) {
    const auto& clip = kind == Engine::Rotor ? rotor_ : kind == Engine::Motor ? engine_ : nullptr;
    if (clip) loops_.push_back({engine::refTo(mover), clip, kind == Engine::Rotor ? kRotorVolume : kEngineVolume});
  }

  std::shared_ptr<const media::SoundClip> engine_, rotor_, wind_;
  const kits::PlayerController* player_ = nullptr;
  std::vector<AmbientLoop> loops_;
};

}  // namespace

std::vector<AmbientLoop> ambientLoops(engine::Runtime& rt) {
  if (rt.time().timeScale() <= 0) return {};
  return Gathering(rt).from(rt);
}

}  // namespace sniper::window
