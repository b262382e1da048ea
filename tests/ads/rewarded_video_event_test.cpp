/*
 * Checks how the event keeps and calls its subscribers, using components that write their names
 * into one shared list, so that both the order and the number of calls can be compared.
 * Subscriptions are pairs of owner and handler, called in the order they were made. The tests also
 * cover subscribers that are destroyed, that throw, or that change the subscriptions while a raise
 * is under way.
 */
#include "ads/rewarded_video_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"

namespace sniper {
namespace {

// Writes its name into a shared list when called; can also act on the event while it runs.
class Screen : public engine::Component {
 public:
  // Points to the fixture's list and is set by screen(). granted() and other() use it without a
  // null check, so make screens through that helper.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  // Runs after the name is written, so a screen that throws from here still appears in the list.
  std::function<void()> whenCalled;
  void granted() {
    calls->push_back(name);
    if (whenCalled) whenCalled();
  }
  void other() { calls->push_back(name + ".other"); }
};

class RewardedVideoEventTest : public ::testing::Test {
 protected:
  Screen& screen(const std::string& name) {
    auto& s = rt.createObject(name).addComponent<Screen>();
    s.calls = &calls;
    s.name = name;
    return s;
  }
  // Must stay above event, which is built from it. Members are destroyed in reverse order, so the
  // event also goes first.
  engine::Runtime rt;
  RewardedVideoEvent event{rt};
  std::vector<std::string> calls;
};

TEST_F(RewardedVideoEventTest, EverySubscriberIsCalledInOrderOfSubscription) {
  Screen& a = screen("A");
  Screen& b = screen("B");
  event.subscribe(b, &Screen::granted);
  event.subscribe(a, &Screen::granted);
  event.raise();
  // A was created first but B subscribed first, which shows that creation order plays no part.
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(event.raisedCount(), 1);
}

TEST_F(RewardedVideoEventTest, UnsubscribingRemovesOnlyThatOwnerAndHandler) {
  Screen& a = screen("A");
  Screen& b = screen("B");
  event.subscribe(a, &Screen::granted);
  event.subscribe(a, &Screen::other);
  event.subscribe(b, &Screen::granted);
  event.unsubscribe(a, &Screen::granted);
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"A.other", "B"}));
}

TEST_F(RewardedVideoEventTest, UnsubscribingWhatIsNotSubscribedChangesNothing) {
  Screen& a = screen("A");
  Screen& b = screen("B");
  event.subscribe(a, &Screen::granted);
  event.unsubscribe(b, &Screen::granted);
  event.unsubscribe(a, &Screen::other);
  event.raise();
  EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(RewardedVideoEventTest, ASubscriptionMadeTwiceIsCalledTwiceAndRemovedOneAtATime) {
  Screen& a = screen("A");
  event.subscribe(a, &Screen::granted);
  event.subscribe(a, &Screen::granted);
  event.raise();
  EXPECT_EQ(calls.size(), 2u);
  // Takes away one of the two equal subscriptions, so the next raise makes one call instead of
  // none.
  event.unsubscribe(a, &Screen::granted);
  calls.clear();
  event.raise();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RewardedVideoEventTest, ADestroyedSubscriberIsNeverCalled) {
  Screen& gone = screen("Gone");
  Screen& kept = screen("Kept");
  event.subscribe(gone, &Screen::granted);
  event.subscribe(kept, &Screen::granted);
  rt.destroy(gone.gameObject());
  rt.step();
  // Destroyed owners do not count here; the answer is true because Kept is still alive.
  EXPECT_TRUE(event.hasSubscribers());
  event.raise();
  EXPECT_EQ(calls, std::vector<std::string>{"Kept"});
}

TEST_F(RewardedVideoEventTest, WithOnlyDestroyedSubscribersTheEventIsNotRaised) {
  Screen& gone = screen("Gone");
  event.subscribe(gone, &Screen::granted);
  rt.destroy(gone.gameObject());
  rt.step();
  EXPECT_FALSE(event.hasSubscribers());
  event.raise();
  EXPECT_TRUE(calls.empty());
  // A raise that finds no living subscriber is not counted either.
  EXPECT_EQ(event.raisedCount(), 0);
}

TEST_F(RewardedVideoEventTest, ASubscriberRemovedDuringARaiseIsSkippedAndOneAddedWaits) {
  Screen& first = screen("First");
  Screen& second = screen("Second");
  Screen& late = screen("Late");
  // A removal takes effect within the same raise, so Second is skipped, while an addition waits
  // for the next raise, so Late is not called yet.
  first.whenCalled = [&] {
    event.unsubscribe(second, &Screen::granted);
    event.subscribe(late, &Screen::granted);
  };
  event.subscribe(first, &Screen::granted);
  event.subscribe(second, &Screen::granted);
  event.raise();
  EXPECT_EQ(calls, std::vector<std::string>{"First"});
  // Otherwise the second raise would run the lambda again and subscribe Late a second time.
  first.whenCalled = nullptr;
  calls.clear();
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"First", "Late"}));
}

TEST_F(RewardedVideoEventTest, ASubscriberThatThrowsIsLoggedAndTheOthersStillRun) {
  Screen& bad = screen("Bad");
  Screen& good = screen("Good");
  bad.whenCalled = [] { throw std::runtime_error("reward table missing"); };
  event.subscribe(bad, &Screen::granted);
  event.subscribe(good, &Screen::granted);
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"Bad", "Good"}));
  EXPECT_TRUE(rt.log().contains("reward table missing"));
}

}  // namespace
}  // namespace sniper
