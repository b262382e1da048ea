#pragma once
// AdScreenView: what the ad screen (ad_screen.h) shows, as interface objects under the root
// "AdScreen", which survives scene changes:
//
//   /AdScreen/Video                   the ad playing, over the whole screen and the game
//   /AdScreen/Video/Badge             "Ad" (a cancel button: the back key stays on the ad)
//   /AdScreen/Video/Title             its network and kind: "AdMob rewarded video"
//   /AdScreen/Video/Screen            where the video plays
//   /AdScreen/Video/Screen/Countdown  "Reward in 5 s", "Reward earned", "Ad ends in 3 s"
//   /AdScreen/Video/Screen/Progress   how far it has played, as a bar: "0:03 / 0:08"
//   /AdScreen/Video/Leave             "Skip in 2 s", "Skip", "Close: no reward", "Close in 4 s",
//                                     "Close" (the back key presses it once it may be left)
//   /AdScreen/Banner           the 280 x 50 banner at its place, while one is up
//   /AdScreen/TopBanner        the smart banner across the top, while one is up
//
// It moves the ad on by each frame's real time. Drawn over every other screen: while it shows
// something and a later root appears (a new scene's), the view makes itself again after it.
#include "platform/engine/component.h"

namespace sniper::engine {
class GameObject;
class Runtime;
}  // namespace sniper::engine

namespace sniper::ui {
class Button;
class Image;
class Text;
}  // namespace sniper::ui

namespace sniper::sdk {

class AdScreenView : public engine::Component {
 public:
  static constexpr const char* kRootName = "AdScreen";
  // Puts the view's root at the end of the running scene's roots.
  static void open(engine::Runtime& rt);

  void onCreate() override;
  void onUpdate() override;

 private:
  // Whether a root came after this one, which would be drawn over it.
  bool covered() const;
  // Makes `button` a cancel button that leaves the ad when it may be left.
  void cancelTo(ui::Button& button);
  // The player's press on Leave (or the back key).
  void leaveAd();
  void showAd();
  void showBanners();

  engine::GameObject* video_ = nullptr;
  ui::Text* title_ = nullptr;
  ui::Text* countdown_ = nullptr;
  ui::Image* progress_ = nullptr;
  ui::Text* progressText_ = nullptr;
  ui::Button* leave_ = nullptr;
  ui::Text* leaveText_ = nullptr;
  engine::GameObject* banner_ = nullptr;
  engine::GameObject* topBanner_ = nullptr;
};

}  // namespace sniper::sdk
