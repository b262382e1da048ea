// The gun shop: its two entries, browsing, buying within the balance, videos for coins, and
// where play leads.
#include "frontend/inappurchase.h"

#include "frontend/screen_fixture.h"
#include "platform/media/material.h"
#include "state/progress_keys.h"

namespace sniper {
namespace {

// A gun is addressed by two indexes: its place in PlayerData is the kind, and its place in that
// entry's lists is the variant, so [1, 2] means Nightfall at 5000. The GunTextures names do double
// duty, as texture assets and as the store keys that record ownership. The three skin rows share
// one YAML anchor, and the Note child without a button sits between the first two buttons, so a
// child's position in the row is not its variant number.
constexpr const char* kShop = R"(
objects:
  - name: Shop
    components:
      - type: inappurchase
        MainMenuPnl: /Canvas/Main
        InAppPnl: /Canvas/InApp
        PlayerMain: /Turntable
        BuyBtn: /Canvas/InApp/Buy
        PlayBtn: /Canvas/InApp/Play
        BuyPnl: /Canvas/BuyPnl
        watchVideoPanel: /Canvas/Video
        ExitPnl: /Canvas/Exit
        ChooseGamePnl: /Canvas/ChooseGame
        PlayerData:
          - Gun: /Turntable/AWP
            skinBtns: /Canvas/InApp/AWPSkins
            KindBtn: /Canvas/InApp/AWPBtn
            Skin: /Turntable/AWP
            GunName: [Classic, Grimfrost, Eternal Rest]
            GunTextures: [AWP 0, AWP 1, AWP 2]
            Prices: [0, 1500, 4000]
            damage: [40, 60, 80]
            Range: [50, 55, 60]
            Accuracy: [70, 75, 90]
          - Gun: /Turntable/SVD
            skinBtns: /Canvas/InApp/SVDSkins
            KindBtn: /Canvas/InApp/SVDBtn
            Skin: /Turntable/SVD
            GunName: [Field, Whisperwind, Nightfall]
            GunTextures: [SVD 0, SVD 1, SVD 2]
            Prices: [0, 2000, 5000]
            damage: [50, 65, 85]
            Range: [60, 65, 70]
            Accuracy: [60, 70, 80]
          - Gun: /Turntable/Barrett
            skinBtns: /Canvas/InApp/BarrettSkins
            KindBtn: /Canvas/InApp/BarrettBtn
            Skin: /Turntable/Barrett
            GunName: [Heavy, Dawn Splitter, Thunder]
            GunTextures: [Barrett 0, Barrett 1, Barrett 2]
            Prices: [3000, 6000, 9000]
            damage: [90, 95, 100]
            Range: [80, 90, 100]
            Accuracy: [50, 55, 60]
        scoretxt: /Canvas/Coins
        Text_Price: /Canvas/InApp/Price
        GunName: /Canvas/InApp/Name
        StatsGunName: /Canvas/InApp/StatsName
        DamageImage: /Canvas/InApp/Damage
        accuracyImage: /Canvas/InApp/Accuracy
        RangeImage: /Canvas/InApp/Range
        PlateFormScript: /Turntable
  - name: Turntable
    active: false
    components: [{ type: RotateObjectC, rotateY: 15 }]
    children:
      - { name: AWP, components: [{ type: Renderer, materials: [AWPSkin] }] }
      - { name: SVD, components: [{ type: Renderer, materials: [SVDSkin] }] }
      - { name: Barrett, components: [{ type: Renderer, materials: [BarrettSkin] }] }
  - name: Canvas
    children:
      - { name: Main }
      - { name: Coins, components: [{ type: Text }] }
      - { name: BuyPnl, active: false }
      - { name: Video, active: false }
      - { name: Exit, active: false }
      - { name: ChooseGame, active: false }
      - name: InApp
        active: false
        children:
          - { name: Buy }
          - { name: Play }
          - { name: AWPBtn, components: [{ type: Button }] }
          - { name: SVDBtn, components: [{ type: Button }] }
          - { name: BarrettBtn, components: [{ type: Button }] }
          - { name: AWPSkins, children: &skins [{ name: Skin0, components: [{ type: Button }] }, { name: Note }, { name: Skin1, components: [{ type: Button }] }, { name: Skin2, components: [{ type: Button }] }] }
          - { name: SVDSkins, children: *skins }
          - { name: BarrettSkins, children: *skins }
          - { name: Price, components: [{ type: Text }] }
          - { name: Name, components: [{ type: Text }] }
          - { name: StatsName, components: [{ type: Text }] }
          - { name: Damage, components: [{ type: Image }] }
          - { name: Accuracy, components: [{ type: Image }] }
          - { name: Range, components: [{ type: Image }] }
)";

class ShopTest : public testing::ScreenTest {
 public:
  // Registers the nine textures that GunTextures names and one material per gun before the build,
  // since the scene refers to them by name. Balance, ownership and a detour's requirement are
  // normally stored before this call.
  void open() {
    for (const char* gun : {"AWP", "SVD", "Barrett"}) {
      for (int v = 0; v < 3; ++v) rt_.assets().add(std::make_shared<media::Texture>(std::string(gun) + " " + std::to_string(v)));
      rt_.assets().add(std::make_shared<media::Material>(std::string(gun) + "Skin"));
    }
    build(kShop);
    rt_.step();
  }
  void shop(const std::string& op, const std::string& args = "") { call("/Shop#inappurchase", op, args); }
  inappurchase& controller() { return *object("/Shop").getComponent<inappurchase>(); }
  // Returns the name of the texture now on the gun's material, or an empty string when none is
  // set.
  std::string skin(const char* gun) {
    auto material = object(std::string("/Turntable/") + gun).getComponent<media::Renderer>()->material();
    auto t = material->texture(inappurchase::kTextureProperty);
    return t ? t->name() : "";
  }
  // Opens the shop as level selection's detour does, on the recorded requirement.
  void openOnRequirement(int kind, int level) {
    // S_Name at 1 is what makes the shop open on the gun panel instead of the menu. All three keys
    // must be written before open(), because the choice is made as the scene starts.
    store().setInt(keys::S_Name, 1);
    store().setInt(keys::G_Type, kind);
    store().setInt(keys::G_Lvl, level);
    open();
  }
  // Needed between two browsing steps, because a step made while the switch runs is dropped, and
  // before checking a skin that a step has changed.
  void settle() { rt_.runFrames(60); }  // the switch animation is over
};

TEST_F(ShopTest, FromTheMenuItShowsTheMenuPanel) {
  open();
  EXPECT_TRUE(active("/Canvas/Main"));
  EXPECT_FALSE(active("/Canvas/InApp"));
  EXPECT_FALSE(active("/Turntable"));
}

// An idle shop writes nothing: the balance is read and written again after a write to the
// store, not every frame.
TEST_F(ShopTest, TheBalanceIsWrittenAgainOnlyAfterTheStoreIsWritten) {
  rt_.wallet().set(120);
  open();
  ui::Text& coins = *object("/Canvas/Coins").getComponent<ui::Text>();
  ASSERT_EQ(coins.text(), "120");
  // This marker would be overwritten by any write of the balance, so finding it after three frames
  // shows that none happened. Adding 30 to 120 then brings the text to 150.
  coins.setText("untouched");
  rt_.runFrames(3);
  EXPECT_EQ(coins.text(), "untouched");
  rt_.wallet().add(30);
  rt_.step();
  EXPECT_EQ(coins.text(), "150");
}

TEST_F(ShopTest, TheFirstEntryIsFreeAndOwnsBothStartingGuns) {
  open();
  shop("StartInApp");
  EXPECT_EQ(text("/Canvas/InApp/Price"), "Free");
  EXPECT_EQ(text("/Canvas/InApp/Name"), "Classic");
  EXPECT_TRUE(active("/Canvas/InApp/Play"));
  EXPECT_FALSE(active("/Canvas/InApp/Buy"));
  EXPECT_TRUE(active("/Turntable/AWP"));
  EXPECT_FALSE(active("/Turntable/SVD"));
  EXPECT_EQ(skin("AWP"), "AWP 0");
  // The stat bars fill by hundredths: damage 40 gives 0.4.
  EXPECT_FLOAT_EQ(fill("/Canvas/InApp/Damage"), 0.4f);
  EXPECT_EQ(store().getInt("AWP 0"), 1);
  EXPECT_EQ(store().getInt("SVD 0"), 1);
  // Only the first variants of kinds 0 and 1 are given for free; the first Barrett costs 3000 and
  // has to be bought.
  EXPECT_EQ(store().getInt("Barrett 0"), 0);
}

TEST_F(ShopTest, TheDetourOpensOnTheRequiredGunWithItsPriceOrOwned) {
  rt_.wallet().set(100);
  openOnRequirement(1, 2);
  EXPECT_TRUE(active("/Canvas/InApp"));
  EXPECT_TRUE(active("/Turntable/SVD"));
  EXPECT_FALSE(active("/Turntable/AWP"));
  EXPECT_EQ(text("/Canvas/InApp/Name"), "Nightfall");
  EXPECT_EQ(text("/Canvas/InApp/Price"), "5000");
  // The buy button is shown although 100 coins cannot pay 5000; the balance matters only when the
  // purchase is confirmed.
  EXPECT_TRUE(active("/Canvas/InApp/Buy"));
  EXPECT_EQ(skin("SVD"), "SVD 2");
  store().setInt("SVD 2", 1);
  // Ownership is read again each time a gun is shown, so showing the same gun once more is enough
  // to turn the price into "Owned" and Buy into Play.
  shop("ShowRequiredGun", "[1, 2]");
  EXPECT_EQ(text("/Canvas/InApp/Price"), "Owned");
  EXPECT_TRUE(active("/Canvas/InApp/Play"));
}

TEST_F(ShopTest, TwoArgumentOperationsRefuseAnyOtherCount) {
  open();
  // One value too few, one too many, and a bare number that is no list at all; each must raise a
  // LoadError that spells out the expected signature.
  for (const char* args : {"[1]", "[1, 2, 3]", "3"}) {
    try {
      shop("ShowRequiredGun", args);
      ADD_FAILURE() << args;
    } catch (const engine::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find("takes two arguments (int, int)"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ShopTest, PlayingWithExactlyTheRequiredGunGoesStraightToLoading) {
  store().setInt("SVD 1", 1);
  openOnRequirement(1, 1);
  // Both the gun on view and the recorded requirement are kind 1, variant 1, and only such an
  // exact match skips level selection.
  shop("play");
  EXPECT_EQ(store().getInt(keys::P_Type), 1);
  EXPECT_EQ(store().getInt(keys::P_Level), 1);
  EXPECT_EQ(store().getInt(keys::Own_Type), 1);  // the player's own gun, for the story's gun check
  EXPECT_EQ(store().getInt(keys::Own_Level), 1);
  // The load is delayed: after 59 frames nothing about the Loading scene has been logged yet, and
  // the check that follows finds it.
  rt_.runFrames(59);
  EXPECT_FALSE(rt_.log().contains("scene 'Loading'"));
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(ShopTest, AHigherVariantOrAnotherGunGoesToLevelSelection) {
  store().setInt("SVD 2", 1);
  openOnRequirement(1, 1);
  // Moves from the required variant 1 to the owned variant 2. The better gun no longer equals the
  // requirement, so play leads to level selection rather than to Loading.
  shop("Next");
  settle();
  ASSERT_EQ(controller().PlayerIndex, 2);
  shop("play");
  rt_.runFrames(60);
  EXPECT_TRUE(loads("LevelSelection"));
  EXPECT_FALSE(rt_.log().contains("scene 'Loading'"));
}

TEST_F(ShopTest, BrowsingWrapsAndIsDroppedDuringTheSwitch) {
  open();
  shop("StartInApp");
  // Stepping back from variant 0 wraps to the last one, index 2 of three.
  shop("Prev");
  EXPECT_EQ(controller().PlayerIndex, 2);
  EXPECT_TRUE(controller().isChanging);
  // The turntable's rotateY is raised from the scene's 15 to 750 for the length of the switch and
  // has to be back at 15 afterwards.
  EXPECT_EQ(object("/Turntable").getComponent<RotateObjectC>()->rotateY, 750);
  shop("Next");  // dropped
  EXPECT_EQ(controller().PlayerIndex, 2);
  // The price already belongs to the new variant while the switch still runs.
  EXPECT_EQ(text("/Canvas/InApp/Price"), "4000");
  settle();
  EXPECT_FALSE(controller().isChanging);
  EXPECT_EQ(skin("AWP"), "AWP 2");
  EXPECT_EQ(text("/Canvas/InApp/StatsName"), "Eternal Rest");
  EXPECT_EQ(object("/Turntable").getComponent<RotateObjectC>()->rotateY, 15);
  shop("Next");
  EXPECT_EQ(controller().PlayerIndex, 0);
}

TEST_F(ShopTest, ChangingTheKindIsImmediate) {
  open();
  shop("StartInApp");
  // A change of kind starts again at variant 0 and raises no isChanging flag, so a browsing step
  // may follow at once without settle().
  shop("changeGun", "2");
  EXPECT_FALSE(active("/Turntable/AWP"));
  EXPECT_TRUE(active("/Turntable/Barrett"));
  EXPECT_TRUE(active("/Canvas/InApp/BarrettSkins"));
  EXPECT_EQ(text("/Canvas/InApp/Name"), "Heavy");
  EXPECT_EQ(text("/Canvas/InApp/Price"), "3000");
  EXPECT_FALSE(controller().isChanging);
}

// Which of the kind buttons and of every row's variant buttons are marked as chosen, as "kind:variant".
std::string marked(testing::ScreenTest& t) {
  // Builds one group per kind: the kind's name if its button is marked, a colon, the index of each
  // marked variant and a space. Grimfrost alone gives "AWP:1 : : ", while a mark left behind on
  // the first variant would show as "AWP:01 : : ".
  std::string out;
  for (const char* kind : {"AWP", "SVD", "Barrett"}) {
    if (t.object(std::string("/Canvas/InApp/") + kind + "Btn").getComponent<ui::Button>()->selected()) out += kind;
    out += ":";
    for (int v = 0; v < 3; ++v)
      if (t.object(std::string("/Canvas/InApp/") + kind + "Skins/Skin" + std::to_string(v)).getComponent<ui::Button>()->selected())
        out += std::to_string(v);
    out += " ";
  }
  return out;
}

TEST_F(ShopTest, TheChosenKindAndVariantAreMarkedThroughEveryWayOfChoosing) {
  open();
  shop("StartInApp");
  EXPECT_EQ(marked(*this), "AWP:0 : : ");
  shop("selectSkin", "2");  // the row's third button, past an object that is no button
  EXPECT_EQ(marked(*this), "AWP:2 : : ");
  settle();
  shop("changeGun", "1");
  // Choosing another kind must clear the marks in the old row as well, or the 2 would remain in
  // the AWP group.
  EXPECT_EQ(marked(*this), ": SVD:0 : ");
  // From variant 0 this wraps to 2, so the mark has to follow the index after wrapping.
  shop("Prev");
  EXPECT_EQ(marked(*this), ": SVD:2 : ");
  settle();
  shop("ShowRequiredGun", "[2, 1]");
  EXPECT_EQ(marked(*this), ": : Barrett:1 ");
}

TEST_F(ShopTest, APriceEqualToTheBalanceBuysAndLeavesNothing) {
  // Exactly the price of "AWP 1", the edge at which a purchase still succeeds: 1500 - 1500 leaves
  // 0.
  rt_.wallet().set(1500);
  open();
  shop("StartInApp");
  shop("selectSkin", "1");
  shop("openBuyPnl");
  shop("openbuyy");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(store().getInt("AWP 1"), 1);
  EXPECT_TRUE(active("/Canvas/InApp/Play"));
  EXPECT_FALSE(active("/Canvas/InApp/Buy"));
  EXPECT_FALSE(active("/Canvas/BuyPnl"));
  EXPECT_EQ(text("/Canvas/InApp/Price"), "Owned");  // no longer the price just paid
}

TEST_F(ShopTest, TooFewCoinsOfferAVideoAndSpendNothing) {
  // One coin below the price of 1500, so the confirmation closes and the video panel takes its
  // place.
  rt_.wallet().set(1499);
  open();
  shop("StartInApp");
  shop("selectSkin", "1");
  shop("openBuyPnl");
  shop("openbuyy");
  EXPECT_EQ(coins(), 1499);
  EXPECT_TRUE(active("/Canvas/Video"));
  EXPECT_FALSE(active("/Canvas/BuyPnl"));
  shop("buy");  // straight to buy: still nothing is spent
  EXPECT_EQ(coins(), 1499);
  EXPECT_EQ(store().getInt("AWP 1"), 0);
}

TEST_F(ShopTest, AnOwnedVariantIsNeverChargedAgain) {
  // The balance covers the price of 4000, so only the ownership check can keep the coins from
  // being spent.
  rt_.wallet().set(5000);
  store().setInt("AWP 2", 1);
  open();
  shop("StartInApp");
  shop("selectSkin", "2");
  shop("close");  // the buy button shows whatever the variant's state
  shop("openBuyPnl");
  shop("openbuyy");
  // Called directly as well, so the ownership rule must hold in the purchase itself and not just
  // in the confirmation before it.
  shop("buy");
  EXPECT_EQ(coins(), 5000);
  EXPECT_TRUE(active("/Canvas/InApp/Play"));
}

TEST_F(ShopTest, ACompletedVideoPaysAThousandAndTheButtonsFollowTheVariant) {
  rt_.wallet().set(10);
  open();
  shop("StartInApp");
  shop("getCoins");
  shop("watchVideo");
  EXPECT_FALSE(active("/Canvas/Video"));
  // Closing the panel pays nothing by itself; the reward comes with the completion, which takes 10
  // coins to 1010. The shop's own scorecount must follow the wallet.
  videoCompleted();
  EXPECT_EQ(coins(), 1010);
  EXPECT_EQ(controller().scorecount, 1010);
  EXPECT_TRUE(active("/Canvas/InApp/Play"));  // variant 0 is owned
  shop("selectSkin", "1");
  // After a video the buttons are set again from the ownership of the variant on view: variant 1
  // is not owned, so Buy shows and Play does not.
  videoCompleted();
  EXPECT_TRUE(active("/Canvas/InApp/Buy"));
  EXPECT_FALSE(active("/Canvas/InApp/Play"));
}

TEST_F(ShopTest, AVideoAtTheTopOfTheBalanceDoesNotWrap) {
  // Adding 1000 here would pass the largest int by 990, and signed overflow is undefined in C++,
  // so the sum has to stop at INT_MAX.
  rt_.wallet().set(INT_MAX - 10);
  open();
  videoCompleted();
  EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(ShopTest, TheBackKeyTogglesTheQuitConfirmationWhileTheShopIsOnView) {
  open();  // the menu is on view: the back key is the menu's
  // A press is handled in the next frame, which is why each one is followed by a step before the
  // panel is checked.
  rt_.device().pressBackKey();
  rt_.step();
  EXPECT_FALSE(active("/Canvas/Exit"));
  shop("StartInApp");
  rt_.device().pressBackKey();
  rt_.step();
  EXPECT_TRUE(active("/Canvas/Exit"));
  rt_.device().pressBackKey();
  rt_.step();
  EXPECT_FALSE(active("/Canvas/Exit"));
}

// Home from the detour gives the detour up, so the main menu it loads opens on the menu, not
// on the shop again (examples/content/home_from_the_shop_detour.yaml plays it).
TEST_F(ShopTest, HomeFromTheDetourGivesItUp) {
  openOnRequirement(1, 1);
  ASSERT_TRUE(active("/Canvas/InApp"));
  shop("GotoHome");
  EXPECT_TRUE(loads("MainMenu"));
  // The detour's marker must be cleared on the way out, as it is the stored value that decides
  // where the next main menu opens.
  EXPECT_EQ(store().getInt(keys::S_Name), 0);
}

TEST_F(ShopTest, LeavingForOtherModesWritesTheirChoices) {
  open();
  shop("chooseWorld", "1");
  EXPECT_EQ(store().getInt(keys::World), 1);
  EXPECT_TRUE(loads("StuntsSelection"));
  shop("GoToFreeMode", "1");
  EXPECT_EQ(store().getInt(keys::FreeMode), 1);
  EXPECT_TRUE(loads("Loading"));
  // Choosing a world has to clear the free-mode flag that the call before it set to 1, or the flag
  // would carry over into the other mode.
  shop("chooseWorld", "5");
  EXPECT_EQ(store().getInt(keys::FreeMode), 0);
}

TEST_F(ShopTest, ARequirementOutsideTheShopIsLoggedAndShowsTheFirstGun) {
  // There are only three kinds, so kind 9 cannot be shown and the shop falls back to kind 0,
  // variant 0.
  openOnRequirement(9, 0);
  EXPECT_TRUE(rt_.log().contains("is not in the shop"));
  EXPECT_TRUE(active("/Turntable/AWP"));
  // Values just outside the valid range 0 to 2, one on each side, leave the selection as it was.
  shop("changeGun", "-1");
  shop("selectSkin", "3");
  EXPECT_EQ(controller().PlayerType, 0);
  EXPECT_EQ(controller().PlayerIndex, 0);
}

TEST_F(ShopTest, ListsShorterThanTheTexturesAreLoggedAndTheVariantIsNotForSale) {
  rt_.assets().add(std::make_shared<media::Texture>("Odd 0"));
  rt_.assets().add(std::make_shared<media::Texture>("Odd 1"));
  rt_.wallet().set(100);
  // The number of GunTextures, here two, sets how many variants the gun has, and the other lists
  // are measured against it. Prices and damage are too short, Range is one too long and Accuracy
  // fits. With a single kind, the free starting gun of kind 1 does not exist either, which gets a
  // message of its own.
  build(R"(
objects:
  - name: Shop
    components:
      - type: inappurchase
        PlayerData:
          - { GunName: [One], GunTextures: [Odd 0, Odd 1], Prices: [10], damage: [], Range: [1, 2, 3], Accuracy: [1, 2] }
        Text_Price: /Price
  - { name: Price, components: [{ type: Text }] }
)");
  rt_.step();
  EXPECT_TRUE(rt_.log().contains("PlayerData[0].Prices has 1 entries for 2 GunTextures"));
  EXPECT_TRUE(rt_.log().contains("PlayerData[0].damage has 0 entries"));
  EXPECT_TRUE(rt_.log().contains("first entry gives a gun of kinds 0 and 1"));
  EXPECT_TRUE(rt_.log().contains("Range has 3 entries for 2 GunTextures; the extra entries are not used"));
  call("/Shop#inappurchase", "StartInApp");
  call("/Shop#inappurchase", "selectSkin", "1");
  // Variant 1 has no price, so the text stays empty, and the purchase below must neither take any
  // of the 100 coins nor record ownership.
  EXPECT_EQ(text("/Price"), "");
  call("/Shop#inappurchase", "buy");
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(store().getInt("Odd 1"), 0);
}

}  // namespace
}  // namespace sniper
