#include "view/shake_object.h"

#include "platform/engine/runtime.h"

namespace sniper {

namespace {
constexpr float kJitterScale = 0.1f;  // share of the intensity added to each quaternion component
}  // namespace

void ShakeObject::Shake() {
  originPosition = transform().position();
  const engine::Quat q = transform().rotation();
  originRotation = {q.x, q.y, q.z, q.w};
  StartShake = true;
  temp_shake_intensity = shake_intensity;
  currentTime = 0;
}

void ShakeObject::onUpdate() {
  if (!StartShake || !(temp_shake_intensity > 0) || !(currentTime < ShakeDuration)) return;
  engine::Random& random = runtime().random();
  const float i = temp_shake_intensity;
  const float x = originRotation[0] + kJitterScale * random.range(-i, i);
  const float y = originRotation[1] + kJitterScale * random.range(-i, i);
  const float z = originRotation[2] + kJitterScale * random.range(-i, i);
  const float w = originRotation[3] + kJitterScale * random.range(-i, i);
  // The transform normalises the jittered quaternion, so it stays a rotation; a designer's
  // all-zero origin has no direction to normalise and is left alone.
  const engine::Quat jittered(w, x, y, z);
  if (glm::length(jittered) > 1e-6f) transform().setRotation(jittered);
  temp_shake_intensity -= shake_decay;
  currentTime += static_cast<float>(runtime().time().deltaTime());
}

void ShakeObject::bind(engine::TypeBuilder<ShakeObject>& t) {
  using Self = ShakeObject;
  t.state(SNIPER_M(originPosition))
      .state(SNIPER_M(originRotation))
      .field(SNIPER_M(ShakeDuration))
      .field(SNIPER_M(shake_decay))
      .field(SNIPER_M(shake_intensity))
      .state(SNIPER_M(StartShake))
      .state(SNIPER_M(temp_shake_intensity))
      .state(SNIPER_M(currentTime))
      .op(SNIPER_M(Shake));
}

SNIPER_REGISTER_COMPONENT(ShakeObject)

}  // namespace sniper
