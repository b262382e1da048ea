#pragma once
// SkinnedMeshRenderer: the renderer of an animated (skinned) model, a person's body parts. It
// is its own type so that the skinned renderers below an object can be found apart from the
// plain ones.
#include "platform/media/renderer.h"

namespace sniper::media {

class SkinnedMeshRenderer : public Renderer {
 public:
  static void bind(engine::TypeBuilder<SkinnedMeshRenderer>& t) { bindFields(t); }
};

}  // namespace sniper::media
