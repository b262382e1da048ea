/*
 * Checks that the journal counts records from the start of the run while keeping just the latest
 * kKeptCalls of them, so a total taken earlier serves as a mark for reading what came later.
 */
#include "platform/sdk/ad_journal.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"

namespace sniper::sdk {
namespace {

TEST(AdJournal, SinceAMarkGivesWhatCameAfterIt) {
  engine::Runtime rt;
  AdJournal journal(rt);
  journal.record("UnityAds", "isReady");
  const size_t mark = journal.total();
  journal.record("UnityAds", "show", "rewardedVideo");
  EXPECT_EQ(journal.since(mark), std::vector<std::string>{"UnityAds.show(rewardedVideo)"});
  EXPECT_EQ(journal.since(0).size(), 2u);
  EXPECT_TRUE(journal.since(journal.total() + 5).empty());
}

TEST(AdJournal, KeepsTheLatestCallsAndCountsOn) {
  engine::Runtime rt;
  AdJournal journal(rt);
  for (size_t i = 0; i < AdJournal::kKeptCalls + 3; ++i) journal.record("AppLovin", "n", std::to_string(i));
  EXPECT_EQ(journal.calls().size(), AdJournal::kKeptCalls);
  EXPECT_EQ(journal.total(), AdJournal::kKeptCalls + 3);
  // Three records over the limit push out details 0, 1 and 2, which leaves 3 as the oldest.
  EXPECT_EQ(journal.calls().front().detail, "3");
  // Marks are running counts, not positions in the kept list.
  const auto tail = journal.since(journal.total() - 2);
  EXPECT_EQ(tail, (std::vector<std::string>{"AppLovin.n(" + std::to_string(AdJournal::kKeptCalls + 1) + ")",
                                            "AppLovin.n(" + std::to_string(AdJournal::kKeptCalls + 2) + ")"}));
}

}  // namespace
}  // namespace sniper::sdk
