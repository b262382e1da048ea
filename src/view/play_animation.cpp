/*
 * Finds the animation component once, then requests the same state again on every frame; without a
 * component it does nothing.
 */
#include "view/play_animation.h"

namespace sniper {

void playAnimation::onStart() {
  if (!anim) anim = engine::refTo(getComponent<media::Animation>());
}

void playAnimation::onUpdate() {
  if (anim) anim->play(kState);
}

void playAnimation::bind(engine::TypeBuilder<playAnimation>& t) { using Self = playAnimation; t.field(SNIPER_M(anim)); }

SNIPER_REGISTER_COMPONENT(playAnimation)

}  // namespace sniper
