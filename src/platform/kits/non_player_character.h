#pragma once
// NonPlayerCharacter: a person (or a vehicle) of the first-person kit that the game places in
// its levels. Each frame, while enabled, it does the first of these that applies:
//   - hunting (huntPlayer, and not of the friendly faction) while the player lives: within
//     attackRange it turns to the player and shoots every fireInterval seconds, taking damage
//     hit points; farther off it walks toward the player, unless it stands watch;
//   - patrolling (patrol, not standing watch): it walks from one child of its waypoint group to
//     the next, round and round;
//   - otherwise it stands where it is.
// Walking goes at the character's speed (units per second of scaled time) on the level of its
// own height, facing the way it goes; setSpeed with the stop flag holds it in place. Its death
// (CharacterDamage) switches the component off.
#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class PlayerController;

class NonPlayerCharacter : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<NonPlayerCharacter>& t);

  // The character's side: 1 friendly or innocent, 2 and 3 enemies (CombatSettings).
  int faction() const { return faction_; }
  void setFaction(int faction) { faction_ = faction; }
  bool huntPlayer() const { return huntPlayer_; }
  void setHuntPlayer(bool hunt) { huntPlayer_ = hunt; }
  bool patrol() const { return patrol_; }
  void setPatrol(bool patrol) { patrol_ = patrol; }
  bool standWatch() const { return standWatch_; }
  void setStandWatch(bool standWatch) { standWatch_ = standWatch; }
  // How near the player must be for the character to shoot.
  float attackRange() const { return attackRange_; }
  void setAttackRange(float range) { attackRange_ = range; }
  // The object whose children are the patrol's waypoints, or null.
  engine::GameObject* waypointGroup() const { return waypointGroup_.get(); }
  // The point a camera looks at on this character: the designer's, else its own object.
  engine::GameObject& lookPoint() const;
  float speed() const { return speed_; }
  bool stopped() const { return stopped_; }
  // Sets the walking speed; with `stop` the character also stands still until a later call
  // without it.
  void setSpeed(float speed, bool stop);

  void onUpdate() override;

 private:
  // True when the character is busy with the player this frame.
  bool hunt(float dt);
  void walkWaypoints(float dt);
  // Walks toward `goal` (on the character's own level); returns true on arrival.
  bool walkTo(engine::Vec3 goal, float dt);
  void face(engine::Vec3 point);
  PlayerController* player();

  int faction_ = 2;
  bool huntPlayer_ = false;
  bool patrol_ = false;
  bool standWatch_ = false;
  float attackRange_ = 30;
  engine::Ref<engine::GameObject> waypointGroup_;
  engine::Ref<engine::GameObject> lookPoint_;
  float speed_ = 3;
  bool stopped_ = false;
  float damage_ = 10;
  float fireInterval_ = 1.5f;

  engine::Ref<PlayerController> player_;
  size_t nextWaypoint_ = 0;
  float sinceShot_ = 0;  // seconds spent in range since the last shot
};

}  // namespace sniper::kits
