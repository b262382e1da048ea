// Animations record the state they played.
#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/media/animation.h"

namespace sniper::media {
namespace {

using engine::Runtime;

// Plays two states in a row on a freshly added component: the name is empty before the first play,
// and the later call replaces the earlier.
TEST(AnimationPlay, PlayRecordsTheState) {
  Runtime rt;
  Animation& anim = rt.createObject("Tray").addComponent<Animation>();
  EXPECT_EQ(anim.stateName(), "");
  anim.play("QuestSlide");
  anim.play("QuestSlideR");
  EXPECT_EQ(anim.stateName(), "QuestSlideR");
}

}  // namespace
}  // namespace sniper::media
