#pragma once
// MyMainMenu: the first screen of the main-menu scene. It shows the coin balance and offers
// play (on to the gun shop, which shares the scene, and from there to level selection), other
// modes and worlds, the player's name, a bonus offer, the sound switch, store links and quitting.
// Most actions write a choice into the progress store and load a scene or switch to the shop
// through the scene's gameStartPoint.
//
// Rules:
//   - Only one main-menu controller is set up at a time: one created while another is live
//     does nothing.
//   - Each creation writes 0 to "demo", sets the screen to landscape-left and the time scale to 1.
//   - The back key (pressed and released in one frame) opens the quit confirmation while the
//     menu is on view; in the shop beside it, the shop answers it.
#include <array>
#include <memory>

#include "frontend/game_start_point.h"
#include "platform/engine/registry.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sniper {

class MyMainMenu : public engine::Component {
 public:
  static constexpr size_t kMaxNameBytes = 64;  // a longer typed name is cut

  engine::Ref<engine::GameObject> MainPanel;
  engine::Ref<engine::GameObject> Rate;             // the rating prompt
  engine::Ref<engine::GameObject> Exit;             // the quit confirmation
  engine::Ref<engine::GameObject> chooseGame;       // missions or free mode
  engine::Ref<engine::GameObject> ChoosePlayerPnl;  // the character chooser
  engine::Ref<engine::GameObject> MsgPnl;           // the city world is still locked
  engine::Ref<engine::GameObject> getBonusPnl;      // the bonus offer
  engine::Ref<engine::GameObject> NamePnl;          // the name entry
  engine::Ref<ui::Text> PlayerName;                 // the typed name
  engine::Ref<ui::Text> PlayerNameInApp;            // the name as shown in the shop
  engine::Ref<ui::Text> ScoreText;                  // the coin balance
  engine::Ref<ui::Button> volumeBtn;
  std::array<std::shared_ptr<media::Sprite>, 2> volImg;  // [0] sound off, [1] sound on
  engine::Ref<gameStartPoint> start;  // the scene's switch to the shop; found at creation

  // The live main-menu controller of `rt`; empty until one is created.
  static std::shared_ptr<MyMainMenu>& instance(engine::Runtime& rt);

  // Opens the character chooser over the menu (rating and quit prompts closed).
  void play();
  void rateUrl();    // opens the rating page (a setting; empty opens nothing)
  void moregames();  // opens the publisher's store page (a setting)
  // Asks whether to quit, in place of the menu.
  void ExitWindow();
  // Quits the game.
  void Exityes();
  // Back from the quit prompt to the menu.
  void ExitNo();
  // Closes the rating prompt, back to the menu.
  void RateNow();
  // The same as RateNow.
  void Ratelater();
  void triggerAudio();  // master volume 0 <-> 1, with the button's sprite
  // Takes the bonus offer: on to the shop.
  void YesToBonus();
  // Declines the bonus offer; it leads to the shop as well.
  void NoToBonus();
  // Closes the bonus offer, back to the menu.
  void ExitPnl();
  void ChoosePlayerAndPlay(int x);  // 0: the shop; any other character: "Loading"
  // Missions with character 0: "FreeMode" 0, "Player" 0, on to the shop.
  void PlayGame();
  // Free mode: "FreeMode" 1, then the character chooser.
  void PlayFreeMode();
  void PlayInCity(int Go);  // 1: the city (when unlocked); else the jungle
  // The demo: "demo" 1, character 0, first texture, then the loading screen.
  void playDemo();
  // Opens the name entry with the stored name.
  void ChangeName();
  void SaveName();   // the first name ever saved goes on to the shop
  void WatchVideo() {}  // no video is offered here

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<MyMainMenu>& t);

 private:
  void switchToShop();
  bool setUp_ = false;  // this controller registered itself as the instance
};

}  // namespace sniper
