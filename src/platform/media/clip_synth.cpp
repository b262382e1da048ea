/*
 * Builds a clip's samples by adding its voices one after another into a shared buffer. A voice
 * runs an oscillator through a low-pass filter and shapes its loudness with attack, decay and
 * tremolo; the sum is then scaled down if its peak passes 1.
 */
#include "platform/media/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sniper::media {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A small, fast generator: noise needs no statistical quality, only the same run every time.
class Noise {
 public:
  // Zero would stay zero under the shifts and xors below, so it is replaced.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Mixing in the voice's index gives two noise voices of one clip different seeds.
uint32_t seedOf(const std::string& name, size_t voice) {
  uint32_t h = 2166136261u + static_cast<uint32_t>(voice);
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

float wave(SynthWave w, float phase, Noise& noise) {
  switch (w) {
    case SynthWave::Sine: return std::sin(kTwoPi * phase);
    case SynthWave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case SynthWave::Saw: return 2 * phase - 1;
    case SynthWave::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
    case SynthWave::Noise: return noise.next();
  }
  return 0;
}

void addVoice(std::vector<float>& out, const SynthVoice& v, int rate, uint32_t seed) {
  Noise noise(seed);
  const float length = static_cast<float>(out.size()) / static_cast<float>(rate);
  const float glideTo = v.pitchEnd > 0 ? v.pitchEnd : v.pitch;
  // The share of the gap to the new wave value closed per sample; 1 leaves the wave unfiltered.
  const float smoothing = v.lowpass > 0 ? 1 - std::exp(-kTwoPi * v.lowpass / static_cast<float>(rate)) : 1;
  float phase = 0, filtered = 0;
  for (size_t i = static_cast<size_t>(v.start * static_cast<float>(rate)); i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate) - v.start;
    // The glide spans the whole clip, not the voice: gliding from 400 to 200 in a 1 s clip, a
    // voice starting at 0.5 s enters at 300.
    const float along = length > 0 ? std::clamp((t + v.start) / length, 0.0f, 1.0f) : 0;
    const float pitch = v.pitch + (glideTo - v.pitch) * along;
    phase += pitch / static_cast<float>(rate);
    // Keeps the phase in [0, 1), the range wave() is written for.
    phase -= std::floor(phase);
    float level = v.volume * (v.attack > 0 ? std::min(1.0f, t / v.attack) : 1.0f);
    if (v.decay > 0) level *= std::exp(-t / v.decay);
    if (v.tremolo > 0) level *= 0.5f + 0.5f * std::sin(kTwoPi * v.tremolo * t);
    filtered += smoothing * (wave(v.wave, phase, noise) - filtered);
    out[i] += level * filtered;
  }
}

}  // namespace

std::vector<float> synthesize(const SoundClip& clip, int sampleRate) {
  if (sampleRate <= 0) return {};
  std::vector<float> out(static_cast<size_t>(clip.length() * sampleRate), 0.0f);
  for (size_t i = 0; i < clip.synth().size(); ++i) addVoice(out, clip.synth()[i], sampleRate, seedOf(clip.name(), i));
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  // Quieter clips are left alone, so their loudness relative to others survives.
  if (peak > 1)
    for (float& s : out) s /= peak;
  return out;
}

}  // namespace sniper::media
