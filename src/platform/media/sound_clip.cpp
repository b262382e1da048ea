/*
 * Loads sound clips from the manifest, checking the length and then every voice before a SoundClip
 * is made. Voices are read whole into a list first, and voiceMistake returns its finding as text,
 * so the loader can attach it to the entry of the voice at fault.
 */
#include "platform/media/sound_clip.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {

void SynthVoice::bind(engine::RecordBuilder<SynthVoice>& r) {
  using Self = SynthVoice;
  r.field(SNIPER_M(wave))
      .field(SNIPER_M(pitch))
      .field(SNIPER_M(pitchEnd))
      .field(SNIPER_M(start))
      .field(SNIPER_M(attack))
      .field(SNIPER_M(decay))
      .field(SNIPER_M(volume))
      .field(SNIPER_M(lowpass))
      .field(SNIPER_M(tremolo));
}

namespace {

// Hz a voice may name: beyond hearing is a slip, and would alias.
constexpr float kHighestPitch = 20000;

// What is wrong with a voice, or "".
std::string voiceMistake(const SynthVoice& v) {
  // NaN fails both comparisons and so counts as out of range. Zero is allowed, since for pitchEnd
  // and lowpass it means unused.
  const auto inRange = [](float x, float hi) { return x >= 0 && x <= hi; };
  if (!inRange(v.pitch, kHighestPitch) || !inRange(v.pitchEnd, kHighestPitch) || !inRange(v.lowpass, kHighestPitch))
    return "a voice's pitch, pitchEnd and lowpass are from 0 to 20000 Hz";
  if (!inRange(v.volume, 1)) return "a voice's volume is from 0 to 1";
  if (!(v.start >= 0 && v.attack >= 0 && v.decay >= 0 && v.tremolo >= 0))
    return "a voice's start, attack, decay and tremolo are not negative";
  return "";
}

// clips: { WoodHit: { length: 0.4, synth: [{ wave: Noise, decay: 0.05 }] }, Blast: ~ }
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"clips", kNamedFirst,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry e(entry, ctx, {"length", "synth"});
       double length = SoundClip::kDefaultLength;
       e.read("length", length);
       // The negated test also catches NaN, which the upper limit below would let through. A
       // length of exactly 60 is accepted.
       if (!(length > 0)) e.fail(e.node("length"), "a clip's length must be more than 0 seconds");
       if (length > 60) e.fail(e.node("length"), "a clip lasts at most 60 seconds");
       std::vector<SynthVoice> synth;
       e.read("synth", synth);
       // The list keeps the manifest's order, so the same index finds the voice's node for the
       // message.
       for (size_t i = 0; i < synth.size(); ++i)
         if (const std::string m = voiceMistake(synth[i]); !m.empty()) e.fail(e.node("synth")[i], m);
       return std::make_shared<SoundClip>(name, length, std::move(synth));
     }});

}  // namespace
}  // namespace sniper::media
