#pragma once
// Weapon: one gun of the first-person kit, on the gun's own object. It holds the gun's numbers
// (damage, range, clip, reload, zoom) and its muzzle flash; firing spends a round from the
// clip and reloading puts rounds back, never beyond a full clip. The reserve is not counted.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class Weapon : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Weapon>& t);

  int damage() const { return damage_; }  // hit points one shot takes
  void setDamage(int damage) { damage_ = damage; }
  float range() const { return range_; }  // how far an instant-hit shot reaches
  void setRange(float range) { range_ = range; }
  int roundsPerClip() const { return roundsPerClip_; }
  void setRoundsPerClip(int rounds) { roundsPerClip_ = rounds; }
  int roundsLeft() const { return roundsLeft_; }  // rounds now in the clip
  void setRoundsLeft(int rounds) { roundsLeft_ = rounds; }
  // Rounds one reload puts into the clip: a full clip for most guns, a few shells for a shotgun.
  int roundsPerReload() const { return roundsPerReload_; }
  void setRoundsPerReload(int rounds) { roundsPerReload_ = rounds; }
  // The camera's field of view while zoomed (degrees), and the narrowest it may go.
  float zoomFieldOfView() const { return zoomFieldOfView_; }
  void setZoomFieldOfView(float degrees) { zoomFieldOfView_ = degrees; }
  float zoomLimit() const { return zoomLimit_; }
  void setZoomLimit(float degrees) { zoomLimit_ = degrees; }
  // The flash object at the muzzle (it carries a renderer), or null.
  engine::GameObject* muzzleFlash() const { return muzzleFlash_.get(); }
  // The camera the gun is aimed with (its shots start there), or null: the scene's main camera.
  engine::GameObject* mainCamera() const { return mainCamera_.get(); }
  // Whether the weapon manager may drop this gun.
  bool droppable() const { return droppable_; }
  void setDroppable(bool droppable) { droppable_ = droppable; }

  // Spends one round. Returns false, spending nothing, when the clip is empty.
  bool fire();
  // Adds rounds per reload to the clip, up to a full clip.
  void reload();

 private:
  int damage_ = 10;
  float range_ = 100;
  int roundsPerClip_ = 5;
  int roundsLeft_ = 5;
  int roundsPerReload_ = 5;
  float zoomFieldOfView_ = 20;
  float zoomLimit_ = 5;
  engine::Ref<engine::GameObject> muzzleFlash_;
  bool droppable_ = false;
  engine::Ref<engine::GameObject> mainCamera_;
};

}  // namespace sniper::kits
