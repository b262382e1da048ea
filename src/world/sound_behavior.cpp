/*
 * Subscribes to the animator on creation and plays from its state callbacks. Entering a matching
 * state stores the audio source in _audio, which the update callback and PlaySound then read;
 * until that has happened both do nothing.
 */
#include "world/sound_behavior.h"

#include "platform/engine/runtime.h"

namespace sniper {

void SoundBehavior::onCreate() {
  auto* animator = getComponent<media::Animator>();
  if (!animator) {
    runtime().log().error(gameObject().path() + ": SoundBehavior has no Animator beside it");
    return;
  }
  animator->addObserver(std::static_pointer_cast<SoundBehavior>(shared_from_this()));
}

void SoundBehavior::onStateEnter(media::Animator& animator, std::string_view state) {
  if (!listensTo(state)) return;
  engine::GameObject& character = animator.gameObject();
  auto* source = character.getComponent<media::AudioSource>();
  if (!source) source = &character.addComponent<media::AudioSource>();
  source->setSpatial(true);
  // Must be set before PlaySound, which plays through _audio and not through the local pointer.
  _audio = engine::refTo(source);
  if (playOnEnter) PlaySound();
}

void SoundBehavior::onStateUpdate(media::Animator&, std::string_view state, float normalizedTime) {
  if (!listensTo(state) || !playOnTime) return;
  const media::AudioSource* source = _audio.get();
  // The isPlaying test keeps the sound from restarting in each frame. With NormalizedTime 0.5, a
  // sound started at 0.6 that ends at 0.8 starts again at the next update.
  if (source && normalizedTime > NormalizedTime && !source->isPlaying()) PlaySound();
}

void SoundBehavior::PlaySound() {
  media::AudioSource* source = _audio.get();
  // An empty list has to stop here, as there would be no valid index to draw below.
  if (!source || !source->enabled() || sounds.empty()) return;
  const int pick = runtime().random().range(0, static_cast<int>(sounds.size()));
  source->setClip(sounds[static_cast<size_t>(pick)]);
  source->setPitch(pitch);
  source->setVolume(volume);
  source->play();
}

void SoundBehavior::bind(engine::TypeBuilder<SoundBehavior>& t) {
  using Self = SoundBehavior;
  t.field(SNIPER_M(sounds))
      .field(SNIPER_M(playOnEnter))
      .field(SNIPER_M(playOnTime))
      .field(SNIPER_M(NormalizedTime))
      .field(SNIPER_M(pitch))
      .field(SNIPER_M(volume))
      .state(SNIPER_M(_audio))
      .field(SNIPER_M(State))
      .op(SNIPER_M(PlaySound));
}

SNIPER_REGISTER_COMPONENT(SoundBehavior)

}  // namespace sniper
