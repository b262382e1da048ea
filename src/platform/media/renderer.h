#pragma once
// Renderer: draws its object as its model (model.h) with a list of materials (headless: records
// them). Switching the component off hides the object. The materials are shared assets:
// changing one changes it for every renderer that uses it. Without a model the window draws
// the object's colliders, or a plain shape, in the first material.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/material.h"
#include "platform/media/model.h"

namespace sniper::media {

class Renderer : public engine::Component {
 public:
  using Materials = std::vector<std::shared_ptr<Material>>;

  static void bind(engine::TypeBuilder<Renderer>& t) { bindFields(t); }
  // The designer fields, shared with the renderer kinds derived from this one.
  template <class R>
  static void bindFields(engine::TypeBuilder<R>& t) {
    t.field("materials", static_cast<Materials R::*>(&Renderer::materials_));
    t.field("model", static_cast<std::shared_ptr<Model> R::*>(&Renderer::model_));
  }

  // The model drawn, or null.
  const std::shared_ptr<Model>& model() const { return model_; }
  void setModel(std::shared_ptr<Model> model) { model_ = std::move(model); }
  const Materials& materials() const { return materials_; }
  void setMaterials(Materials materials) { materials_ = std::move(materials); }
  // The first material, or null when there is none.
  std::shared_ptr<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
  // Puts `material` in the first place (the only one when the list was empty).
  void setMaterial(std::shared_ptr<Material> material);

 private:
  Materials materials_;
  std::shared_ptr<Model> model_;
};

}  // namespace sniper::media
