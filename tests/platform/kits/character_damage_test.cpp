// Characters' hit points and the one report of their death.
#include "platform/kits/character_damage.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/engine_fixture.h"
#include "platform/kits/body_part.h"
#include "platform/kits/death_listener.h"
#include "platform/kits/non_player_character.h"

namespace sniper::kits {
namespace {

// Counts the deaths it hears of.
class DeathCounter : public engine::Component, public DeathListener {
 public:
  int deaths = 0;
  void characterDied() override { ++deaths; }
};

// Members are built in the order they are declared, so the runtime has to come first: the objects
// and components below are references into it.
class CharacterDamageTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  engine::GameObject& character_ = rt_.createObject("Thug");
  engine::GameObject& child_ = rt_.createObject("Brain", &character_);
  CharacterDamage& damage_ = character_.addComponent<CharacterDamage>();
  NonPlayerCharacter& npc_ = character_.addComponent<NonPlayerCharacter>();
};

// Two hits of 60 take 100 to 40 and then below zero, which is held at 0. With a listener on the
// character itself, the one on the child hears nothing, and the character's own component is
// disabled. The third hit must not report the death again.
TEST_F(CharacterDamageTest, TheCharactersOwnListenerHearsOfTheDeathOnceAndTheCharacterStops) {
  auto& own = character_.addComponent<DeathCounter>();
  auto& below = child_.addComponent<DeathCounter>();
  damage_.applyDamage(60);
  EXPECT_FLOAT_EQ(damage_.hitPoints(), 40);
  EXPECT_EQ(own.deaths, 0);
  damage_.applyDamage(60);
  EXPECT_TRUE(damage_.dead());
  EXPECT_EQ(damage_.hitPoints(), 0);
  EXPECT_EQ(own.deaths, 1);
  EXPECT_EQ(below.deaths, 0);
  EXPECT_FALSE(npc_.enabled());
  damage_.applyDamage(60);  // the dead take no more
  EXPECT_EQ(own.deaths, 1);
  EXPECT_EQ(damage_.hitPoints(), 0);
}

TEST_F(CharacterDamageTest, WithoutOneOfItsOwnTheFirstListenerAmongTheChildrenHears) {
  child_.setActive(false);  // inactive children count too
  auto& below = child_.addComponent<DeathCounter>();
  damage_.applyDamage(1000);
  EXPECT_EQ(below.deaths, 1);
}

// Infinity is ignored like the others and does not kill; the 100 points stay whole.
TEST_F(CharacterDamageTest, AmountsThatAreNotPositiveNumbersAreIgnored) {
  for (float bad : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    damage_.applyDamage(bad);
  EXPECT_FLOAT_EQ(damage_.hitPoints(), 100);
  EXPECT_FALSE(damage_.dead());
}

TEST_F(CharacterDamageTest, ABodyPartBelongsToTheNearestCharacterAbove) {
  engine::GameObject& head = rt_.createObject("Head", &child_);
  auto& part = head.addComponent<BodyPart>();
  // The search goes up from the head past "Brain", which has no damage component, to the character
  // two levels above. A part with no character above it gives null, so callers have to check.
  EXPECT_EQ(characterOf(part), &damage_);
  EXPECT_EQ(damage_.character(), &npc_);
  engine::GameObject& loose = rt_.createObject("Loose");
  EXPECT_EQ(characterOf(loose.addComponent<BodyPart>()), nullptr);
}

}  // namespace
}  // namespace sniper::kits
