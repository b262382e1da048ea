/*
 * Runs the shop half of the main-menu scene around one shared selection, PlayerType and
 * PlayerIndex, which the pricing, texture and purchase code read. Browsing sets the selection
 * first, then starts SwitchGun, which brings in the texture and stats while the turntable spins;
 * changing the kind applies everything at once. Ownership lives in the progress store and coins in
 * the wallet, so showPrice and refreshCoins derive the buttons and texts from there. Rewarded
 * videos pay through an event subscribed while the component is enabled. Leaving writes the chosen
 * gun to the store before the next scene loads.
 */
#include "frontend/inappurchase.h"

#include <array>

#include "ads/ads_sequence.h"
#include "state/store_links.h"
#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/screen.h"

namespace sniper {

using screen::show;

namespace {

constexpr double kSpinUp = 0.5;     // seconds at full speed before the new skin shows
constexpr float kFastSpin = 750;    // degrees per second while switching
constexpr float kSlowSpin = 150;    // after the switch, slowing down
constexpr float kRestingSpin = 15;  // the turntable's speed between switches
// Taken off the speed at each slowing step: from 150 down to 15 that makes 27 steps and lands
// exactly on kRestingSpin.
constexpr float kSpinStep = 5;
constexpr double kStartDelay = 1;   // seconds between play and the scene load

// Text of entry i, or empty text when the lookup yields no entry, so a short name list blanks the
// label.
template <class T>
std::string textAt(const std::vector<T>& list, int i) {
  const T* v = screen::entry(list, i);
  return v ? *v : std::string();
}

// A gun kind's lists with a value per variant, and their lengths. The textures count the
// variants: a shorter list leaves variants without a value, a longer one has values for
// variants that cannot be shown.
std::array<std::pair<const char*, size_t>, 5> variantLists(const PlayerShop& p) {
  // Both the binding rule and checkLists walk this table, so a list added here is covered by both
  // checks.
  return {{{"GunName", p.GunName.size()},
           {"Prices", p.Prices.size()},
           {"damage", p.damage.size()},
           {"Range", p.Range.size()},
           {"Accuracy", p.Accuracy.size()}}};
}

std::string entriesFor(size_t size, size_t variants) {
  return std::to_string(size) + " entries for " + std::to_string(variants) + " GunTextures";
}

// The lists too short for the kind's variants, or "".
std::string shortLists(const PlayerShop& p) {
  // Joins one clause per short list with "; ". With 5 textures, 3 prices and 4 ranges it gives
  // "Prices has 3 entries for 5 GunTextures; Range has 4 entries for 5 GunTextures".
  std::string out;
  for (const auto& [field, size] : variantLists(p))
    if (size < p.GunTextures.size())
      out += (out.empty() ? "" : "; ") + std::string(field) + " has " + entriesFor(size, p.GunTextures.size());
  return out;
}

}  // namespace

void PlayerShop::bind(engine::RecordBuilder<PlayerShop>& r) {
  using Self = PlayerShop;
  // The lower bound stands right after Prices, the field it belongs to, while shortLists takes the
  // whole record because it compares several lists with GunTextures.
  r.field(SNIPER_M(Gun))
      .field(SNIPER_M(skinBtns))
      .field(SNIPER_M(Skin))
      .field(SNIPER_M(GunName))
      .field(SNIPER_M(GunTextures))
      .field(SNIPER_M(Prices))
      .atLeast(0)
      .field(SNIPER_M(damage))
      .field(SNIPER_M(Range))
      .field(SNIPER_M(Accuracy))
      .field(SNIPER_M(Zoom))
      .field(SNIPER_M(Clip))
      .field(SNIPER_M(KindBtn))
      .rule(shortLists);
}

std::string inappurchase::where() const { return gameObject().path() + ": inappurchase"; }

// Reports bad designer data without changing it or stopping the shop; the accessors below cope
// with missing entries when they are used.
void inappurchase::checkLists() const {
  engine::Log& log = runtime().log();
  // StartInApp hands over variant 0 of kinds 0 and 1, so a single kind would leave one starting
  // gun without an entry to own.
  if (PlayerData.size() < 2)
    log.error(where() + " lists " + std::to_string(PlayerData.size()) +
              " gun kinds in PlayerData; the first entry gives a gun of kinds 0 and 1");
  for (size_t k = 0; k < PlayerData.size(); ++k) {
    const PlayerShop& p = PlayerData[k];
    const std::string at = where() + ".PlayerData[" + std::to_string(k) + "]";
    const size_t n = p.GunTextures.size();
    // With 5 textures, 4 prices are an error, since variant 4 has none, while 6 prices are only a
    // warning.
    for (const auto& [field, size] : variantLists(p)) {
      if (size < n) log.error(at + "." + field + " has " + entriesFor(size, n));
      else if (size > n) log.warning(at + "." + field + " has " + entriesFor(size, n) + "; the extra entries are not used");
    }
    for (size_t v = 0; v < n; ++v) {
      // Ownership is stored under the texture's name, so a variant without a texture has no key to
      // store it under.
      if (!p.GunTextures[v]) log.error(at + ".GunTextures[" + std::to_string(v) + "] is absent; that variant cannot be owned");
      // Matches price(), which treats a negative entry as no price. The size test comes first
      // because Prices may be shorter than the textures.
      if (v < p.Prices.size() && p.Prices[v] < 0)
        log.error(at + ".Prices[" + std::to_string(v) + "] is negative; that variant is not for sale");
    }
  }
}

// ---- life ------------------------------------------------------------------------------

void inappurchase::onStart() {
  // Waits count game time, so a time scale left at 0 by an earlier scene would stall SwitchGun and
  // StartGame.
  runtime().time().setTimeScale(1);
  refreshCoins();
  checkLists();
  store::ProgressStore& store = runtime().store();
  // Any value but 0 opens the shop; MyLevelSelection::GoToInApp stores 1 here before it loads this
  // scene.
  if (store.getInt(keys::S_Name, 0) != 0) StartInApp();
  else StartMainMenu();
  // The flag is written as soon as the panel is shown, so the offer is not repeated. Without a
  // panel it stays unwritten, and a panel added later is still offered.
  if (store.getInt(keys::Language, 0) != 1 && SelectLanguagePnl) {
    show(SelectLanguagePnl, true);
    store.setInt(keys::Language, 1);
  }
  if (const auto& ads = AdsSequence::instance(runtime())) {
    ads->DestroyBannerAds();
    ads->NativeDestroy();
  }
}

void inappurchase::onEnable() {
  // Must stay paired with the unsubscription in onDisable: the handler adds coins each time it is
  // called.
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &inappurchase::ifVideoWatched);
}

void inappurchase::onDisable() {
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &inappurchase::ifVideoWatched);
}

void inappurchase::onUpdate() {
  // The menu beside the shop answers the back key while it is on view: one quit confirmation
  // a press, never two stacked.
  const bool onView = screen::shown(InAppPnl) || screen::shown(ExitPnl);
  // With neither the shop nor the quit panel on view the key is left alone here. A press while the
  // confirmation is open closes it instead of quitting.
  if (onView && runtime().device().backKeyDown()) {
    if (screen::shown(ExitPnl)) show(ExitPnl, false);
    else ExitWindow();
  }
  // Checked every frame so that coins written to the wallet from elsewhere reach the label too.
  refreshCoins();
}

void inappurchase::refreshCoins() {
  // Read and written again only after a write to the store: an idle shop costs nothing.
  const uint64_t revision = runtime().wallet().revision();
  // An empty coinsRead equals no revision, so the first call reads the balance whatever the
  // wallet's revision is.
  if (coinsRead == revision) return;
  coinsRead = revision;
  scorecount = runtime().wallet().balance();
  screen::write(scoretxt, std::to_string(scorecount));
}

// ---- selection -------------------------------------------------------------------------

int inappurchase::variantCount(int kind) const {
  // A kind outside PlayerData counts 0 variants, which makes Next and Prev return and selectSkin
  // reject every number.
  const PlayerShop* p = screen::entry(PlayerData, kind);
  return p ? static_cast<int>(p->GunTextures.size()) : 0;
}

// Only a stored 1 counts as owned. The key is the texture's name alone, so renaming a texture
// loses its ownership, and two variants whose textures share a name are owned together.
bool inappurchase::owned(int kind, int variant) const {
  const PlayerShop* p = screen::entry(PlayerData, kind);
  const auto* texture = p ? screen::entry(p->GunTextures, variant) : nullptr;
  return texture && *texture && runtime().store().getInt((*texture)->name()) == 1;
}

// Writes the same key that owned() reads. Repeating it changes nothing, and a missing kind,
// variant or texture is skipped.
void inappurchase::own(int kind, int variant) {
  const PlayerShop* p = screen::entry(PlayerData, kind);
  const auto* texture = p ? screen::entry(p->GunTextures, variant) : nullptr;
  if (texture && *texture) runtime().store().setInt((*texture)->name(), 1);
}

// Price of the current selection, or nothing when the entry is missing or negative. A price of 0
// is valid and differs from no price, so callers must test the optional and not the number.
std::optional<int> inappurchase::price() const {
  const PlayerShop* p = screen::entry(PlayerData, PlayerType);
  const int* price = p ? screen::entry(p->Prices, PlayerIndex) : nullptr;
  if (!price || *price < 0) return std::nullopt;
  return *price;
}

void inappurchase::showKind(int kind, bool visible) {
  if (const PlayerShop* p = screen::entry(PlayerData, kind)) {
    show(p->Gun, visible);
    show(p->skinBtns, visible);
  }
}

// Sets only the selection and the button marks; model, texture, stats and price are left to the
// caller. It has to run before setTexture and showPrice, which read the selection.
void inappurchase::select(int kind, int variant) {
  PlayerType = kind;
  PlayerIndex = variant;
  // Goes through every kind, not just the new one, so that marks left by the previous selection
  // are cleared.
  for (int k = 0; k < static_cast<int>(PlayerData.size()); ++k) {
    const PlayerShop& p = PlayerData[static_cast<size_t>(k)];
    if (p.KindBtn) p.KindBtn->setSelected(k == kind);
    if (!p.skinBtns) continue;
    // Counts only children that carry a Button: with a label, button A and button B in the row, B
    // is variant 1.
    int place = 0;
    for (const auto& child : p.skinBtns->children()) {
      auto* b = child->getComponent<ui::Button>();
      if (!b) continue;
      b->setSelected(k == kind && place == variant);
      ++place;
    }
  }
}

// Puts the selected variant's texture on the selected kind's own renderer, so it depends on select
// having run for that kind.
void inappurchase::setTexture() {
  const PlayerShop* p = screen::entry(PlayerData, PlayerType);
  const auto* texture = p ? screen::entry(p->GunTextures, PlayerIndex) : nullptr;
  if (!texture || !p->Skin) return;
  if (const auto material = p->Skin->material()) material->setTexture(kTextureProperty, *texture);
}

// Works from its arguments rather than the selection, so a caller must pass the same pair it
// selected for the panel to match the model.
void inappurchase::setStats(int PlayerNo, int GunNo) {
  const PlayerShop* p = screen::entry(PlayerData, PlayerNo);
  if (!p) return;
  const std::string name = textAt(p->GunName, GunNo);
  screen::write(StatsGunName, name);
  screen::write(GunName, name);
  // Turns the 0 to 100 scale into a fill from 0 to 1: 75 becomes 0.75. A missing value or bar is
  // skipped and the others are still filled.
  const auto fill = [&](const engine::Ref<ui::Image>& bar, const std::vector<float>& stats) {
    if (const float* v = screen::entry(stats, GunNo); v && bar) bar->setFillAmount(*v / 100);
  };
  fill(DamageImage, p->damage);
  fill(accuracyImage, p->Accuracy);
  fill(RangeImage, p->Range);
  fill(ZoomImage, p->Zoom);
  fill(ClipImage, p->Clip);
}

// Shows either the play or the buy button, decided by the ownership in the store. Call it after
// each change to the selection or to ownership.
void inappurchase::showPrice() {
  if (owned(PlayerType, PlayerIndex)) {
    show(BuyBtn, false);
    show(PlayBtn, true);
    screen::write(Text_Price, "Owned");
    return;
  }
  show(BuyBtn, true);
  show(PlayBtn, false);
  const auto p = price();
  screen::write(Text_Price, p ? std::to_string(*p) : std::string());
}

void inappurchase::StartMainMenu() {
  show(MainMenuPnl, true);
  show(InAppPnl, false);
  show(PlayerMain, false);
  show(girlImage, true);
}

void inappurchase::StartInApp() {
  // Every model is hidden first because the branches below only show one and hide none.
  for (int k = 0; k < static_cast<int>(PlayerData.size()); ++k) showKind(k, false);
  show(MainMenuPnl, false);
  show(InAppPnl, true);
  show(PlayerMain, true);
  show(girlImage, false);
  store::ProgressStore& store = runtime().store();
  // One stored key is enough to count as a request; the missing half then reads as 0. With only
  // "G_Lvl" 2 stored, kind 0 variant 2 is shown.
  if (store.getInt(keys::G_Type, -1) != -1 || store.getInt(keys::G_Lvl, -1) != -1) {
    ShowRequiredGun(store.getInt(keys::G_Type, 0), store.getInt(keys::G_Lvl, 0));
    return;
  }
  // No mission has asked for a gun yet: the first entry, which gives the two starting guns.
  if (PlayerData.empty()) return;
  // Selection comes first, since setTexture takes the texture from it.
  select(0, 0);
  screen::write(Text_Price, "Free");
  showKind(0, true);
  setTexture();
  setStats(0, 0);
  // Runs again on each such opening, which is harmless because it only rewrites 1 to the same
  // keys.
  own(0, 0);
  own(1, 0);
  screen::write(GunName, textAt(PlayerData[0].GunName, 0));
  // The buttons are set directly: the variant shown was just handed over, and showPrice would
  // replace "Free" with "Owned".
  show(PlayBtn, true);
  show(BuyBtn, false);
}

// Shows the gun's model without hiding another one; StartInApp has hidden them all before it calls
// this.
void inappurchase::ShowRequiredGun(int GunType, int GunNo) {
  if (PlayerData.empty()) return;
  // The range test also keeps the direct PlayerData index below within bounds. With 3 kinds, a
  // request for kind 3 falls back to kind 0, variant 0.
  if (GunType < 0 || GunType >= static_cast<int>(PlayerData.size()) || GunNo < 0 || GunNo >= variantCount(GunType)) {
    runtime().log().error(where() + ": the required gun (kind " + std::to_string(GunType) + ", variant " +
                          std::to_string(GunNo) + ") is not in the shop; it shows kind 0, variant 0");
    GunType = 0;
    GunNo = 0;
  }
  select(GunType, GunNo);
  showKind(GunType, true);
  screen::write(GunName, textAt(PlayerData[static_cast<size_t>(GunType)].GunName, GunNo));
  setTexture();
  setStats(GunType, GunNo);
  showPrice();
}

// Price and buttons follow the new variant at once, while its texture and stats appear only after
// SwitchGun's first wait. Callers check isChanging and the range beforehand.
void inappurchase::browseTo(int variant) {
  select(PlayerType, variant);
  startRoutine(SwitchGun());
  refreshCoins();
  showPrice();
}

void inappurchase::Next() {
  const int count = variantCount(PlayerType);
  if (isChanging || count == 0) return;
  // With 5 variants, 2 goes to 3 and 4 wraps to 0.
  browseTo(PlayerIndex + 1 >= count || PlayerIndex < 0 ? 0 : PlayerIndex + 1);
}

void inappurchase::Prev() {
  const int count = variantCount(PlayerType);
  if (isChanging || count == 0) return;
  // With 5 variants, 3 goes to 2 and 0 wraps to 4.
  browseTo(PlayerIndex - 1 < 0 || PlayerIndex > count ? count - 1 : PlayerIndex - 1);
}

void inappurchase::selectSkin(int skinNo) {
  // Tested before the range, so a press during the animation is dropped without a log entry.
  if (isChanging) return;
  if (skinNo < 0 || skinNo >= variantCount(PlayerType)) {
    runtime().log().error(where() + ": selectSkin(" + std::to_string(skinNo) + ") names no variant of kind " +
                          std::to_string(PlayerType));
    return;
  }
  browseTo(skinNo);
}

// Plays the switch in three phases: 0.5 seconds at 750 degrees per second with the old skin, the
// swap to the new one, then the slowdown to the resting speed. The flag is raised before the first
// wait so that it covers the whole animation.
engine::Routine inappurchase::SwitchGun() {
  isChanging = true;
  float speed = kFastSpin;
  const auto spin = [this](float s) {
    if (PlateFormScript) PlateFormScript->rotateY = s;
  };
  spin(speed);
  co_await engine::WaitSeconds{kSpinUp};
  // The selection is read after the wait, not captured before it, so a changeGun made meanwhile
  // gets the texture and stats of its own kind.
  setTexture();
  speed = kSlowSpin;
  spin(speed);
  setStats(PlayerType, PlayerIndex);
  // The speed falls by 5 per pass, 150, 145 and so on, and the loop ends when it reaches 15.
  while (speed > kRestingSpin) {
    speed -= kSpinStep;
    spin(speed);
    co_await engine::WaitSeconds{0.0001};  // in effect one frame
  }
  // Next, Prev and selectSkin do nothing until this runs, so any early exit added above must clear
  // the flag too.
  isChanging = false;
}

void inappurchase::changeGun(int x) {
  if (x < 0 || x >= static_cast<int>(PlayerData.size())) {
    runtime().log().error(where() + ": changeGun(" + std::to_string(x) + ") names no kind of the " +
                          std::to_string(PlayerData.size()) + " in PlayerData");
    return;
  }
  // The old kind must be hidden before select overwrites PlayerType, or its model would stay
  // beside the new one.
  showKind(PlayerType, false);
  select(x, 0);
  showKind(x, true);
  screen::write(GunName, textAt(PlayerData[static_cast<size_t>(x)].GunName, 0));
  setTexture();
  setStats(x, 0);
  showPrice();
}

// ---- buying ----------------------------------------------------------------------------

void inappurchase::openBuyPnl() { show(BuyPnl, true); }

// The balance is refreshed first because the comparison uses scorecount. A balance equal to the
// price is enough: 1000 coins buy a variant of 1000, while 999 open the video offer.
void inappurchase::openbuyy() {
  refreshCoins();
  const auto p = price();
  if (owned(PlayerType, PlayerIndex) || (p && scorecount >= *p)) {
    buy();
    return;
  }
  show(watchVideoPanel, true);
  show(BuyPnl, false);
}

// Repeats the ownership and balance checks because it can also be called on its own, without
// openbuyy.
void inappurchase::buy() {
  show(BuyPnl, false);
  if (owned(PlayerType, PlayerIndex)) {  // nothing to pay for
    showPrice();
    return;
  }
  const auto p = price();
  if (!p) {
    runtime().log().error(where() + ": variant " + std::to_string(PlayerIndex) + " of kind " +
                          std::to_string(PlayerType) + " has no price; it is not for sale");
    return;
  }
  store::CoinWallet& wallet = runtime().wallet();
  // Compares with the wallet itself rather than scorecount, which only holds the balance as last
  // read.
  if (wallet.balance() < *p) {
    runtime().log().warning(where() + ": " + std::to_string(wallet.balance()) + " coins do not buy a variant of " +
                            std::to_string(*p));
    show(watchVideoPanel, true);
    return;
  }
  // Reached only when the balance covers the price, so the wallet cannot go below zero here: 1500
  // coins less a price of 1200 leave 300.
  wallet.add(-*p);
  refreshCoins();
  own(PlayerType, PlayerIndex);
  // Has to follow own, since it reads the ownership just written.
  showPrice();  // the play button, and "Owned" where the price stood
}

void inappurchase::BuyLater() {
  show(BuyPnl, false);
  show(BuyBtn, true);
}

void inappurchase::close() {
  show(BuyBtn, true);
  show(PlayBtn, false);
}

void inappurchase::ifVideoNotWatched() { close(); }

void inappurchase::getCoins() { show(watchVideoPanel, true); }

// Pays nothing itself; the coins come when the completion event calls ifVideoWatched. Without an
// ads instance only the offer is closed.
void inappurchase::watchVideo() {
  show(watchVideoPanel, false);
  if (const auto& ads = AdsSequence::instance(runtime())) ads->ShowRewardedAds(AdsSequence::kRewardedSlot);
}

void inappurchase::NowatchVideo() {
  show(watchVideoPanel, false);
  close();
}

// Reached through the event subscription and not bound as an op, unlike ifVideoNotWatched. It adds
// coins but buys nothing: a balance of 800 becomes 1800 and the player still has to confirm the
// purchase.
void inappurchase::ifVideoWatched() {
  showPrice();  // an owned variant keeps its play button
  show(watchVideoPanel, false);
  runtime().wallet().add(kVideoCoins);
  refreshCoins();
}

// ---- leaving ---------------------------------------------------------------------------

void inappurchase::play() {
  store::ProgressStore& store = runtime().store();
  // True only when level selection sent the player here and both kind and variant match. If kind
  // 1, variant 2 is required, variant 3 of that kind still leads to level selection.
  const bool required = store.getInt(keys::S_Name, 0) == 1 && PlayerType == store.getInt(keys::G_Type, -1) &&
                        PlayerIndex == store.getInt(keys::G_Lvl, -1);
  store.setInt(keys::P_Type, PlayerType);
  store.setInt(keys::P_Level, PlayerIndex);
  // The same gun is kept under a second pair of keys because daily and training missions overwrite
  // "P_Type" and "P_Level" with a lent gun; level selection reads this pair first.
  store.setInt(keys::Own_Type, PlayerType);
  store.setInt(keys::Own_Level, PlayerIndex);
  startRoutine(StartGame(std::string(required ? scenes::Loading : scenes::LevelSelection)));
}

// Takes the scene name by value so that the routine holds its own copy across the wait; a
// reference to the caller's temporary would dangle.
engine::Routine inappurchase::StartGame(std::string scene) {
  co_await engine::WaitSeconds{kStartDelay};
  runtime().loadScene(scene);
}

void inappurchase::GotoHome() {
  runtime().store().setInt(keys::S_Name, 0);  // the detour is given up: the menu opens on the menu
  runtime().loadScene(std::string(scenes::MainMenu));
}
void inappurchase::GoToLevelSelection() { runtime().loadScene(std::string(scenes::LevelSelection)); }
void inappurchase::ChooseGame() { show(ChooseGamePnl, true); }

void inappurchase::GoToFreeMode(int FreeMode) {
  // Anything other than 1 is stored as 0, so the key holds only these two values.
  runtime().store().setInt(keys::FreeMode, FreeMode == 1 ? 1 : 0);
  runtime().loadScene(std::string(scenes::Loading));
}

void inappurchase::chooseWorld(int x) {
  // The keys are written before the load so that the next scene finds them. An x other than 0 or 1
  // is stored but loads no scene.
  runtime().store().setInt(keys::World, x);
  runtime().store().setInt(keys::FreeMode, 0);
  if (x == 1) runtime().loadScene(std::string(scenes::StuntsSelection));
  else if (x == 0) runtime().loadScene(std::string(scenes::LevelSelection));
}

void inappurchase::triggerAudio() {
  engine::Device& device = runtime().device();
  // Any volume above 0 counts as on: 0.4 goes to 0, and the next press sets 1, not 0.4. The sprite
  // index follows the new state, 0 for off and 1 for on.
  const bool mute = device.masterVolume() > 0;
  device.setMasterVolume(mute ? 0 : 1);
  if (ui::Button* b = volumeBtn.get()) b->setSprite(volImg[mute ? 0 : 1]);
}

void inappurchase::moregames() { runtime().device().openUrl(links::publisherPage(runtime())); }
void inappurchase::Exityes() { runtime().device().quit(); }
void inappurchase::ExitWindow() { show(ExitPnl, true); }

void inappurchase::bind(engine::TypeBuilder<inappurchase>& t) {
  using Self = inappurchase;
  // The selection, balance and isChanging are bound as state, apart from the designer's fields,
  // because the code sets them while running.
  t.field(SNIPER_M(MainMenuPnl))
      .field(SNIPER_M(SelectLanguagePnl))
      .field(SNIPER_M(InAppPnl))
      .field(SNIPER_M(PlayerMain))
      .field(SNIPER_M(BuyBtn))
      .field(SNIPER_M(PlayBtn))
      .field(SNIPER_M(BuyPnl))
      .field(SNIPER_M(watchVideoPanel))
      .field(SNIPER_M(ExitPnl))
      .field(SNIPER_M(ChooseGamePnl))
      .field(SNIPER_M(PlayerData))
      .field(SNIPER_M(scoretxt))
      .field(SNIPER_M(Text_Price))
      .field(SNIPER_M(GunName))
      .field(SNIPER_M(StatsGunName))
      .field(SNIPER_M(DamageImage))
      .field(SNIPER_M(accuracyImage))
      .field(SNIPER_M(RangeImage))
      .field(SNIPER_M(ZoomImage))
      .field(SNIPER_M(ClipImage))
      .field(SNIPER_M(volumeBtn))
      .field(SNIPER_M(volImg))
      .field(SNIPER_M(PlateFormScript))
      .field(SNIPER_M(girlImage))
      .state(SNIPER_M(PlayerType))
      .state(SNIPER_M(PlayerIndex))
      .state(SNIPER_M(scorecount))
      .state(SNIPER_M(isChanging))
      .op(SNIPER_M(StartMainMenu))
      .op(SNIPER_M(StartInApp))
      .op(SNIPER_M(ShowRequiredGun))
      .op(SNIPER_M(Next))
      .op(SNIPER_M(Prev))
      .op(SNIPER_M(selectSkin))
      .op(SNIPER_M(changeGun))
      .op(SNIPER_M(openBuyPnl))
      .op(SNIPER_M(openbuyy))
      .op(SNIPER_M(buy))
      .op(SNIPER_M(BuyLater))
      .op(SNIPER_M(close))
      .op(SNIPER_M(getCoins))
      .op(SNIPER_M(watchVideo))
      .op(SNIPER_M(NowatchVideo))
      .op(SNIPER_M(ifVideoNotWatched))
      .op(SNIPER_M(play))
      .op(SNIPER_M(GotoHome))
      .op(SNIPER_M(GoToLevelSelection))
      .op(SNIPER_M(ChooseGame))
      .op(SNIPER_M(GoToFreeMode))
      .op(SNIPER_M(chooseWorld))
      .op(SNIPER_M(triggerAudio))
      .op(SNIPER_M(moregames))
      .op(SNIPER_M(Exityes))
      .op(SNIPER_M(ExitWindow))
      .op(SNIPER_M(setStats));
}

SNIPER_REGISTER_COMPONENT(inappurchase)

}  // namespace sniper
