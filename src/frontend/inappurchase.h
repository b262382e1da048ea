#pragma once
// inappurchase: the gun shop, in the main-menu scene beside the main menu. The player browses
// gun kinds and their variants (skins) on a turntable, buys variants with coins and picks the
// gun to carry. Ownership is stored per variant under its texture's name; the shop reads it
// every time it shows a variant. Without enough coins it offers a rewarded video for 1000.
//
// Entry: from the main menu the shop opens on kind 0 variant 0 (the first entry, which owns
// the two starting guns), or, when level selection sent the player here ("S_Name" 1), on the
// gun the chosen mission requires ("G_Type", "G_Lvl"). Playing with exactly that gun goes
// straight to "Loading"; any other play goes to "LevelSelection".
//
// Rules:
//   - Coins are never spent that the balance does not hold, and a variant already owned is
//     never charged again: buy() checks both, whatever led to it.
//   - After a completed video the buy or play button follows the selected variant's state.
//   - Variant browsing is dropped while the turntable's switch animation runs (isChanging).
//   - A kind's lists (names, prices, stats) shorter than its textures are logged when the shop
//     opens; a variant without a price is not for sale.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/renderer.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/rotate_object_c.h"

namespace sniper {

// One gun kind of the shop.
struct PlayerShop {
  static constexpr const char* kRecordName = "PlayerShop";
  engine::Ref<engine::GameObject> Gun;       // the model on the turntable
  engine::Ref<engine::GameObject> skinBtns;  // the row of variant buttons
  engine::Ref<media::Renderer> Skin;         // the model's renderer
  std::vector<std::string> GunName;
  std::vector<std::shared_ptr<media::Texture>> GunTextures;  // one per variant; names are ownership keys
  std::vector<int> Prices;
  std::vector<float> damage;  // stats on a 0 to 100 scale
  std::vector<float> Range;
  std::vector<float> Accuracy;  // the gun's stability: how little it sways in the scope
  std::vector<float> Zoom;
  std::vector<float> Clip;
  engine::Ref<ui::Button> KindBtn;  // optional: the button choosing the kind, marked while it is chosen
  static void bind(engine::RecordBuilder<PlayerShop>& r);
};

class inappurchase : public engine::Component {
 public:
  static constexpr int kVideoCoins = 1000;
  static constexpr std::string_view kTextureProperty = "_MainTexture";

  engine::Ref<engine::GameObject> MainMenuPnl;
  engine::Ref<engine::GameObject> SelectLanguagePnl;  // optional: offered once
  engine::Ref<engine::GameObject> InAppPnl;
  engine::Ref<engine::GameObject> PlayerMain;  // the turntable scene
  engine::Ref<engine::GameObject> BuyBtn;
  engine::Ref<engine::GameObject> PlayBtn;
  engine::Ref<engine::GameObject> BuyPnl;
  engine::Ref<engine::GameObject> watchVideoPanel;
  engine::Ref<engine::GameObject> ExitPnl;
  engine::Ref<engine::GameObject> ChooseGamePnl;
  std::vector<PlayerShop> PlayerData;
  engine::Ref<ui::Text> scoretxt;
  engine::Ref<ui::Text> Text_Price;
  engine::Ref<ui::Text> GunName;
  engine::Ref<ui::Text> StatsGunName;
  engine::Ref<ui::Image> DamageImage;
  engine::Ref<ui::Image> accuracyImage;
  engine::Ref<ui::Image> RangeImage;
  engine::Ref<ui::Image> ZoomImage;
  engine::Ref<ui::Image> ClipImage;
  engine::Ref<ui::Button> volumeBtn;
  std::array<std::shared_ptr<media::Sprite>, 2> volImg;  // [0] sound off, [1] sound on
  engine::Ref<RotateObjectC> PlateFormScript;  // the turntable's spin
  engine::Ref<engine::GameObject> girlImage;   // optional
  int PlayerType = 0;   // selected kind
  int PlayerIndex = 0;  // selected variant
  int scorecount = 0;   // the balance as last read
  std::optional<uint64_t> coinsRead;  // the wallet's revision when it was read
  bool isChanging = false;

  // ---- screens ----
  // Shows the main menu and hides the shop.
  void StartMainMenu();
  // Opens the shop: on the gun a mission asked for ("G_Type", "G_Lvl"), else on kind 0
  // variant 0, handing over the two starting guns.
  void StartInApp();
  // Shows variant `GunNo` of kind `GunType` (kind 0 variant 0, logged, when the shop has no such gun).
  void ShowRequiredGun(int GunType, int GunNo);

  // ---- browsing (dropped while the turntable switches) ----
  // The next variant of the selected kind, from the last back to the first.
  void Next();
  // The previous variant, from the first round to the last.
  void Prev();
  // Variant `skinNo` of the selected kind (a number outside the kind is logged and ignored).
  void selectSkin(int skinNo);
  // Kind `x` at its variant 0 (a kind outside PlayerData is logged and ignored).
  void changeGun(int x);

  // ---- buying ----
  // Opens the purchase confirmation.
  void openBuyPnl();
  // Confirms: buys when the balance covers the price (or it is owned), else offers the video.
  void openbuyy();
  // Pays the selected variant's price and owns it; never charges an owned variant or more
  // than the balance (the video offer opens instead).
  void buy();
  // Closes the confirmation, keeping the buy button.
  void BuyLater();
  // Back to the buy button in place of play.
  void close();
  // Offers the video for coins.
  void getCoins();
  // Asks the mediation for a rewarded video; a completed one pays kVideoCoins.
  void watchVideo();
  // Declines the video offer.
  void NowatchVideo();
  // What a video that did not complete leaves: the buy button.
  void ifVideoNotWatched();

  // ---- leaving ----
  // Carries the selected gun ("P_Type", "P_Level", "Own_Type", "Own_Level") and goes to the
  // mission the player was sent here for, or to level selection, after a short delay.
  void play();
  // Loads the main menu, giving up a detour from level selection ("S_Name" 0), so the menu
  // opens on the menu rather than on the shop again.
  void GotoHome();
  // Loads level selection.
  void GoToLevelSelection();
  // Shows the mode chooser.
  void ChooseGame();
  // Stores "FreeMode" (1 for 1, else 0) and loads the loading screen.
  void GoToFreeMode(int FreeMode);
  // Stores "World" `x`, clears "FreeMode" and loads the stunt selection (1) or level selection (0).
  void chooseWorld(int x);
  // Mutes or unmutes the device and swaps the volume button's sprite.
  void triggerAudio();
  // Opens the publisher's page.
  void moregames();
  // Quits the game.
  void Exityes();
  // Asks whether to quit (the back key does too).
  void ExitWindow();

  // ---- stats ----
  // Writes the name and fills the stat bars of variant `GunNo` of kind `PlayerNo`.
  void setStats(int PlayerNo, int GunNo);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<inappurchase>& t);

 private:
  engine::Routine SwitchGun();
  engine::Routine StartGame(std::string scene);
  void ifVideoWatched();

  void showKind(int kind, bool visible);
  // Selects variant `variant` of kind `kind`, marking the kind's button and the variant's
  // button (the child of the kind's skinBtns at the variant's place) as the chosen ones.
  void select(int kind, int variant);
  void showPrice();
  void setTexture();
  void browseTo(int variant);
  bool owned(int kind, int variant) const;
  void own(int kind, int variant);
  std::optional<int> price() const;
  int variantCount(int kind) const;
  void refreshCoins();
  void checkLists() const;
  std::string where() const;
};

}  // namespace sniper
