// The player's hit points, death and revival, and the hook through which the game hears of
// the death.
#include "platform/kits/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/runtime.h"
#include "platform/kits/game_hooks.h"

namespace sniper::kits {
namespace {

// Takes a lone player controller through damage, death and revival, counting calls of the
// playerDied hook in deaths_. SetUp installs the hook before each test body. A death is reported
// once however much damage follows, and a revival makes the next one count again.
class PlayerControllerTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  PlayerController& player_ = rt_.createObject("Player").addComponent<PlayerController>();
  int deaths_ = 0;

  void SetUp() override { gameHooks(rt_).playerDied = [this] { ++deaths_; }; }
};

TEST_F(PlayerControllerTest, DiesOnceWhenTheHitPointsRunOut) {
  player_.applyDamage(60);
  EXPECT_FLOAT_EQ(player_.hitPoints(), 40);
  EXPECT_EQ(deaths_, 0);
  // 40 - 60 would be -20; the hit points stop at 0.
  player_.applyDamage(60);
  EXPECT_FLOAT_EQ(player_.hitPoints(), 0);
  EXPECT_TRUE(player_.dead());
  EXPECT_EQ(deaths_, 1);
  player_.applyDamage(10);
  player_.kill();
  EXPECT_EQ(deaths_, 1);
}

TEST_F(PlayerControllerTest, IgnoresDamageThatIsNoDamage) {
  // Subtracting NaN would leave hit points that fail every later comparison, and infinity would
  // kill at one blow, so both are ignored like zero and negative damage.
  for (float d : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    player_.applyDamage(d);
  EXPECT_FLOAT_EQ(player_.hitPoints(), 100);
  EXPECT_EQ(deaths_, 0);
}

TEST_F(PlayerControllerTest, ReviveRestoresUpToTheMaximumAndTheNextDeathIsHeardAgain) {
  player_.kill();
  player_.revive(175);
  EXPECT_FALSE(player_.dead());
  EXPECT_FLOAT_EQ(player_.hitPoints(), 100);
  player_.kill();
  EXPECT_EQ(deaths_, 2);
}

TEST_F(PlayerControllerTest, ReviveByNothingLeavesTheDeadDead) {
  player_.kill();
  player_.revive(0);
  player_.revive(-50);
  EXPECT_TRUE(player_.dead());
}

TEST_F(PlayerControllerTest, WithoutAHandlerADeathIsStillADeath) {
  // Calling an empty std::function throws, so kill() has to manage without a handler.
  gameHooks(rt_).playerDied = nullptr;
  player_.kill();
  EXPECT_TRUE(player_.dead());
}

TEST_F(PlayerControllerTest, TheWeaponIsTheOneTheManagerAmongItsChildrenHolds) {
  EXPECT_EQ(player_.weapon(), nullptr);
  // The manager is added after weapon() has already been asked once, so the earlier null answer
  // must not be kept.
  engine::GameObject& weapons = rt_.createObject("Weapons", &player_.gameObject());
  auto& manager = weapons.addComponent<WeaponManager>();
  EXPECT_EQ(player_.weaponManager(), &manager);
  EXPECT_EQ(player_.weapon(), nullptr);  // nothing held before the first frame
}

}  // namespace
}  // namespace sniper::kits
