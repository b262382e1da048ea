// A body part hit by the player's shot: the game hears the part's name and the shot deals the
// part's share of damage.
#include "platform/kits/body_part.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/game_hooks.h"

namespace sniper::kits {
namespace {

TEST(BodyPartTest, ReportsItsNameAndScalesTheDamage) {
  engine::Runtime rt;
  testing::addScene(rt, "objects: [{ name: Head, components: [{ type: BodyPart, part: Head, damageMultiplier: 2.5 }] }]");
  std::vector<std::string> heard;
  gameHooks(rt).bodyPartHit = [&](const std::string& part) { heard.push_back(part); };
  auto& head = *rt.findByPath("/Head")->getComponent<BodyPart>();
  EXPECT_FLOAT_EQ(head.hitByPlayer(40), 100);
  EXPECT_EQ(heard, std::vector<std::string>{"Head"});
}

TEST(BodyPartTest, WithoutAHandlerTheShotStillDealsDamage) {
  engine::Runtime rt;
  auto& part = rt.createObject("Body").addComponent<BodyPart>();
  EXPECT_FLOAT_EQ(part.hitByPlayer(30), 30);
}

}  // namespace
}  // namespace sniper::kits
