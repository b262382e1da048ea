// Holding, switching and dropping guns, and firing and reloading one.
#include "platform/kits/weapon_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"

namespace sniper::kits {
namespace {

// Builds a player with three guns in four numbered slots and checks which gun is held and how
// rounds are spent and reloaded. The slots are Hands 0, Rifle 1, an empty 2 and Shotgun 3, and the
// scene asks for the rifle first. Tests about holding run a frame first, since that is when the
// manager takes up its first weapon. reload() fills a clip at once, while startReload() takes time
// and draws on the spare rounds.
class WeaponManagerTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  std::vector<engine::GameObject*> roots_ = testing::addScene(rt_, R"(
objects:
  - name: Player
    children:
      - name: Weapons
        components:
          - type: WeaponManager
            firstWeapon: 1
            weaponOrder: [/Player/Weapons/Hands, /Player/Weapons/Rifle, ~, /Player/Weapons/Shotgun]
        children:
          - name: Hands
            components: [{ type: Weapon }]
          - name: Rifle
            components: [{ type: Weapon, roundsPerClip: 5, roundsLeft: 5, roundsPerReload: 5 }]
          - name: Shotgun
            components: [{ type: Weapon, roundsPerClip: 6, roundsLeft: 6, roundsPerReload: 2, droppable: true }]
)");
  // This and the two references below look up objects that the scene load in roots_ creates, so
  // they must stay declared after it.
  WeaponManager& manager_ = *rt_.findByPath("/Player/Weapons")->getComponent<WeaponManager>();
  Weapon& rifle_ = *rt_.findByPath("/Player/Weapons/Rifle")->getComponent<Weapon>();
  Weapon& shotgun_ = *rt_.findByPath("/Player/Weapons/Shotgun")->getComponent<Weapon>();

  // False for a path that leads nowhere, so an object that left its place also counts as not shown
  // there.
  bool active(const char* path) { return rt_.findByPath(path) && rt_.findByPath(path)->activeInHierarchy(); }
};

TEST_F(WeaponManagerTest, TheFirstWeaponIsHeldFromTheFirstFrameAndOnlyItIsShown) {
  manager_.setFirstWeapon(3);  // set before the first frame, as the mission does
  rt_.step();
  EXPECT_EQ(manager_.currentIndex(), 3);
  EXPECT_EQ(manager_.currentWeapon(), &shotgun_);
  EXPECT_TRUE(active("/Player/Weapons/Shotgun"));
  EXPECT_FALSE(active("/Player/Weapons/Rifle"));
  EXPECT_FALSE(active("/Player/Weapons/Hands"));
}

TEST_F(WeaponManagerTest, ANumberThatNamesNoWeaponIsLoggedAndChangesNothing) {
  rt_.step();
  // One below the range, the empty slot, the first number past the end, and the largest int, where
  // any arithmetic on the index would overflow.
  for (int bad : {-1, 2, 4, INT_MAX}) manager_.selectWeapon(bad);
  EXPECT_EQ(manager_.currentIndex(), 1);
  EXPECT_TRUE(active("/Player/Weapons/Rifle"));
  EXPECT_TRUE(rt_.log().contains("/Player/Weapons: WeaponManager has no weapon number 4"));
}

TEST_F(WeaponManagerTest, DroppingTakesADroppableGunOutOfThePlayersHands) {
  rt_.step();
  manager_.dropCurrentWeapon();  // the rifle is not droppable
  EXPECT_EQ(manager_.currentWeapon(), &rifle_);
  manager_.selectWeapon(3);
  manager_.dropCurrentWeapon();
  EXPECT_EQ(manager_.currentWeapon(), nullptr);
  EXPECT_EQ(manager_.currentIndex(), WeaponManager::kNone);
  // The dropped gun becomes a root object and stays active, so it remains in the world instead of
  // vanishing with the switch.
  EXPECT_EQ(shotgun_.gameObject().parent(), nullptr);
  EXPECT_TRUE(shotgun_.gameObject().activeInHierarchy());
  manager_.dropCurrentWeapon();  // nothing held: nothing happens
}

TEST_F(WeaponManagerTest, FiringSpendsRoundsUntilTheClipIsEmpty) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(rifle_.fire());
  EXPECT_FALSE(rifle_.fire());
  EXPECT_EQ(rifle_.roundsLeft(), 0);
}

TEST_F(WeaponManagerTest, ReloadingAddsRoundsPerReloadUpToAFullClip) {
  for (int i = 0; i < 5; ++i) shotgun_.fire();
  shotgun_.reload();
  // 6 rounds less 5 fired leaves 1, and a reload adds 2.
  EXPECT_EQ(shotgun_.roundsLeft(), 3);
  shotgun_.reload();
  shotgun_.reload();
  // 3 and 2 make 5, and another 2 would make 7, so the clip size of 6 caps it.
  EXPECT_EQ(shotgun_.roundsLeft(), 6);
  rifle_.fire();
  rifle_.reload();
  EXPECT_EQ(rifle_.roundsLeft(), 5);
}

// The player's reload from the spare rounds, against the rifle's clip of 5.
class SpareRoundsTest : public WeaponManagerTest {
 protected:
  // The frame puts the rifle in the player's hands before a test fires it. 7 spare rounds are one
  // full clip and 2 over, enough to show a partial reload.
  void SetUp() override {
    rt_.step();
    rifle_.setSpareRounds(7);
  }
  // Call it when the gun can fire: the loop ends only as rounds are spent, and a gun in the middle
  // of a reload refuses to fire.
  void emptyTheClip() {
    while (rifle_.roundsLeft() > 0) rifle_.fire();
  }
  void waitSeconds(double seconds) {
    // Steps whole frames until the time is reached. The small tolerance keeps rounding in the
    // summed frame times from costing one frame more.
    for (double t = rt_.time().time() + seconds; rt_.time().time() < t - 1e-9;) rt_.step();
  }
};

TEST_F(SpareRoundsTest, AnEmptyClipReloadsItselfAfterTheReloadTime) {
  emptyTheClip();
  EXPECT_TRUE(rifle_.reloading());
  EXPECT_FALSE(rifle_.fire());  // no round, and none while reloading
  // Stops 0.1 seconds short of the reload; the 0.2 below then carries it 0.1 past the end.
  waitSeconds(rifle_.reloadTime() - 0.1);
  EXPECT_EQ(rifle_.roundsLeft(), 0);
  waitSeconds(0.2);
  EXPECT_FALSE(rifle_.reloading());
  EXPECT_EQ(rifle_.roundsLeft(), 5);
  // 7 spare rounds less the 5 loaded.
  EXPECT_EQ(rifle_.spareRounds(), 2);
  emptyTheClip();
  waitSeconds(rifle_.reloadTime() + 0.1);
  EXPECT_EQ(rifle_.roundsLeft(), 2);  // the last spare rounds
  EXPECT_EQ(rifle_.spareRounds(), 0);
  emptyTheClip();
  EXPECT_FALSE(rifle_.reloading());  // nothing left to load
}

TEST_F(SpareRoundsTest, AnEarlyReloadTopsTheClipUpAndIsRefusedWhenThereIsNothingToDo) {
  rifle_.startReload();
  EXPECT_FALSE(rifle_.reloading());  // a full clip
  rifle_.fire();
  rifle_.fire();
  rifle_.startReload();
  EXPECT_TRUE(rifle_.reloading());
  waitSeconds(rifle_.reloadTime() + 0.1);
  EXPECT_EQ(rifle_.roundsLeft(), 5);
  // 2 rounds were missing, so 2 leave the spare rounds and not a whole clip: 7 becomes 5.
  EXPECT_EQ(rifle_.spareRounds(), 5);
  rifle_.setSpareRounds(0);
  rifle_.fire();
  rifle_.startReload();
  EXPECT_FALSE(rifle_.reloading());
}

TEST_F(SpareRoundsTest, SwitchingGunsInterruptsAReloadAndKeepsTheSpareRounds) {
  emptyTheClip();
  // The reload began on its own when the clip ran empty, and putting the rifle away ends it.
  manager_.selectWeapon(3);
  EXPECT_FALSE(rifle_.reloading());
  // Waits out the full reload time with the rifle put away, to show that the interrupted reload
  // does not finish in the background.
  waitSeconds(rifle_.reloadTime() + 0.1);
  manager_.selectWeapon(1);
  EXPECT_EQ(rifle_.roundsLeft(), 0);
  EXPECT_EQ(rifle_.spareRounds(), 7);
}

TEST_F(WeaponManagerTest, ReloadingNearTheIntRangeDoesNotWrap) {
  rifle_.setRoundsPerClip(INT_MAX);
  // One round is missing and the reload offers INT_MAX. Adding first and capping after would
  // overflow an int, which is undefined in C++.
  rifle_.setRoundsLeft(INT_MAX - 1);
  rifle_.setRoundsPerReload(INT_MAX);
  rifle_.reload();
  EXPECT_EQ(rifle_.roundsLeft(), INT_MAX);
}

}  // namespace
}  // namespace sniper::kits
