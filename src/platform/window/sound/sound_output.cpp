#include "platform/window/sound/sound_output.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/media/audio_log.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/clip_synth.h"

namespace sniper::window {

namespace {

constexpr float kNearby = 12;       // metres within which a spatial sound is at full volume
constexpr float kFaintest = 0.08f;  // a distant blast is still heard
constexpr float kHeadroom = 0.6f;   // several loud voices at once stay under full scale

// Panned by the angle to the listener's right, at equal power.
void pan(float across, float gain, float& left, float& right) {
  const float a = (std::clamp(across, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  left = gain * std::cos(a);
  right = gain * std::sin(a);
}

}  // namespace

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = std::string("no sound: ") + SDL_GetError();
    return;
  }
  SDL_AudioSpec want{}, got{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SoundOutput::mixInto;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    failure_ = std::string("no sound: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = got.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::mixInto(void* self, Uint8* stream, int bytes) {
  static_cast<SoundOutput*>(self)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void SoundOutput::mix(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (!v.live || !v.samples || v.samples->empty()) continue;
    const std::vector<float>& s = *v.samples;
    const auto length = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position < 0 || v.position >= length) {
        if (!v.loop) {
          v.live = false;
          break;
        }
        v.position = std::fmod(v.position + length, length);
      }
      const float sample = s[static_cast<size_t>(v.position)];
      out[2 * i] += sample * v.left;
      out[2 * i + 1] += sample * v.right;
      v.position += v.step;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::shared_ptr<const std::vector<float>> SoundOutput::samplesOf(const std::shared_ptr<const media::SoundClip>& clip) {
  auto it = samples_.find(clip);
  if (it == samples_.end())
    it = samples_.emplace(clip, std::make_shared<const std::vector<float>>(media::synthesize(*clip, rate_))).first;
  return it->second;
}

void SoundOutput::place(Voice& v, engine::Runtime& rt) const {
  const float master = rt.device().masterVolume();
  float gain = v.volume * master * kHeadroom, across = 0;
  const engine::Component* source = v.source.get();
  if (v.spatial && !source) return;  // a one-shot outliving its object stays where it was heard
  const media::Camera* listener = media::cameraInView(rt);
  if (source && listener && v.spatial) {
    const engine::Transform& ear = listener->gameObject().transform();
    const engine::Vec3 seen = glm::inverse(ear.rotation()) * (source->gameObject().transform().position() - ear.position());
    const float distance = glm::length(seen);
    gain *= std::max(kFaintest, std::min(1.0f, kNearby / std::max(distance, 0.01f)));
    across = distance > 0.01f ? seen.x / distance : 0;
  }
  pan(across, gain, v.left, v.right);
}

void SoundOutput::update(engine::Runtime& rt) {
  if (!failure_.empty()) {
    rt.log().warning(failure_);
    failure_.clear();
  }
  if (device_ == 0) return;
  const media::AudioLog& log = rt.service<media::AudioLog>();
  if (runtime_ != &rt) {  // another runtime (a reloaded game): every play it keeps is new
    runtime_ = &rt;
    heard_ = 0;
  }
  const auto fresh = static_cast<size_t>(std::min<uint64_t>(log.recorded() - heard_, log.plays().size()));
  heard_ = log.recorded();
  std::vector<Voice> started;
  for (size_t i = log.plays().size() - fresh; i < log.plays().size(); ++i) {
    const media::AudioPlay& play = log.plays()[i];
    const auto* source = dynamic_cast<const media::AudioSource*>(play.from.get());
    // A one-shot plays out whatever the game's clock did since; another play may be over already.
    if (!play.sound || !source || (!play.oneShot && !source->isPlaying())) continue;
    Voice v;
    v.samples = samplesOf(play.sound);
    v.step = play.pitch;
    v.position = play.pitch < 0 ? static_cast<double>(v.samples->size()) - 1 : 0;
    v.volume = play.volume;
    v.oneShot = play.oneShot;
    v.source = play.from;
    v.spatial = source->spatial();
    v.loop = source->loop() && !play.oneShot;
    started.push_back(std::move(v));
  }
  std::vector<Voice> ambient = startAmbient(rt);
  SDL_LockAudioDevice(device_);
  keepAmbient(ambient, rt.time().timeScale());
  for (Voice& v : voices_) {
    if (v.ambient) continue;
    const auto* source = dynamic_cast<const media::AudioSource*>(v.source.get());
    // A source that stopped (or is gone) silences what it played; a one-shot, like a fired
    // round, plays its clip to the end on the device's clock, however fast the game runs.
    const bool playsOut = v.oneShot && v.step != 0;  // at pitch 0 it would hold for ever
    if (!playsOut && (!source || !source->isPlaying())) v.live = false;
    // A new play of a source's own clip restarts it.
    if (!v.oneShot)
      for (const Voice& n : started)
        if (!n.oneShot && n.source.sameAs(v.source)) v.live = false;
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.live; });
  for (Voice& v : started) voices_.push_back(std::move(v));
  if (voices_.size() > static_cast<size_t>(kMostVoices))
    voices_.erase(voices_.begin(), voices_.end() - kMostVoices);
  for (Voice& v : voices_) place(v, rt);
  SDL_UnlockAudioDevice(device_);
}

std::vector<SoundOutput::Voice> SoundOutput::startAmbient(engine::Runtime& rt) {
  ambient_ = ambientLoops(rt);
  std::vector<Voice> candidates;
  for (const AmbientLoop& loop : ambient_) {
    Voice v;
    v.samples = samplesOf(loop.clip);
    v.source = loop.from;
    v.spatial = static_cast<bool>(loop.from);
    v.volume = loop.volume;
    v.loop = true;
    v.ambient = true;
    candidates.push_back(std::move(v));
  }
  return candidates;
}

void SoundOutput::keepAmbient(std::vector<Voice>& started, double timeScale) {
  // Slow motion lowers the world's hum with the game's sounds, within hearing.
  const double pitch = std::clamp(timeScale, 0.35, 1.25);
  for (Voice& v : voices_) {
    if (!v.ambient) continue;
    const auto same = std::find_if(started.begin(), started.end(), [&](const Voice& n) {
      return n.source.sameAs(v.source) && n.samples == v.samples;
    });
    // A source gone while another took its place in memory is not the same source.
    v.live = same != started.end() && static_cast<bool>(v.source) == same->spatial;
    if (!v.live) continue;
    v.volume = same->volume;
    v.step = pitch;
    started.erase(same);
  }
  for (Voice& v : started) {
    v.step = pitch;
    voices_.push_back(std::move(v));
  }
  started.clear();
}

int SoundOutput::voices() const {
  if (device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const auto n = static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live; }));
  SDL_UnlockAudioDevice(device_);
  return n;
}

}  // namespace sniper::window
