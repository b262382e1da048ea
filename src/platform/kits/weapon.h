#pragma once
// Weapon: one gun of the first-person kit, on the gun's own object. It holds the gun's numbers
// (damage, range, clip, spare rounds, reload, zoom, stability) and its muzzle flash. Firing
// spends a round from the clip. The player's reload takes reloadTime seconds of scaled time
// and moves rounds from the spare rounds into the clip; a clip that runs dry starts it by
// itself while spare rounds remain, and the gun does not fire while it reloads. A reload that
// a gun switch interrupts is lost, and the spare rounds stay where they were.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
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
  // Rounds carried beside the clip; the player's reloads draw on them.
  int spareRounds() const { return spareRounds_; }
  void setSpareRounds(int rounds) { spareRounds_ = rounds; }
  // Seconds of scaled time a reload from the spare rounds takes.
  float reloadTime() const { return reloadTime_; }
  // How steady the gun lies in the hands, 0 to 100: the aim sways less the higher it is.
  float stability() const { return stability_; }
  void setStability(float stability) { stability_ = stability; }
  bool reloading() const { return reloading_; }
  // How far the player sees to aim (0 or less: no limit), and whether night vision lifts that
  // limit. In the dark the gun's shots reach only as far as the player sees.
  float sightRange() const { return sightRange_; }
  void setSightRange(float range) { sightRange_ = range; }
  bool nightVision() const { return nightVision_; }
  void setNightVision(bool on) { nightVision_ = on; }
  // How far a shot fired now reaches: the range, cut to the sight range unless night vision is on.
  float reach() const;
  // The wind the gun's shots fly through, units per second (weapon_shot.h: the drift).
  engine::Vec3 wind() const { return wind_; }
  void setWind(engine::Vec3 wind) { wind_ = wind; }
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

  // Spends one round. Returns false, spending nothing, when the clip is empty or the gun is
  // reloading. The round that empties the clip starts a reload when spare rounds remain.
  bool fire();
  // The player's reload: after reloadTime, rounds per reload move from the spare rounds into
  // the clip, up to a full clip. Does nothing while reloading, with a full clip or with no
  // spare round.
  void startReload();
  // Adds rounds per reload to the clip at once, up to a full clip, spending no spare round
  // (rounds from outside the gun: an ammunition box).
  void reload();

  void onDisable() override;

 private:
  int damage_ = 10;
  float range_ = 100;
  int roundsPerClip_ = 5;
  int roundsLeft_ = 5;
  int roundsPerReload_ = 5;
  int spareRounds_ = 0;
  float reloadTime_ = 1.5f;
  float stability_ = 100;
  engine::Vec3 wind_{0};
  float sightRange_ = 0;
  bool nightVision_ = false;
  float zoomFieldOfView_ = 20;
  float zoomLimit_ = 5;
  engine::Ref<engine::GameObject> muzzleFlash_;
  bool droppable_ = false;
  engine::Ref<engine::GameObject> mainCamera_;
  bool reloading_ = false;
  engine::RoutineId reload_;

  engine::Routine reloadAfter(double seconds);
  // Rounds per reload, bounded by the room in the clip and by `available`.
  int roundsToLoad(long long available) const;
};

}  // namespace sniper::kits
