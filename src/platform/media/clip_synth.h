#pragma once
// The samples of a synthesized clip: mono, from -1 to 1, `sampleRate` a second, for the clip's
// whole length. The same clip always gives the same samples (its noise is seeded by its
// name); a clip of no voices is silence. The voices are summed and the whole scaled down
// when the sum would clip.
#include <vector>

#include "platform/media/sound_clip.h"

namespace sniper::media {

std::vector<float> synthesize(const SoundClip& clip, int sampleRate);

}  // namespace sniper::media
