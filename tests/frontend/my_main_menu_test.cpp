// The main menu: opening, panels, play flows, the name entry, sound and store links.
#include "frontend/my_main_menu.h"

#include "frontend/screen_fixture.h"
#include "platform/media/sprite.h"
#include "state/progress_keys.h"

namespace sniper {
namespace {

// Builds a small menu scene from text, calls the controller's operations by name and checks what
// they leave behind: active panels, texts, stored keys, device state and log lines. In the fixture
// tests open() has to run before menu(), because it creates the object the calls are sent to.
// Values that the opening itself should replace are set before open(), the others after it. Scene
// changes are read from the log, which keeps its entries, so a check that a scene was not asked
// for has to come before the call that asks for it. The last test makes its own runtime, since
// settings are given at construction.
constexpr const char* kMenu = R"(
objects:
  - name: Menu
    components:
      - type: MyMainMenu
        MainPanel: /Canvas/Main
        Rate: /Canvas/Rate
        Exit: /Canvas/Exit
        chooseGame: /Canvas/Choose
        ChoosePlayerPnl: /Canvas/ChoosePlayer
        MsgPnl: /Canvas/Msg
        getBonusPnl: /Canvas/Bonus
        NamePnl: /Canvas/Name
        PlayerName: /Canvas/Name/Field
        PlayerNameInApp: /Canvas/Shop/Name
        ScoreText: /Canvas/Main/Score
        volumeBtn: /Canvas/Main/Volume
        volImg: [SoundOff, SoundOn]
  - name: Start
    components: [{ type: gameStartPoint, MainMenu: /Canvas/Main, InApp: /Canvas/Shop }]
  - name: Canvas
    children:
      - name: Main
        children:
          - { name: Score, components: [{ type: Text }] }
          - { name: Volume, components: [{ type: Button }] }
      - { name: Rate }
      - { name: Exit, active: false }
      - { name: Choose }
      - { name: ChoosePlayer, active: false }
      - { name: Msg, active: false }
      - { name: Bonus }
      - name: Name
        active: false
        children: [{ name: Field, components: [{ type: Text }] }]
      - name: Shop
        active: false
        children: [{ name: Name, components: [{ type: Text }] }]
)";

class MainMenuTest : public testing::ScreenTest {
 public:
  // The sprites are registered before the scene that names them in volImg is built. The one frame
  // afterwards lets the controller do its opening work, so tests can check the result at once.
  void open() {
    rt_.assets().add(std::make_shared<media::Sprite>("SoundOff"));
    rt_.assets().add(std::make_shared<media::Sprite>("SoundOn"));
    build(kMenu);
    rt_.step();
  }
  // The arguments are YAML text: "1" arrives as a scalar, and an empty string becomes a null node
  // for operations that take nothing.
  void menu(const std::string& op, const std::string& args = "") { call("/Menu#MyMainMenu", op, args); }
};

TEST_F(MainMenuTest, OpeningShowsTheBalanceResetsTheDemoAndTurnsTheScreenToLandscape) {
  // Each value set here differs from the one expected after opening (demo 1 becomes 0, time scale
  // 0 becomes 1), so a default cannot pass for work done.
  rt_.wallet().set(4321);
  store().setInt(keys::demo, 1);
  rt_.device().setOrientation(engine::ScreenOrientation::Portrait);
  rt_.time().setTimeScale(0);
  open();
  EXPECT_EQ(text("/Canvas/Main/Score"), "4321");
  EXPECT_EQ(store().getInt(keys::demo), 0);
  EXPECT_EQ(rt_.device().orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(rt_.time().timeScale(), 1);
}

TEST_F(MainMenuTest, ASecondControllerWhileOneIsLiveDoesNothing) {
  open();
  // Menu2 has its own score text and the balance becomes 7 before its first frame. Had it done the
  // opening work, the text would read "7"; it stays empty, and instance() still gives the first
  // controller.
  build(R"(
objects:
  - name: Menu2
    components: [{ type: MyMainMenu, ScoreText: /Menu2/Score }]
    children: [{ name: Score, components: [{ type: Text }] }]
)");
  rt_.wallet().set(7);
  rt_.step();
  EXPECT_EQ(text("/Menu2/Score"), "");
  EXPECT_EQ(MyMainMenu::instance(rt_).get(), rt_.findByPath("/Menu")->getComponent<MyMainMenu>());
}

TEST_F(MainMenuTest, TheCityStaysClosedUntilUnlocked) {
  open();
  menu("PlayInCity", "1");
  EXPECT_TRUE(active("/Canvas/Msg"));
  EXPECT_FALSE(loads("CityLevelSelection"));
  // A fresh store has no Unlock key, which is why the first call only shows the message. The same
  // call with the key at 1 asks for the city scene and stores world 1.
  store().setInt(keys::Unlock, 1);
  menu("PlayInCity", "1");
  EXPECT_TRUE(loads("CityLevelSelection"));
  EXPECT_EQ(store().getInt(keys::Scene), 1);
}

TEST_F(MainMenuTest, AnyOtherWorldGoesToTheJungle) {
  open();
  // Asking for the locked city first opens the message panel, so the check below proves that
  // choosing world 0 closes it again.
  menu("PlayInCity", "1");
  menu("PlayInCity", "0");
  EXPECT_FALSE(active("/Canvas/Msg"));
  EXPECT_EQ(store().getInt(keys::Scene), 0);
  EXPECT_TRUE(loads("JungleLevelSelection"));
}

TEST_F(MainMenuTest, TheFirstSavedNameGoesOnToTheShopLaterOnesOnlyCloseThePanel) {
  open();
  menu("ChangeName");
  EXPECT_TRUE(active("/Canvas/Name"));
  // Setting the widget's text stands in for typing; SaveName reads the name from this field.
  object("/Canvas/Name/Field").getComponent<ui::Text>()->setText("Ace");
  menu("SaveName");
  EXPECT_EQ(store().getString(keys::PlayerName), "Ace");
  EXPECT_EQ(text("/Canvas/Shop/Name"), "Ace");
  EXPECT_EQ(store().getInt(keys::Started), 1);
  EXPECT_FALSE(active("/Canvas/Name"));
  EXPECT_TRUE(active("/Canvas/Shop"));
  EXPECT_FALSE(active("/Canvas/Main"));

  // Returns to the main panel and hides the shop that the first save opened. Without this the last
  // check could not tell whether the second save left the shop closed.
  call("/Start#gameStartPoint", "gotoMainMenu");
  menu("ChangeName");
  EXPECT_EQ(text("/Canvas/Name/Field"), "Ace");
  object("/Canvas/Name/Field").getComponent<ui::Text>()->setText("Bo");
  menu("SaveName");
  EXPECT_EQ(store().getString(keys::PlayerName), "Bo");
  EXPECT_FALSE(active("/Canvas/Name"));
  EXPECT_FALSE(active("/Canvas/Shop"));
}

TEST_F(MainMenuTest, AnOverlongNameIsCutNotRefused) {
  open();
  // All the characters are single bytes, so the cut lands exactly on the limit.
  object("/Canvas/Name/Field").getComponent<ui::Text>()->setText(std::string(100000, 'x'));
  menu("SaveName");
  EXPECT_EQ(store().getString(keys::PlayerName).size(), MyMainMenu::kMaxNameBytes);
}

TEST_F(MainMenuTest, ANameIsNeverCutInsideACharacter) {
  open();
  std::string name(MyMainMenu::kMaxNameBytes - 1, 'x');
  name += "\xC3\xA9\xC3\xA9";  // two two-byte characters across the limit
  object("/Canvas/Name/Field").getComponent<ui::Text>()->setText(name);
  menu("SaveName");
  // A plain cut at the limit would keep the first byte of a two-byte character and lose the
  // second. The whole character is dropped instead, leaving the name one byte under the limit.
  EXPECT_EQ(store().getString(keys::PlayerName), std::string(MyMainMenu::kMaxNameBytes - 1, 'x'));
}

TEST_F(MainMenuTest, TheFirstCharacterGoesToTheShopAnyOtherStraightToLoading) {
  open();
  menu("ChoosePlayerAndPlay", "0");
  EXPECT_TRUE(active("/Canvas/Shop"));
  // Has to be checked before character 2 is chosen, because the "Loading" entry then stays in the
  // log.
  EXPECT_FALSE(loads("Loading"));
  menu("ChoosePlayerAndPlay", "2");
  EXPECT_EQ(store().getInt(keys::Player), 2);
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(MainMenuTest, PlayGameWritesMissionModeAndOpensTheShop) {
  open();
  // Starts at 1 so that the 0 read below must have been written by PlayGame; a missing key would
  // also read as 0.
  store().setInt(keys::FreeMode, 1);
  menu("PlayGame");
  EXPECT_EQ(store().getInt(keys::FreeMode), 0);
  EXPECT_FALSE(active("/Canvas/Choose"));
  EXPECT_TRUE(active("/Canvas/Shop"));
  menu("PlayFreeMode");
  EXPECT_EQ(store().getInt(keys::FreeMode), 1);
  EXPECT_TRUE(active("/Canvas/ChoosePlayer"));
}

TEST_F(MainMenuTest, TheDemoWritesItsKeysAndLoads) {
  open();
  menu("playDemo");
  // Opening set this key to 0, so the 1 comes from playDemo.
  EXPECT_EQ(store().getInt(keys::demo), 1);
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(MainMenuTest, TheSoundSwitchAlternatesVolumeAndSprite) {
  open();
  menu("triggerAudio");
  EXPECT_EQ(rt_.device().masterVolume(), 0);
  // The sprite follows the order of volImg: entry 0, SoundOff, goes with volume 0 and entry 1,
  // SoundOn, with volume 1.
  EXPECT_EQ(object("/Canvas/Main/Volume").getComponent<ui::Button>()->sprite()->name(), "SoundOff");
  menu("triggerAudio");
  EXPECT_EQ(rt_.device().masterVolume(), 1);
  EXPECT_EQ(object("/Canvas/Main/Volume").getComponent<ui::Button>()->sprite()->name(), "SoundOn");
}

TEST_F(MainMenuTest, TheBackKeyOpensTheQuitConfirmation) {
  open();
  rt_.device().pressBackKey();
  // The key press is noticed by the controller during a frame, not at the moment it is made.
  rt_.step();
  EXPECT_TRUE(active("/Canvas/Exit"));
  EXPECT_FALSE(active("/Canvas/Main"));
  menu("ExitNo");
  EXPECT_TRUE(active("/Canvas/Main"));
  menu("Exityes");
  EXPECT_TRUE(rt_.device().quitRequested());
}

TEST_F(MainMenuTest, PanelsOpenAndClose) {
  open();
  menu("play");
  // Rate and Bonus start active in kMenu and ChoosePlayer starts inactive, so these checks see
  // real changes.
  EXPECT_FALSE(active("/Canvas/Rate"));
  EXPECT_TRUE(active("/Canvas/ChoosePlayer"));
  menu("ExitPnl");
  EXPECT_FALSE(active("/Canvas/Bonus"));
  EXPECT_TRUE(active("/Canvas/Main"));
  menu("YesToBonus");
  EXPECT_TRUE(active("/Canvas/Shop"));
}

TEST_F(MainMenuTest, TheEmptyRatingPageOpensNothingThePublisherPageOpens) {
  open();
  menu("rateUrl");
  menu("moregames");
  // Two calls but one opened address: the empty rating address is refused with a log line, and
  // only the publisher's reaches the device.
  ASSERT_EQ(rt_.device().openedUrls().size(), 1u);
  EXPECT_TRUE(rt_.device().openedUrls()[0].starts_with("market://"));
  EXPECT_TRUE(rt_.log().contains("refused to open"));
}

TEST(MainMenuSettings, TheAddressesComeFromTheSettings) {
  // Declared before the runtime, so it is destroyed after it and the data folder outlasts its
  // user.
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path(),
                      .settings = {{"rating_url", "https://example.org/rate"}, {"publisher_url", "market://search?q=pub:Other"}}});
  for (auto& r : engine::SceneLoader(rt).buildFrom(YAML::Load("objects: [{ name: M, components: [{ type: MyMainMenu }] }]"), "m.yaml"))
    rt.addRoot(std::move(r));
  auto* menu = rt.findByPath("/M")->getComponent<MyMainMenu>();
  menu->rateUrl();
  menu->moregames();
  // Comparing the whole list also fixes the order of the two calls and rules out extra addresses.
  EXPECT_EQ(rt.device().openedUrls(), (std::vector<std::string>{"https://example.org/rate", "market://search?q=pub:Other"}));
}

}  // namespace
}  // namespace sniper
