#pragma once
// Marker: an arrow the window draws above its object, pointing down at it, turned to face the
// camera and the same size on screen at any range, so a target is told apart from afar. It is
// shown while its object is active (the game switches an enemy's marker on and an innocent's
// off). Headless nothing is drawn.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/colour.h"

namespace sniper::media {

class Marker : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Marker>& t);

  Colour colour() const { return colour_; }
  // The arrow's height on screen, in pixels of a 720-pixel-high window.
  float size() const { return size_; }

 private:
  Colour colour_{230, 30, 30};
  float size_ = 34;
};

}  // namespace sniper::media
