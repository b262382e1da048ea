#pragma once
// SoundBehavior: sounds played from a state of a character's animator. It sits beside the
// Animator and listens to the state named `State` (every state when empty). Entering the state
// picks the character's sound source (adding one when it has none), makes it fully positional
// and, with playOnEnter, plays; with playOnTime it plays again whenever the state's progress is
// past NormalizedTime and the source has fallen silent (so a looping state repeats the sound).
// PlaySound picks one of `sounds` at random; a derived behaviour may play otherwise.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/sound_clip.h"

namespace sniper {

class SoundBehavior : public engine::Component, public media::AnimatorObserver {
 public:
  std::vector<std::shared_ptr<media::SoundClip>> sounds;
  bool playOnEnter = true;
  bool playOnTime = false;
  float NormalizedTime = 0.5f;  // progress in the state (1 = one full play) after which it plays
  float pitch = 1;
  float volume = 1;
  engine::Ref<media::AudioSource> _audio;  // the sound source in use
  std::string State;  // the animator state it belongs to; empty: every state

  // Plays a random one of `sounds` on _audio, when it is there and enabled.
  virtual void PlaySound();

  void onCreate() override;
  void onStateEnter(media::Animator& animator, std::string_view state) override;
  void onStateUpdate(media::Animator& animator, std::string_view state, float normalizedTime) override;

  static void bind(engine::TypeBuilder<SoundBehavior>& t);

 private:
  bool listensTo(std::string_view state) const { return State.empty() || State == state; }
};

}  // namespace sniper
