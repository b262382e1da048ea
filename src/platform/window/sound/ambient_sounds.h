#pragma once
// The loops the window plays of the world around the player, beside what the game's sound
// sources play and outside the game's record of them (media::AudioLog), so that a script's
// record of what the game played stays the game's own:
//   - every vehicle under way (a driver not braked with a forward speed, a track's mover
//     moving) hums ("EngineHum") from where it is; one whose model turns a rotor about its up
//     axis (a helicopter) chops ("RotorChop") instead; one whose model has neither wheels nor
//     spinning parts (a balloon) is silent;
//   - the wind the player's gun shoots through blows ("Wind"), everywhere alike, the louder the
//     stronger it is.
// Nothing sounds while the game stands still (time scale 0: paused, a panel over the world),
// and a clip the content lacks is not played.
#include <memory>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/media/sound_clip.h"

namespace sniper::window {

struct AmbientLoop {
  engine::Ref<engine::Component> from;  // what it sounds from (a vehicle's mover); none: everywhere
  std::shared_ptr<const media::SoundClip> clip;
  float volume = 1;
};

inline constexpr int kMostAmbientLoops = 8;  // the wind first, then vehicles in scene order
inline constexpr float kEngineVolume = 0.5f;
inline constexpr float kRotorVolume = 0.8f;
inline constexpr float kStrongWind = 6;  // metres a second at which the wind is at full volume
inline constexpr float kStillAir = 0.5f;  // under it no wind is heard

// The loops that sound now in `rt`.
std::vector<AmbientLoop> ambientLoops(engine::Runtime& rt);

}  // namespace sniper::window
