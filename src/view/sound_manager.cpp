/*
 * Sorts a struck object's name into a material group and plays that group's clip. The table pairs
 * name fragments with pointers to members of SoundManager, so one constant table serves any
 * instance and the clips are read from the instance asked. PlaySound gets its clip from clipFor
 * and stays silent without an audio source.
 */
#include "view/sound_manager.h"

#include <array>
#include <string_view>
#include <vector>

namespace sniper {

namespace {

using ClipField = std::shared_ptr<media::SoundClip> SoundManager::*;

struct SoundGroup {
  std::vector<std::string_view> names;
  ClipField clip;
};

// Tested in this order: a "Crate Cube" is wood.
const std::array<SoundGroup, 5> kGroups{{
    {{"Bench", "Chair", "Parasol", "firewood", "table", "welcome", "Cube"}, &SoundManager::WoodSound},
    {{"trash", "Sign", "LetterBox", "BeverageMachine", "Crate", "StreetLight"}, &SoundManager::MetalSound},
    {{"bush", "Maple", "flowerbed", "tree"}, &SoundManager::GrassSound},
    {{"Building"}, &SoundManager::BuildingHitSound},
    {{"Vehicle"}, &SoundManager::CarHitSound},
}};

bool mentionsAny(const std::string& name, const std::vector<std::string_view>& parts) {
  for (std::string_view part : parts)
    if (name.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

std::shared_ptr<SoundManager>& SoundManager::ins(engine::Runtime& rt) { return engine::sharedInstance<SoundManager>(rt); }

void SoundManager::onStart() {
  if (!AS) AS = engine::refTo(getComponent<media::AudioSource>());
  // A manager that starts later replaces the one stored here.
  ins(runtime()) = std::static_pointer_cast<SoundManager>(shared_from_this());
}

// The table's order settles names that fit several groups: "StreetLight" also contains "tree", and
// sounds like metal only because metal is tested before plants.
std::shared_ptr<media::SoundClip> SoundManager::clipFor(const std::string& name) const {
  for (const SoundGroup& group : kGroups)
    if (mentionsAny(name, group.names)) return this->*group.clip;
  return nullptr;
}

void SoundManager::PlaySound(std::string name) {
  media::AudioSource* source = AS.get();
  if (!source) return;
  // The clip is null both for a name of no group and for a group whose clip was left unset.
  if (auto clip = clipFor(name)) source->playOneShot(std::move(clip));
}

void SoundManager::bind(engine::TypeBuilder<SoundManager>& t) {
  using Self = SoundManager;
  t.field(SNIPER_M(MetalSound))
      .field(SNIPER_M(WoodSound))
      .field(SNIPER_M(GrassSound))
      .field(SNIPER_M(TreeSound))
      .field(SNIPER_M(BuildingHitSound))
      .field(SNIPER_M(CarHitSound))
      .field(SNIPER_M(AS))
      .field(SNIPER_M(IsPlaying))
      .op(SNIPER_M(PlaySound));
}

SNIPER_REGISTER_COMPONENT(SoundManager)

}  // namespace sniper
