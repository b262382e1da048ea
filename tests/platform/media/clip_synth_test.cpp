// Clips made from their voices: the same samples every run, shaped as the voices say.
#include "platform/media/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sniper::media {
namespace {

constexpr int kRate = 22050;

SynthVoice voice(SynthWave wave, float pitch = 440) {
  SynthVoice v;
  v.wave = wave;
  v.pitch = pitch;
  return v;
}

// Mean absolute level of samples [from, to) as shares of the clip.
float level(const std::vector<float>& s, double from, double to) {
  // Shares are cut down to whole indices, and the range must span at least one sample because the
  // sum is divided by b - a.
  const auto a = static_cast<size_t>(from * static_cast<double>(s.size()));
  const auto b = static_cast<size_t>(to * static_cast<double>(s.size()));
  float sum = 0;
  for (size_t i = a; i < b; ++i) sum += std::abs(s[i]);
  return sum / static_cast<float>(b - a);
}

int signChanges(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  // Zero counts as not negative, so silence adds no changes. Starting at from + 1 keeps s[i - 1]
  // inside the range.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// How rough the samples are: high frequencies make large steps between neighbours.
float roughness(const std::vector<float>& s) {
  float sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
  return sum / static_cast<float>(s.size());
}

TEST(ClipSynth, AClipIsItsLengthOfSamplesAndWithoutVoicesSilent) {
  const std::vector<float> s = synthesize(SoundClip("Quiet", 0.5), kRate);
  // Half a second at 22050 samples a second is 11025 samples. A rate of 0 gives an empty list.
  EXPECT_EQ(s.size(), static_cast<size_t>(kRate / 2));
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return x == 0; }));
  EXPECT_TRUE(synthesize(SoundClip("Quiet", 0.5), 0).empty());
}

TEST(ClipSynth, TheSameClipGivesTheSameSamplesAndAnotherNameOtherNoise) {
  const std::vector<SynthVoice> noise = {voice(SynthWave::Noise)};
  EXPECT_EQ(synthesize(SoundClip("Hiss", 0.2, noise), kRate), synthesize(SoundClip("Hiss", 0.2, noise), kRate));
  // Only the name differs between these two clips, so the noise must depend on it.
  EXPECT_NE(synthesize(SoundClip("Hiss", 0.2, noise), kRate), synthesize(SoundClip("Rush", 0.2, noise), kRate));
}

TEST(ClipSynth, AToneHasItsPitchAndGlidesToItsEndPitch) {
  const std::vector<float> steady = synthesize(SoundClip("Tone", 1, {voice(SynthWave::Sine, 440)}), kRate);
  EXPECT_NEAR(signChanges(steady, 0, steady.size()), 880, 4);  // two crossings a cycle
  SynthVoice glide = voice(SynthWave::Sine, 200);
  glide.pitchEnd = 800;
  const std::vector<float> up = synthesize(SoundClip("Glide", 1, {glide}), kRate);
  const size_t tenth = up.size() / 10;
  // A tenth of a second holds about 40 crossings at 200 Hz and about 160 at 800 Hz, so asking for
  // a factor of two leaves room for the glide inside each stretch.
  EXPECT_LT(signChanges(up, 0, tenth), signChanges(up, up.size() - tenth, up.size()) / 2);
}

TEST(ClipSynth, ADecayFadesTheVoiceAndAStartDelaysIt) {
  SynthVoice bang = voice(SynthWave::Noise);
  bang.decay = 0.1f;
  const std::vector<float> s = synthesize(SoundClip("Bang", 1, {bang}), kRate);
  // The clip lasts one second, so shares equal seconds: the quiet stretch begins five decay times
  // of 0.1 after the start.
  EXPECT_GT(level(s, 0, 0.05), 20 * level(s, 0.5, 0.6));
  SynthVoice late = voice(SynthWave::Square, 300);
  late.start = 0.5f;
  const std::vector<float> l = synthesize(SoundClip("Late", 1, {late}), kRate);
  // The two stretches stop short of 0.5 and begin after it, which keeps the onset itself out of
  // both measurements.
  EXPECT_EQ(level(l, 0, 0.49), 0);
  EXPECT_GT(level(l, 0.55, 1), 0.5f);
}

TEST(ClipSynth, ALowPassSoftensNoise) {
  SynthVoice soft = voice(SynthWave::Noise);
  soft.lowpass = 300;
  const float rough = roughness(synthesize(SoundClip("Hiss", 0.5, {voice(SynthWave::Noise)}), kRate));
  // Both clips are named Hiss and so start from the same noise; the low-pass is the only
  // difference.
  EXPECT_LT(roughness(synthesize(SoundClip("Hiss", 0.5, {soft}), kRate)), rough / 5);
}

TEST(ClipSynth, LoudVoicesTogetherAreScaledDownRatherThanClipped) {
  const std::vector<float> s = synthesize(
      SoundClip("Loud", 0.2, {voice(SynthWave::Square, 100), voice(SynthWave::Square, 100), voice(SynthWave::Saw, 50)}),
      kRate);
  // Folds over absolute values, so a peak below zero counts as much as one above.
  const float peak = std::accumulate(s.begin(), s.end(), 0.0f, [](float m, float x) { return std::max(m, std::abs(x)); });
  EXPECT_NEAR(peak, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace sniper::media
