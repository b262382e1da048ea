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
  std::vector<float> Accuracy;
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
  engine::Ref<ui::Button> volumeBtn;
  std::array<std::shared_ptr<media::Sprite>, 2> volImg;  // [0] sound off, [1] sound on
  engine::Ref<RotateObjectC> PlateFormScript;  // the turntable's spin
  engine::Ref<engine::GameObject> girlImage;   // optional
  int PlayerType = 0;   // selected kind
  int PlayerIndex = 0;  // selected variant
  int scorecount = 0;   // the balance as last read
  std::optional<uint64_t> coinsRead;  // the wallet's revision when it was read
  bool isChanging = false;

  void StartMainMenu();
  void StartInApp();
  void ShowRequiredGun(int GunType, int GunNo);
  void Next();
  void Prev();
  void selectSkin(int skinNo);
  void changeGun(int x);
  void openBuyPnl();
  void openbuyy();
  void buy();
  void BuyLater();
  void close();
  void getCoins();
  void watchVideo();
  void NowatchVideo();
  void ifVideoNotWatched();
  void play();
  void GotoHome();
  void GoToLevelSelection();
  void ChooseGame();
  void GoToFreeMode(int FreeMode);
  void chooseWorld(int x);
  void triggerAudio();
  void moregames();
  void Exityes();
  void ExitWindow();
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
