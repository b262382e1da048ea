#pragma once
// AudioLog: what the runtime's sound sources played, newest last (rt.service<AudioLog>()).
// Nothing is heard headless; tests and scripts read this record instead.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/media/sound_clip.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::media {

struct AudioPlay {
  std::string clip;    // the clip's asset name
  std::string source;  // the path of the sound source's object
  float pitch = 1;
  float volume = 1;
  bool oneShot = false;  // played over the source's other sounds
  std::shared_ptr<const SoundClip> sound;  // the clip itself
  engine::Ref<engine::Component> from;  // the AudioSource, while it lasts (the window follows it)
};

class AudioLog {
 public:
  static constexpr size_t kKeptPlays = 10000;  // older plays are dropped

  explicit AudioLog(engine::Runtime&) {}
  void record(AudioPlay play);
  const std::deque<AudioPlay>& plays() const { return plays_; }
  void clear() { plays_.clear(); }
  // Plays recorded since the runtime started, cleared or dropped ones included: a reader that
  // remembers it finds the newer plays at the end of plays().
  uint64_t recorded() const { return recorded_; }

 private:
  std::deque<AudioPlay> plays_;
  uint64_t recorded_ = 0;
};

}  // namespace sniper::media
