/*
 * Applies a gun variant in one pass: it checks the request, latches readied_, swaps the texture
 * and then rescales the weapon found on the same object.
 */
#include "view/ready_gun.h"

#include <string>

#include "platform/engine/runtime.h"
#include "platform/kits/weapon.h"
#include "state/saturating.h"

namespace sniper {

void ReadyGun::ReadyGunNow(int GunNo) {
  // Checked before the latch is set, so a bad variant number does not use up the scene's one
  // readying.
  const bool known = GunNo >= 0 && static_cast<size_t>(GunNo) < Textures.size() && Textures[static_cast<size_t>(GunNo)];
  if (!known) {
    runtime().log().error(gameObject().path() + ": ReadyGun has no texture for variant " + std::to_string(GunNo));
    return;
  }
  if (readied_) {
    runtime().log().warning(gameObject().path() + ": ReadyGun was already readied in this scene");
    return;
  }
  readied_ = true;
  if (MainMat) MainMat->setTexture(kTextureProperty, Textures[static_cast<size_t>(GunNo)]);
  kits::Weapon* weapon = getComponent<kits::Weapon>();
  if (!weapon) return;
  const int n = GunNo + 1;
  weapon->setDamage(saturatingMul(weapon->damage(), n));
  weapon->setRange(weapon->range() + static_cast<float>(GunNo + 50));
  weapon->setRoundsPerClip(saturatingMul(weapon->roundsPerClip(), n));
  weapon->setRoundsLeft(saturatingMul(weapon->roundsLeft(), n));
  // Reads the clip back after it was scaled, so this must stay below setRoundsPerClip. Variant 2
  // on a clip of 5 gives 15 per reload, or 3 for a shotgun.
  weapon->setRoundsPerReload(isShotGun ? n : weapon->roundsPerClip());
}

void ReadyGun::bind(engine::TypeBuilder<ReadyGun>& t) {
  using Self = ReadyGun;
  t.field(SNIPER_M(MainMat))
      .field(SNIPER_M(Textures))
      .field(SNIPER_M(isShotGun))
      .op(SNIPER_M(ReadyGunNow));
}

SNIPER_REGISTER_COMPONENT(ReadyGun)

}  // namespace sniper
