// The collections screen's packs unlocked by counted videos, the gun-collection check, and the
// step-by-step buying guide.
#include "frontend/collections_controller.h"
#include "frontend/make_user_buy_something.h"
#include "frontend/screen_fixture.h"
#include "state/progress_keys.h"

namespace sniper {
namespace {

// The text stops inside the objects list so that packWidgets() can append the widgets these paths
// point to. The targets differ, 3, 2, 4 and 5 videos, so a count checked against the wrong pack
// shows up.
constexpr const char* kPacks = R"(
objects:
  - name: Collections
    components:
      - type: collectionsController
        Collection:
          - { PackID: AWP, AdsToWatch: 3, infoField: /P0/Info, Btn: /P0/Btn, unlocked: /P0/Badge }
          - { PackID: SVD, AdsToWatch: 2, infoField: /P1/Info, Btn: /P1/Btn, unlocked: /P1/Badge }
          - { PackID: "Barrett 2", AdsToWatch: 4, infoField: /P2/Info, Btn: /P2/Btn, unlocked: /P2/Badge }
          - { PackID: All, AdsToWatch: 5, infoField: /P3/Info, Btn: /P3/Btn, unlocked: /P3/Badge }
)";

// Adds P0 to P3 as root objects, each with the Info, Btn and Badge children its pack refers to.
// The two-space indent must match the list in kPacks.
std::string packWidgets() {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const std::string p = "P" + std::to_string(i);
    s += "  - name: " + p + "\n    children:\n      - { name: Info, components: [{ type: Text }] }\n"
         "      - { name: Btn, components: [{ type: Button }] }\n      - { name: Badge }\n";
  }
  return s;
}

class CollectionsTest : public testing::ScreenTest {
 public:
  // Values a test puts in the store before this call are what the screen finds when it starts; the
  // step lets the component run once before anything is checked.
  void open() {
    build(kPacks + packWidgets());
    rt_.step();
  }
  // Both halves are needed in this order: the request records which pack the video is for, and the
  // completion then counts it.
  void watchFor(int pack) {
    call("/Collections#collectionsController", "watchAnAd", std::to_string(pack));
    videoCompleted();
  }
  // Unlocked means three things at once: the badge is shown, and the button is both hidden and not
  // interactable.
  bool unlockedShown(int pack) {
    const std::string p = "/P" + std::to_string(pack);
    return active(p + "/Badge") && !active(p + "/Btn") && !interactable(p + "/Btn");
  }
};

TEST_F(CollectionsTest, APackCountsItsVideosAndUnlocksOnTheLast) {
  open();
  EXPECT_EQ(text("/P0/Info"), "0 / 3");
  EXPECT_FALSE(active("/P0/Badge"));
  watchFor(0);
  EXPECT_EQ(text("/P0/Info"), "1 / 3");
  watchFor(0);
  EXPECT_EQ(text("/P0/Info"), "2 / 3");
  // At 2 of 3 videos the pack is still locked; only the third sets the key to 1.
  EXPECT_EQ(store().getInt("AWP"), 0);
  watchFor(0);
  EXPECT_EQ(store().getInt("Pack0"), 3);
  EXPECT_EQ(store().getInt("AWP"), 1);
  EXPECT_TRUE(unlockedShown(0));
  EXPECT_FALSE(unlockedShown(1));
}

TEST_F(CollectionsTest, ThePackOfAllPacksUnlocksEveryPack) {
  // Starting at 4 of 5 leaves a single video to reach the last count.
  store().setInt("Pack3", 4);
  open();
  EXPECT_EQ(text("/P3/Info"), "4 / 5");
  watchFor(3);
  for (const char* key : {"AWP", "SVD", "Barrett 2", "All"}) EXPECT_EQ(store().getInt(key), 1) << key;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(unlockedShown(i)) << i;
  // The other packs are unlocked through their own keys, while their video counts stay untouched.
  EXPECT_EQ(store().getInt("Pack0"), 0);
}

TEST_F(CollectionsTest, AnUnlockedPackOpensUnlocked) {
  store().setInt("Barrett 2", 1);
  open();
  EXPECT_TRUE(unlockedShown(2));
  EXPECT_FALSE(unlockedShown(1));
}

// With no pack requested beforehand, the completion goes to index 0 rather than being dropped.
TEST_F(CollectionsTest, AVideoWithoutARequestCountsForPackZero) {
  open();
  videoCompleted();
  EXPECT_EQ(store().getInt("Pack0"), 1);
}

TEST_F(CollectionsTest, AGunCollectionWithItsKeySetAndThreeVariantsOwnedShowsUnlocked) {
  // The key starts at 2 so that the check is visible: with variants 0 to 2 all owned, opening the
  // screen writes it back as 1.
  store().setInt("SVD", 2);
  for (int v = 0; v < 3; ++v) store().setInt("SVD " + std::to_string(v), 1);
  store().setInt("AWP 0", 1);  // an incomplete collection whose key is not set: untouched
  open();
  EXPECT_EQ(store().getInt("SVD"), 1);
  EXPECT_TRUE(unlockedShown(1));
  EXPECT_FALSE(unlockedShown(0));
  EXPECT_EQ(store().getInt("AWP"), 0);
}

TEST_F(CollectionsTest, APackRequestedOutsideTheListIsLogged) {
  open();
  // The video still completes after the refused request, so this also shows that no count is
  // stored under an index outside 0 to 3.
  watchFor(9);
  EXPECT_TRUE(rt_.log().contains("pack 9, which is not among the 4"));
  EXPECT_FALSE(store().hasKey("Pack9"));
}

TEST_F(CollectionsTest, AStoredCountAtTheTopDoesNotWrap) {
  // One more than INT_MAX would overflow, so the count has to stay where it is. It is far beyond
  // the two videos this pack needs, and the pack unlocks all the same.
  store().setInt("Pack1", INT_MAX);
  open();
  watchFor(1);
  EXPECT_EQ(store().getInt("Pack1"), INT_MAX);
  EXPECT_TRUE(unlockedShown(1));
}

class GuideTest : public testing::ScreenTest {
 public:
  // Takes the Steps list as YAML text, for example "[/S0, /S1]". The step objects start inactive,
  // so one that is active later was shown by the guide.
  void open(const std::string& steps) {
    build("objects:\n  - { name: Guide, components: [{ type: MakeUserBuySomething, Steps: " + steps +
          " }] }\n  - { name: S0, active: false }\n  - { name: S1, active: false }\n  - { name: S2, active: false }\n");
    rt_.step();
  }
  void next() { call("/Guide#MakeUserBuySomething", "NextStep"); }
};

TEST_F(GuideTest, ThreeStepsShowOneAfterTheOtherThenTheGuideEnds) {
  // The key is set beforehand to prove that opening the guide resets it to 0.
  store().setInt(keys::SailorsHat, 1);
  open("[/S0, /S1, /S2]");
  EXPECT_EQ(store().getInt(keys::SailorsHat), 0);
  EXPECT_TRUE(active("/S0"));
  next();
  EXPECT_FALSE(active("/S0"));
  EXPECT_TRUE(active("/S1"));
  next();
  EXPECT_FALSE(active("/S1"));
  EXPECT_TRUE(active("/S2"));
  // The third call finds no step left, and that is what ends the guide: F_Buy becomes 2 and the
  // guide's object is switched off.
  next();
  EXPECT_EQ(store().getInt(keys::F_Buy), 2);
  EXPECT_FALSE(active("/Guide"));
}

TEST_F(GuideTest, AGuideWithoutStepsIsLoggedAndEndsAtOnce) {
  // An empty list must reach the same end state as a finished guide, without any NextStep call.
  open("[]");
  EXPECT_TRUE(rt_.log().contains("has no Steps"));
  EXPECT_EQ(store().getInt(keys::F_Buy), 2);
  EXPECT_FALSE(active("/Guide"));
}

}  // namespace
}  // namespace sniper
