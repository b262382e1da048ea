#pragma once
// AudioLog: what the runtime's sound sources played, newest last (rt.service<AudioLog>()).
// Nothing is heard headless; tests and scripts read this record instead.
#include <cstddef>
#include <deque>
#include <string>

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
};

class AudioLog {
 public:
  static constexpr size_t kKeptPlays = 10000;  // older plays are dropped

  explicit AudioLog(engine::Runtime&) {}
  void record(AudioPlay play);
  const std::deque<AudioPlay>& plays() const { return plays_; }
  void clear() { plays_.clear(); }

 private:
  std::deque<AudioPlay> plays_;
};

}  // namespace sniper::media
