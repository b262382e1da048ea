#pragma once
// ShakeObject: shakes its object's rotation with a random jitter that decays frame by frame.
// Shake() starts from the rotation the object has then; the shake ends when the intensity is
// used up or after ShakeDuration seconds, and the object keeps its last shaken rotation.
#include <array>

#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace sniper {

class ShakeObject : public engine::Component {
 public:
  engine::Vec3 originPosition{0, 0, 0};     // saved by Shake
  std::array<float, 4> originRotation{0, 0, 0, 1};  // quaternion x, y, z, w, saved by Shake
  float ShakeDuration = 5;       // seconds
  float shake_decay = 0.002f;    // intensity lost per frame
  float shake_intensity = 0.3f;  // starting intensity
  bool StartShake = false;
  float temp_shake_intensity = 0;  // current intensity
  float currentTime = 0;           // seconds shaken so far

  // Starts a shake from the current pose at full intensity.
  void Shake();

  void onUpdate() override;

  static void bind(engine::TypeBuilder<ShakeObject>& t);
};

}  // namespace sniper
