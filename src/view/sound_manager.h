#pragma once
// SoundManager: plays a hit sound chosen by the name of what was struck. Names are matched by
// case-sensitive substrings, group by group in a fixed order (wood, metal, plants, building,
// vehicle); the first group with a match plays its clip once over whatever the source plays.
// One per scene, published in ins(rt) on its first frame; the instance is never cleared.
#include <memory>
#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"
#include "platform/media/audio_source.h"
#include "platform/media/sound_clip.h"

namespace sniper {

class SoundManager : public engine::Component {
 public:
  std::shared_ptr<media::SoundClip> MetalSound;
  std::shared_ptr<media::SoundClip> WoodSound;
  std::shared_ptr<media::SoundClip> GrassSound;
  std::shared_ptr<media::SoundClip> TreeSound;  // no name selects it: names with "tree" take the plants clip
  std::shared_ptr<media::SoundClip> BuildingHitSound;
  std::shared_ptr<media::SoundClip> CarHitSound;
  engine::Ref<media::AudioSource> AS;  // taken from this object on the first frame when unset
  bool IsPlaying = false;

  // The scene's sound manager: set on its first frame, never cleared.
  static std::shared_ptr<SoundManager>& ins(engine::Runtime& rt);

  // Plays the hit sound for something named `name`; a name of no group plays nothing.
  void PlaySound(std::string name);
  // The clip PlaySound would play for `name`, or null.
  std::shared_ptr<media::SoundClip> clipFor(const std::string& name) const;

  void onStart() override;

  static void bind(engine::TypeBuilder<SoundManager>& t);
};

}  // namespace sniper
