#pragma once
// What `sniper check` compares across scenes once each has loaded on its own. The level
// selection screen decides which missions a player can reach (each kind's MaxLevel); the
// mission scene's controller prepares a mission from its record of that kind and number; its
// tips and cut scenes name missions by number. Each scene can be right alone and the game
// still wrong, so these rules are checked here:
//   - every reachable mission has its entry in level selection's LevelInfo (briefing, reward,
//     gun) and a record with a level in the mission controller's list of its kind (else it
//     opens on an empty briefing);
//   - every record of the controller's lists is reachable (else it is silently unplayable);
//   - a daily or training mission's number lies within the main-story list, which the
//     controller measures every completion against (else it never completes);
//   - level selection's SceneToload is in the build list;
//   - every tip and every cut scene names a mission that can be played, and no two tips name
//     the same one (only the first would ever show);
//   - every launchable mission's gun is a kind and variant the shop sells, and a weapon the
//     mission scene's player carries;
//   - a mission's KillCoins, when set, is what the kills it requires pay at the least (the
//     cheapest of its level's enemy vehicles and, where characters' deaths count, gunmen).
// Without a level selection screen the controller's own records count as reachable; a
// content folder without a mission controller has nothing to compare.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/kits/combat_settings.h"

namespace sniper::app {

// One scene of the build list, built but not live.
struct BuiltScene {
  std::string name;
  std::filesystem::path file;  // named in messages
  std::vector<engine::ObjectPtr> roots;
};

// The mistakes across `scenes` (the scenes of `buildList` that loaded, in its order), one
// message each naming the scene file and the object path of the field at fault.
// `combat` tells enemy factions apart.
std::vector<std::string> checkAcrossScenes(const std::vector<std::string>& buildList, const std::vector<BuiltScene>& scenes,
                                           const kits::CombatSettings& combat);

}  // namespace sniper::app
