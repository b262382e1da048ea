#pragma once
// ReadyGun: dresses a gun in the chosen variant. It puts the variant's texture on the gun's
// material and scales the kit weapon's numbers by the variant: variant v multiplies damage and
// clip by v + 1 and adds v + 50 to the range. Scaling twice would multiply again, so a gun is
// readied once per scene; later calls are logged and change nothing.
#include <memory>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/material.h"
#include "platform/media/texture.h"

namespace sniper {

class ReadyGun : public engine::Component {
 public:
  static constexpr std::string_view kTextureProperty = "_MainTexture";

  std::shared_ptr<media::Material> MainMat;             // the gun model's material
  std::vector<std::shared_ptr<media::Texture>> Textures;  // one per variant, from 0
  bool isShotGun = false;  // a shotgun reloads one shell per variant step instead of a full clip

  // Readies variant `GunNo`. A variant without a texture leaves the gun as it is.
  void ReadyGunNow(int GunNo);

  static void bind(engine::TypeBuilder<ReadyGun>& t);

 private:
  bool readied_ = false;
};

}  // namespace sniper
