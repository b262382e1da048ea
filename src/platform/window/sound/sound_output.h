#pragma once
// SoundOutput: what the runtime's sound sources play, heard through SDL's audio device. Each
// play the runtime records (media::AudioLog) starts a voice of its clip's samples, made once
// per clip by the clip synthesizer at the device's rate. A voice plays at its pitch (a
// negative pitch backwards, 0 holds it) and volume, times the device's master volume (the
// game's sound switch sets it to 0); a spatial source is panned by where it is seen from the
// camera in view and fades with distance, following its object as it moves. A voice stops
// when its source stops playing it (stopped, switched off, its object gone); a looping clip
// plays until then. A one-shot plays its clip to the end. Mixing runs on SDL's audio thread; everything else on the caller's.
//
// Beside them it plays the world's ambient loops (ambient_sounds.h: vehicles' engines and
// rotors, the wind), which the game does not record: each starts when it begins to sound, keeps
// its place in its clip from frame to frame, follows the game's slow motion in pitch and stops
// when it no longer sounds.
//
// Without an audio device (none on the machine, SDL_AUDIODRIVER naming none that works) the
// output stays silent and says so once in the runtime's log.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/media/sound_clip.h"
#include "platform/window/sound/ambient_sounds.h"

namespace sniper::window {

class SoundOutput {
 public:
  static constexpr int kMostVoices = 32;  // the oldest gives way beyond this

  // Opens the default audio device.
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Starts the voices of the plays `rt` recorded since the last update (at the first update
  // of a runtime, all it keeps) that still play, and moves, pans and stops those sounding.
  // Call once per frame.
  void update(engine::Runtime& rt);
  bool open() const { return device_ != 0; }
  // Voices now sounding.
  int voices() const;

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;  // in samples
    double step = 1;      // samples a sample of output: the pitch
    float left = 0, right = 0;
    bool loop = false;
    bool live = true;
    // Followed on the caller's thread only.
    engine::Ref<engine::Component> source;
    bool oneShot = false;
    bool spatial = false;
    float volume = 1;
    bool ambient = false;  // one of the world's loops, not a play of the game's
  };

  static void mixInto(void* self, Uint8* stream, int bytes);
  void mix(float* out, int frames);
  std::shared_ptr<const std::vector<float>> samplesOf(const std::shared_ptr<const media::SoundClip>& clip);
  // Sets the voice's gains from where its source is seen and the master volume.
  void place(Voice& v, engine::Runtime& rt) const;
  // Voices for the ambient loops that begin to sound; the ones already sounding are kept.
  std::vector<Voice> startAmbient(engine::Runtime& rt);
  // Under the device's lock: keeps the ambient voices that still sound, adds `started`, sets
  // their pitch from the game's time scale.
  void keepAmbient(std::vector<Voice>& started, double timeScale);

  std::vector<AmbientLoop> ambient_;  // the loops that sound now

  SDL_AudioDeviceID device_ = 0;
  std::string failure_;  // why there is no device, told once to the first runtime updated
  int rate_ = 44100;
  uint64_t heard_ = 0;  // plays of the runtime already started
  const engine::Runtime* runtime_ = nullptr;  // the one `heard_` counts the plays of
  std::vector<Voice> voices_;  // shared with the audio thread: changed under its lock
  // Each clip's samples, made once; the key keeps its clip alive.
  std::map<std::shared_ptr<const media::SoundClip>, std::shared_ptr<const std::vector<float>>> samples_;
};

}  // namespace sniper::window
