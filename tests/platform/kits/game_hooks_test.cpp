// The game's say before an instant-hit shot deals its damage: one question per receiver, with
// the damage that receiver would take, and a withheld share is not dealt.
#include "platform/kits/game_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/runtime.h"
#include "platform/kits/body_part.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/weapon.h"
#include "platform/kits/weapon_shot.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

namespace sniper::kits {
namespace {

using engine::GameObject;

// Fires an instant-hit gun at a character and checks what the game's shotLanding hook is told and
// what its answer does. The constructor installs a hook that records each question in asked_ and
// returns the opposite of withhold_, so a test sets withhold_ before fire() to have the damage
// held back. character() builds the victim, fire() aims and shoots, and hitPoints() reads the
// result. The last test calls strike() directly, which deals damage without asking the hook.
class ShotLandingTest : public ::testing::Test {
 protected:
  ShotLandingTest() {
    gun_.setDamage(40);
    gun_.setRange(100);
    gameHooks(rt_).shotLanding = [this](const ShotLanding& s) {
      asked_.push_back({s.receiver, s.damage, &s.weapon, s.hit.gameObject});
      return !withhold_;
    };
  }
  // A character 20 units ahead hit on its head (a body part) or on its body (its damage receiver).
  GameObject& character(bool onHead) {
    GameObject& guard = rt_.createObject("Guard");
    // The part is a child in both cases and carries the collider, so the ray strikes the child and
    // not the guard itself.
    GameObject& part = rt_.createObject(onHead ? "Head" : "Body", &guard);
    part.setLayer(combatSettings(rt_).characterLayer);
    part.transform().setPosition({0, 0, 20});
    part.addComponent<physics::BoxCollider>();
    if (onHead) {
      // For a head shot the hit points sit on the parent, so BodyPart has to pass the damage up to
      // them; for a body shot they sit on the struck object itself.
      guard.addComponent<CharacterDamage>();
      part.addComponent<BodyPart>();
    } else {
      part.addComponent<CharacterDamage>();
    }
    return guard;
  }
  // The search has to cover the guard itself as well as its children, since CharacterDamage is on
  // the guard in one layout and on the Body child in the other.
  float hitPoints(GameObject& guard) { return guard.getComponentInChildren<CharacterDamage>()->hitPoints(); }
  void fire() {
    aimAt(gun_, {0, 0, 20});
    shoot(gun_);
  }

  struct Asked {
    ShotReceiver receiver;
    float damage;
    Weapon* weapon;
    GameObject* struck;
  };
  engine::Runtime rt_;
  // Built from rt_, so it must stay declared after it.
  Weapon& gun_ = rt_.createObject("Gun").addComponent<Weapon>();
  std::vector<Asked> asked_;
  bool withhold_ = false;
};

struct Receiver {
  bool onHead;
  ShotReceiver asked;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Receiver. The enum is printed as its number.
void PrintTo(const Receiver& c, std::ostream* os) {
  *os << "onHead: " << ::testing::PrintToString(c.onHead) << ", "
      << "asked: " << static_cast<int>(c.asked);
}

class AsksEachReceiver : public ShotLandingTest, public ::testing::WithParamInterface<Receiver> {};

TEST_P(AsksEachReceiver, WithTheDamageItWouldTake) {
  GameObject& guard = character(GetParam().onHead);
  fire();
  // An ASSERT, because the lines below index asked_[0].
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].receiver, GetParam().asked);
  EXPECT_FLOAT_EQ(asked_[0].damage, 40);
  EXPECT_EQ(asked_[0].weapon, &gun_);
  EXPECT_EQ(asked_[0].struck, &guard.child(0));
  // 100 hit points less 40. The head gives the same result because a BodyPart left at its defaults
  // multiplies by 1.
  EXPECT_FLOAT_EQ(hitPoints(guard), 60);
}

INSTANTIATE_TEST_SUITE_P(Receivers, AsksEachReceiver,
                         ::testing::Values(Receiver{true, ShotReceiver::BodyPart}, Receiver{false, ShotReceiver::Character}),
                         [](const ::testing::TestParamInfo<Receiver>& info) {
                           return std::string(info.param.onHead ? "ShotOnTheHead" : "ShotOnTheBody");
                         });

TEST_F(ShotLandingTest, AWithheldShareIsNotDealtNorReported) {
  GameObject& guard = character(true);
  int reported = 0;
  gameHooks(rt_).bodyPartHit = [&](const std::string&) { ++reported; };
  withhold_ = true;
  fire();
  EXPECT_FLOAT_EQ(hitPoints(guard), 100);
  EXPECT_EQ(reported, 0);
}

TEST_F(ShotLandingTest, DamageThatNoShotDealsAsksNobody) {
  GameObject& guard = character(true);
  // Casts along the same line a shot would take, to get a real hit on the head without firing the
  // gun.
  const auto hit = rt_.service<physics::PhysicsWorld>().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  strike(rt_, *hit, 30);
  EXPECT_TRUE(asked_.empty());
  EXPECT_FLOAT_EQ(hitPoints(guard), 70);
}

}  // namespace
}  // namespace sniper::kits
