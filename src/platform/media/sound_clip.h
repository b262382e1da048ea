#pragma once
// SoundClip: a named sound with a length. Headless nothing is heard; the length decides how
// long a sound source reports it as playing.
#include <string>

#include "platform/engine/asset.h"

namespace sniper::media {

class SoundClip : public engine::Asset {
 public:
  static constexpr double kDefaultLength = 1;

  // `length` in seconds at pitch 1; must be positive.
  explicit SoundClip(std::string name, double length = kDefaultLength)
      : Asset(std::move(name)), length_(length) {}
  std::string_view kind() const override { return "clip"; }

  double length() const { return length_; }

 private:
  double length_;
};

}  // namespace sniper::media
