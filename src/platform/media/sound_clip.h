#pragma once
// SoundClip: a named sound with a length, and how it is made: a few synthesized voices
// (clip_synth.h turns them into samples), so no recorded sound is needed. Headless nothing is
// heard; the length decides how long a sound source reports it as playing.
//
//   clips:
//     Gunshot:
//       length: 0.7
//       synth:
//         - { wave: Noise, volume: 1, decay: 0.09, lowpass: 5000 }          # the crack
//         - { wave: Sine, pitch: 110, pitchEnd: 40, volume: 0.8, decay: 0.2 }  # the thump
#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/named_enum.h"
#include "platform/engine/registry.h"

namespace sniper::media {

SNIPER_ENUM(SynthWave, Sine, Square, Saw, Triangle, Noise)

// One voice of a clip: a wave at a pitch gliding to another, shaped by an attack and an
// exponential decay, softened by a low-pass filter, pulsed by a tremolo.
struct SynthVoice {
  static constexpr const char* kRecordName = "SynthVoice";
  SynthWave wave = SynthWave::Sine;
  float pitch = 440;     // Hz at the start (a noise ignores it)
  float pitchEnd = 0;    // Hz at the clip's end; 0: the pitch throughout
  float start = 0;       // seconds into the clip before the voice begins
  float attack = 0.002f;  // seconds to full volume
  float decay = 0;       // seconds for the volume to fall to about a third; 0: it holds
  float volume = 1;      // 0 to 1
  float lowpass = 0;     // Hz above which the voice is softened; 0: not filtered
  float tremolo = 0;     // Hz of a pulse in the volume (a rotor's chop); 0: none
  static void bind(engine::RecordBuilder<SynthVoice>& r);
};

class SoundClip : public engine::Asset {
 public:
  static constexpr double kDefaultLength = 1;

  // `length` in seconds at pitch 1; must be positive.
  explicit SoundClip(std::string name, double length = kDefaultLength, std::vector<SynthVoice> synth = {})
      : Asset(std::move(name)), length_(length), synth_(std::move(synth)) {}
  std::string_view kind() const override { return "clip"; }

  double length() const { return length_; }
  // The voices the clip is made of; none: a silent clip.
  const std::vector<SynthVoice>& synth() const { return synth_; }

 private:
  double length_;
  std::vector<SynthVoice> synth_;
};

}  // namespace sniper::media
