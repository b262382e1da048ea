#pragma once
// AudioSource: plays sound clips from its object. Headless nothing is heard: each play is
// recorded in the runtime's AudioLog, and a sound counts as playing for its clip's length
// divided by |pitch| seconds of real time (sound does not follow the time scale; the game
// lowers the pitch for slow motion). A pitch of 0 holds the sound forever, like a paused tape.
//
// Rules:
//   - pitch and volume are read when a play starts; changing them later does not change it.
//   - play() restarts the source's own clip; playOneShot() plays another sound over it.
//   - a source that is disabled or on an inactive object refuses to play (a logged warning),
//     and switching it off or deactivating its object stops every sound it plays.
//   - with playOnAwake the clip starts each time the source becomes active and enabled.
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/sound_clip.h"

namespace sniper::media {

class AudioSource : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<AudioSource>& t);

  const std::shared_ptr<SoundClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<SoundClip> clip) { clip_ = std::move(clip); }
  float pitch() const { return pitch_; }
  void setPitch(float pitch) { pitch_ = pitch; }
  // Volume in [0, 1]; values outside are clamped.
  float volume() const;
  void setVolume(float volume) { volume_ = volume; }
  // Fully positional (three-dimensional) sound rather than flat.
  bool spatial() const { return spatial_; }
  void setSpatial(bool spatial) { spatial_ = spatial; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts `clip` from the beginning (a looping one until stopped).
  void play();
  // Plays `clip` once over whatever the source is playing.
  void playOneShot(std::shared_ptr<SoundClip> clip);
  // Stops the clip and every one-shot sound.
  void stop();
  // True while the clip or a one-shot sound is still playing.
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;

 private:
  // What is playing now: a copied source (a template copy) starts silent.
  struct Playback {
    Playback() = default;
    Playback(const Playback&) : Playback() {}
    Playback& operator=(const Playback&) = delete;
    double clipEnd = -std::numeric_limits<double>::infinity();  // real time the clip ends
    std::vector<double> oneShotEnds;                             // real times the one-shots end
  };

  bool mayPlay(const SoundClip* clip, const char* what) const;
  // Real time at which a play of `clip` started now ends.
  double endOf(const SoundClip& clip) const;
  void record(const std::shared_ptr<SoundClip>& clip, bool oneShot);
  double now() const;

  std::shared_ptr<SoundClip> clip_;
  float pitch_ = 1;
  float volume_ = 1;
  bool spatial_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  Playback playback_;
};

}  // namespace sniper::media
