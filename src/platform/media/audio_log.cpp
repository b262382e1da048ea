/*
 * Keeps the newest kKeptPlays plays while the recorded count keeps growing.
 */
#include "platform/media/audio_log.h"

namespace sniper::media {

void AudioLog::record(AudioPlay play) {
  plays_.push_back(std::move(play));
  ++recorded_;
  if (plays_.size() > kKeptPlays) plays_.pop_front();
}

}  // namespace sniper::media
