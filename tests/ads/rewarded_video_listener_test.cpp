/*
 * Builds a small scene from inline YAML and raises the rewarded-video completion event on its
 * runtime, checking that a listening component counts the event and runs its configured calls,
 * while a disabled or inactive one does neither.
 */
#include "ads/rewarded_video_listener.h"

#include <gtest/gtest.h>

#include "ads/ads_sequence.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper {
namespace {

class RewardedVideoListenerTest : public ::testing::Test {
 protected:
  RewardedVideoListenerTest() {
    // Thanks starts inactive, so finding it active later shows that onCompleted ran.
    auto roots = engine::SceneLoader(rt).buildFrom(YAML::Load(R"(objects:
  - name: Thanks
    active: false
  - name: Listener
    components:
      - type: RewardedVideoListener
        onCompleted: [{ target: /Thanks, call: SetActive, arg: true }]
)"),
                                                   "test.yaml");
    for (auto& root : roots) rt.addRoot(std::move(root));
    // The lookup by path works only once the roots have been moved into the runtime.
    listener = rt.findByPath("/Listener")->getComponent<RewardedVideoListener>();
  }
  void videoWatched() { AdsSequence::onRewardedVideoAdCompletedEvent(rt).raise(); }
  engine::Runtime rt;
  RewardedVideoListener* listener = nullptr;
};

TEST_F(RewardedVideoListenerTest, CountsEachVideoAndMakesItsCalls) {
  videoWatched();
  videoWatched();
  EXPECT_EQ(listener->completed, 2);
  EXPECT_TRUE(rt.findByPath("/Thanks")->activeSelf());
}

TEST_F(RewardedVideoListenerTest, HearsNothingWhileDisabledOrInactive) {
  listener->setEnabled(false);
  videoWatched();
  // Enabled again first, so the inactive object alone must silence the second event.
  listener->setEnabled(true);
  listener->gameObject().setActive(false);
  videoWatched();
  EXPECT_EQ(listener->completed, 0);
  EXPECT_FALSE(rt.findByPath("/Thanks")->activeSelf());
  listener->gameObject().setActive(true);
  videoWatched();
  // One, not three: the two events missed earlier are not replayed on reactivation.
  EXPECT_EQ(listener->completed, 1);
}

}  // namespace
}  // namespace sniper
