#pragma once
// IronSights: the player's aiming through the scope, beside the PlayerController. Zooming in
// shows the player's scope image; when the image was hidden, the calls bound in
// `onScopeShown` run (the game's zoom slider hooks in there). Each frame the aiming camera's
// field of view moves toward the held weapon's zoom field of view while zoomed, and back
// toward the normal field of view otherwise, at `zoomSpeed` degrees a second of scaled time.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/camera.h"

namespace sniper::kits {

class PlayerController;
class Weapon;

class IronSights : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<IronSights>& t);

  bool zoomed() const { return zoomed_; }
  float normalFieldOfView() const { return normalFieldOfView_; }
  // The field of view the camera is moving toward now.
  float targetFieldOfView() const;

  // Zooms in (true) or out (false).
  void zoom(bool in);

  void onUpdate() override;

 private:
  PlayerController* player() const;

  float normalFieldOfView_ = 60;
  float zoomSpeed_ = 200;
  std::vector<engine::Binding> onScopeShown_;
  bool zoomed_ = false;
  engine::Ref<media::Camera> camera_;  // the aiming camera of cameraFor_
  const Weapon* cameraFor_ = nullptr;
};

}  // namespace sniper::kits
