#pragma once
// When the player's instant-hit shot is taken over by the weapon's bullet camera: the game's
// answer to kits::GameHooks::shotLanding, installed by every FollowBulletCam when it is created.
// By the struck object's layer (CombatSettings), for a shot that would complete the mission
// (BulletCamMission::nextKillCompletes) from a weapon whose FollowBulletCam can fly:
//   - characters, struck on their main collider: a living, enabled character not of the
//     friendly faction whom the shot would kill from more than 60 units starts the camera; a
//     disabled character, or any character while a sequence runs, takes nothing;
//   - characters, struck on a body part: the same from more than 20 units, with the damage the
//     part deals;
//   - target objects: nothing at all while a sequence runs or without a TargetObject; a shot
//     that would finish the target from more than 20 units stops an enemy vehicle and flies to
//     its bulletLookPoint, or holds a board (kinematic) and flies to the struck point; humans,
//     other vehicles and shots that leave the target standing take the shot at once.
// Every other shot is dealt at once. Distances run from the weapon's aiming camera to the
// struck object.
#include "platform/engine/runtime.h"
#include "platform/kits/game_hooks.h"

namespace sniper {

inline constexpr float kCharacterRideDistance = 60;
inline constexpr float kPartRideDistance = 20;
inline constexpr float kTargetRideDistance = 20;
inline constexpr float kBoardTooCloseDistance = 5;

// Whether the shot's damage is dealt now (false: withheld, or flown by the bullet camera).
bool letShotLand(const kits::ShotLanding& shot);
// Makes letShotLand `rt`'s answer to the kit's shots.
void installBulletCamShot(engine::Runtime& rt);

}  // namespace sniper
