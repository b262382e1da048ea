/*
 * Tracks sound as end times on the real-time clock, not as a running state: a play passes mayPlay,
 * stores when it will end and is recorded in the AudioLog. isPlaying compares those ends with the
 * present, so nothing has to tick. Positive infinity stands for a sound held until stopped,
 * negative infinity for a silent clip.
 */
#include "platform/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/media/audio_log.h"

namespace sniper::media {

void AudioSource::bind(engine::TypeBuilder<AudioSource>& t) {
  using Self = AudioSource;
  t.field(SNIPER_M_(clip))
      .field(SNIPER_M_(pitch))
      .field(SNIPER_M_(volume))
      .field(SNIPER_M_(spatial))
      .field(SNIPER_M_(loop))
      .field(SNIPER_M_(playOnAwake));
}

// std::clamp lets NaN through, hence the separate test, which turns it into silence.
float AudioSource::volume() const { return std::isnan(volume_) ? 0.0f : std::clamp(volume_, 0.0f, 1.0f); }

double AudioSource::now() const { return runtime().time().realtime(); }

double AudioSource::endOf(const SoundClip& clip) const {
  const double speed = std::fabs(static_cast<double>(pitch_));
  // The negated test also catches a NaN pitch. A 3 s clip at pitch -2 ends 1.5 s from now.
  if (!(speed > 0)) return std::numeric_limits<double>::infinity();
  return now() + clip.length() / speed;
}

bool AudioSource::mayPlay(const SoundClip* clip, const char* what) const {
  const char* refusal = !isActiveAndEnabled() ? "the source is disabled or its object inactive"
                        : !clip               ? "there is no clip"
                                              : nullptr;
  if (!refusal) return true;
  runtime().log().warning(engine::pathOf(this) + ": " + what + " refused: " + refusal);
  return false;
}

void AudioSource::record(const std::shared_ptr<SoundClip>& clip, bool oneShot) {
  runtime().service<AudioLog>().record(
      {clip->name(), gameObject().path(), pitch_, volume(), oneShot, clip, engine::refTo<engine::Component>(*this)});
}

void AudioSource::play() {
  if (!mayPlay(clip_.get(), "play")) return;
  playback_.clipEnd = loop_ ? std::numeric_limits<double>::infinity() : endOf(*clip_);
  record(clip_, false);
}

void AudioSource::playOneShot(std::shared_ptr<SoundClip> clip) {
  if (!mayPlay(clip.get(), "playOneShot")) return;
  auto& ends = playback_.oneShotEnds;
  const double t = now();
  // Finished one-shots are dropped here, so the list does not grow with the number of plays.
  ends.erase(std::remove_if(ends.begin(), ends.end(), [t](double end) { return end <= t; }), ends.end());
  ends.push_back(endOf(*clip));
  record(clip, true);
}

void AudioSource::stop() {
  // Earlier than any clock reading, so isPlaying turns false at once.
  playback_.clipEnd = -std::numeric_limits<double>::infinity();
  playback_.oneShotEnds.clear();
}

bool AudioSource::isPlaying() const {
  const double t = now();
  const auto& ends = playback_.oneShotEnds;
  return t < playback_.clipEnd || std::any_of(ends.begin(), ends.end(), [t](double end) { return t < end; });
}

void AudioSource::onEnable() {
  // Testing the clip first keeps a source without one from logging a refusal.
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::AudioSource, "AudioSource")
