#pragma once
// Renderer: draws its object with a list of materials (headless: records them). Switching the
// component off hides the object. The materials are shared assets: changing one changes it for
// every renderer that uses it.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/material.h"

namespace sniper::media {

class Renderer : public engine::Component {
 public:
  using Materials = std::vector<std::shared_ptr<Material>>;

  static void bind(engine::TypeBuilder<Renderer>& t) { bindFields(t); }
  // The designer fields, shared with the renderer kinds derived from this one.
  template <class R>
  static void bindFields(engine::TypeBuilder<R>& t) {
    t.field("materials", static_cast<Materials R::*>(&Renderer::materials_));
  }

  const Materials& materials() const { return materials_; }
  void setMaterials(Materials materials) { materials_ = std::move(materials); }
  // The first material, or null when there is none.
  std::shared_ptr<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
  // Puts `material` in the first place (the only one when the list was empty).
  void setMaterial(std::shared_ptr<Material> material);

 private:
  Materials materials_;
};

}  // namespace sniper::media
