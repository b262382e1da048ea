#pragma once
// Pieces of the small mission scenes that the world and bullet-camera tests build from text.
#include <string>

namespace sniper::testing {

// QuestManager's panel fields, pointing at the panels under /Canvas.
inline const std::string kQuestPanels = R"(        TutorialPnl: /Canvas/TutorialPnl
        GameBtns: /Canvas/GameBtns
        SuccessPanel: /Canvas/SuccessPanel
        FailurePanel: /Canvas/FailurePanel
        WrongVehicleDestroyed: /Canvas/WrongVehicleDestroyed
        TargetPnl: /Canvas/TargetPnl
        niceShotPnl: /Canvas/niceShotPnl
        PerfectShotPnl: /Canvas/PerfectShotPnl
        TargetText: /Canvas/TargetPnl/Count
        HitText: /Canvas/HitText
)";

// The player with its main camera and a weapon list of bare hands and `gun`; the caller
// writes the gun's own entry next, indented as a child of Weapons.
inline std::string playerWithWeapons(const std::string& gun) {
  return R"(  - name: Player
    tag: Player
    children:
      - name: FPS Player
        components: [{ type: PlayerController }]
        children:
          - name: Main Camera
            tag: MainCamera
            position: [0, 1.6, 0]
            components: [{ type: Camera }]
          - name: Weapons
            components:
              - { type: WeaponManager, weaponOrder: [/Player/FPS Player/Weapons/Hands, /Player/FPS Player/Weapons/)" +
         gun + R"(] }
            children:
              - { name: Hands, components: [{ type: Weapon, damage: 0 }] }
)";
}

}  // namespace sniper::testing
