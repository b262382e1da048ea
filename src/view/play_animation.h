#pragma once
// Keeps an object in one animation state.
#include <string_view>

#include "platform/engine/registry.h"
#include "platform/media/animation.h"

namespace sniper {

class playAnimation : public engine::Component {
 public:
  static constexpr std::string_view kState = "Rex|Stand1B1";

  engine::Ref<media::Animation> anim;  // taken from the same object on the first frame when unset

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<playAnimation>& t);
};

}  // namespace sniper
