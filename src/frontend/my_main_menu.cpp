/*
 * Runs the menu's buttons by swapping panels, writing the player's choices into the progress
 * store, and then loading a scene or calling gotoInApp on the scene's gameStartPoint. Creation
 * claims a slot kept per runtime and sets setUp_, which the start and update steps check before
 * they act. Choices are stored before the scene load or shop switch that follows them, so whatever
 * comes next can already read them.
 */
#include "frontend/my_main_menu.h"

#include "state/store_links.h"
#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/screen.h"

namespace sniper {

using screen::show;

std::shared_ptr<MyMainMenu>& MyMainMenu::instance(engine::Runtime& rt) { return engine::sharedInstance<MyMainMenu>(rt); }

// The slot is held by reference, so assigning to live replaces the registered controller. A
// destroyed holder counts as free, which lets a new controller take over. The early return leaves
// setUp_ false, and that keeps onStart and onUpdate idle for the extra controller.
void MyMainMenu::onCreate() {
  auto& live = instance(runtime());
  if (live && live.get() != this && !live->destroyed()) return;
  live = std::static_pointer_cast<MyMainMenu>(shared_from_this());
  setUp_ = true;
  runtime().store().setInt(keys::demo, 0);
  runtime().device().setOrientation(engine::ScreenOrientation::LandscapeLeft);
  runtime().time().setTimeScale(1);
  start = engine::refTo(runtime().findObjectOfType<gameStartPoint>(true));
}

void MyMainMenu::onStart() {
  if (setUp_) screen::write(ScoreText, std::to_string(runtime().wallet().balance()));
}

void MyMainMenu::onUpdate() {
  // Only while the menu is on view: the shop beside it answers the back key for itself.
  const bool onView = screen::shown(MainPanel) || screen::shown(Exit);
  // With the quit prompt already up, the key runs ExitWindow again, which changes nothing. After
  // play() has hidden both panels the key is ignored here.
  if (setUp_ && onView && runtime().device().backKeyDown()) ExitWindow();
}

// The lookup is repeated on each call until it succeeds. If none is found the error is logged and
// control returns normally, so a caller's remaining steps still run.
void MyMainMenu::switchToShop() {
  // The scene-entry component may come later in the scene than this controller.
  if (!start) start = engine::refTo(runtime().findObjectOfType<gameStartPoint>(true));
  if (start) start->gotoInApp();
  else runtime().log().error(gameObject().path() + ": MyMainMenu found no gameStartPoint to switch to the shop");
}

void MyMainMenu::play() {
  show(Rate, false);
  show(Exit, false);
  show(MainPanel, false);
  show(ChoosePlayerPnl, true);
}

void MyMainMenu::rateUrl() { runtime().device().openUrl(links::ratingPage(runtime())); }
void MyMainMenu::moregames() { runtime().device().openUrl(links::publisherPage(runtime())); }

void MyMainMenu::ExitWindow() {
  show(Exit, true);
  show(MainPanel, false);
}

void MyMainMenu::Exityes() { runtime().device().quit(); }

void MyMainMenu::ExitNo() {
  show(MainPanel, true);
  show(Exit, false);
}

void MyMainMenu::RateNow() {
  show(Rate, false);
  show(MainPanel, true);
}

void MyMainMenu::Ratelater() { RateNow(); }

// Any volume above 0 counts as on, and the earlier level is not remembered: from 0.4 one press
// gives 0 with volImg[0], and the next gives 1 with volImg[1].
void MyMainMenu::triggerAudio() {
  engine::Device& device = runtime().device();
  const bool mute = device.masterVolume() > 0;
  device.setMasterVolume(mute ? 0 : 1);
  if (ui::Button* b = volumeBtn.get()) b->setSprite(volImg[mute ? 0 : 1]);
}

void MyMainMenu::YesToBonus() {
  switchToShop();
  show(getBonusPnl, false);
}

void MyMainMenu::NoToBonus() { YesToBonus(); }

void MyMainMenu::ExitPnl() {
  show(getBonusPnl, false);
  show(MainPanel, true);
}

// FreeMode is not written here, so the value left by PlayFreeMode or PlayGame stays in force for
// the chosen character.
void MyMainMenu::ChoosePlayerAndPlay(int x) {
  runtime().store().setInt(keys::Player, x);
  if (x != 0) runtime().loadScene(std::string(scenes::Loading));
  else switchToShop();
}

void MyMainMenu::PlayGame() {
  show(chooseGame, false);
  runtime().store().setInt(keys::FreeMode, 0);
  runtime().store().setInt(keys::Player, 0);
  switchToShop();
}

void MyMainMenu::PlayFreeMode() {
  runtime().store().setInt(keys::FreeMode, 1);
  show(chooseGame, false);
  show(ChoosePlayerPnl, true);
}

// A locked city returns before Scene is written, so the world stored earlier is kept. Any Go other
// than 1, such as 0 or 2, takes the jungle branch.
void MyMainMenu::PlayInCity(int Go) {
  store::ProgressStore& store = runtime().store();
  if (Go == 1) {
    if (store.getInt(keys::Unlock) != 1) {
      show(MsgPnl, true);
      return;
    }
    store.setInt(keys::Scene, 1);
    runtime().loadScene(std::string(scenes::CityLevelSelection));
    return;
  }
  store.setInt(keys::Scene, 0);
  show(MsgPnl, false);
  runtime().loadScene(std::string(scenes::JungleLevelSelection));
}

void MyMainMenu::playDemo() {
  store::ProgressStore& store = runtime().store();
  // The flag stays 1 until the next menu controller sets itself up and writes 0.
  store.setInt(keys::demo, 1);
  store.setInt(keys::Player, 0);
  store.setInt(keys::setTexture, 0);
  runtime().loadScene(std::string(scenes::Loading));
}

void MyMainMenu::ChangeName() {
  show(NamePnl, true);
  screen::write(PlayerName, runtime().store().getString(keys::PlayerName));
}

void MyMainMenu::SaveName() {
  store::ProgressStore& store = runtime().store();
  // Without a PlayerName field the name is empty; an empty name is stored like any other.
  std::string name = PlayerName ? PlayerName->text() : std::string();
  // The store keeps strings up to a bound; a name is never near it, a pasted text may be.
  if (name.size() > kMaxNameBytes) {
    runtime().log().warning(gameObject().path() + ": the typed name is cut to " + std::to_string(kMaxNameBytes) + " bytes");
    // name[end] is the first byte to be dropped, and it exists because the size exceeds the limit.
    // If it is a UTF-8 continuation byte, the cut moves back to the start of that character: a
    // two-byte character at bytes 63 and 64 moves end from 64 to 63, so the whole character goes.
    size_t end = kMaxNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // not inside a character
    name.resize(end);
  }
  store.setString(keys::PlayerName, name);
  screen::write(PlayerNameInApp, name);
  show(NamePnl, false);
  // The name is already stored and shown by now, so later saves just close the panel and stay
  // where they are.
  if (store.getInt(keys::Started) != 0) return;
  store.setInt(keys::Started, 1);
  switchToShop();
}

void MyMainMenu::bind(engine::TypeBuilder<MyMainMenu>& t) {
  using Self = MyMainMenu;
  // setUp_ is left out on purpose of this list, since onCreate alone decides it at run time.
  t.field(SNIPER_M(MainPanel))
      .field(SNIPER_M(Rate))
      .field(SNIPER_M(Exit))
      .field(SNIPER_M(chooseGame))
      .field(SNIPER_M(ChoosePlayerPnl))
      .field(SNIPER_M(MsgPnl))
      .field(SNIPER_M(getBonusPnl))
      .field(SNIPER_M(NamePnl))
      .field(SNIPER_M(PlayerName))
      .field(SNIPER_M(PlayerNameInApp))
      .field(SNIPER_M(ScoreText))
      .field(SNIPER_M(volumeBtn))
      .field(SNIPER_M(volImg))
      .state(SNIPER_M(start))
      .op(SNIPER_M(play))
      .op(SNIPER_M(rateUrl))
      .op(SNIPER_M(moregames))
      .op(SNIPER_M(ExitWindow))
      .op(SNIPER_M(Exityes))
      .op(SNIPER_M(ExitNo))
      .op(SNIPER_M(RateNow))
      .op(SNIPER_M(Ratelater))
      .op(SNIPER_M(triggerAudio))
      .op(SNIPER_M(YesToBonus))
      .op(SNIPER_M(NoToBonus))
      .op(SNIPER_M(ExitPnl))
      .op(SNIPER_M(ChoosePlayerAndPlay))
      .op(SNIPER_M(PlayGame))
      .op(SNIPER_M(PlayFreeMode))
      .op(SNIPER_M(PlayInCity))
      .op(SNIPER_M(playDemo))
      .op(SNIPER_M(ChangeName))
      .op(SNIPER_M(SaveName))
      .op(SNIPER_M(WatchVideo));
}

SNIPER_REGISTER_COMPONENT(MyMainMenu)

}  // namespace sniper
