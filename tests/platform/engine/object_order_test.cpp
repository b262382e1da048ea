// Scene order kept through many removals: children, roots and the per-frame calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using testing::probeObject;
using testing::TestProbe;
using testing::trail;

// Reads the Label of each object's TestProbe with no null check, so every object in the list must
// carry one.
std::vector<std::string> labels(const ObjectList& objects) {
  std::vector<std::string> out;
  for (const auto& o : objects) out.push_back(o->getComponent<TestProbe>()->Label);
  return out;
}

TEST(ObjectOrder, ChildrenLeftAfterRemovalsKeepTheirOrderIndicesAndPaths) {
  Runtime rt;
  GameObject& parent = rt.createObject("Parent");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 12; ++i) kids.push_back(&rt.createObject("C", &parent));
  // All twelve children share the name "C", so the probe's label, the creation index, is what
  // tells them apart.
  for (int i = 0; i < 12; ++i) kids[static_cast<size_t>(i)]->addComponent<TestProbe>(std::to_string(i));
  // Takes out the first child, single ones and runs of neighbours, leaving 1, 4, 8 and 11.
  for (int i : {0, 2, 3, 5, 6, 7, 9, 10}) rt.destroy(*kids[static_cast<size_t>(i)]);
  rt.step();
  EXPECT_THAT(labels(parent.children()), ElementsAre("1", "4", "8", "11"));
  ASSERT_EQ(parent.childCount(), 4u);
  // Indices count the children that are left: 1, 4, 8, 11 sit at 0 to 3, so child(2) is kids[8]
  // and child(4) is one past the end.
  EXPECT_EQ(&parent.child(2), kids[8]);
  EXPECT_THROW(parent.child(4), std::out_of_range);
  EXPECT_EQ(parent.find("C[3]"), kids[11]);
  EXPECT_EQ(kids[8]->path(), "/Parent/C[2]");
  // A child moved away and back comes last.
  kids[4]->setParent(nullptr);
  // While kids[4] is a root the others close up, and coming back appends it, so its path index
  // goes from 1 to 3.
  kids[4]->setParent(&parent);
  EXPECT_THAT(labels(parent.children()), ElementsAre("1", "8", "11", "4"));
  EXPECT_EQ(rt.findByPath("/Parent/C[3]"), kids[4]);
}

TEST(ObjectOrder, RootsLeftAfterRemovalsKeepTheirOrder) {
  Runtime rt;
  std::vector<GameObject*> roots;
  for (int i = 0; i < 9; ++i) roots.push_back(&probeObject(rt, "R" + std::to_string(i)).gameObject());
  // Leaves 3, 5 and 8; as in the test above, the lists are checked after a step.
  for (int i : {0, 1, 2, 4, 6, 7}) rt.destroy(*roots[static_cast<size_t>(i)]);
  rt.step();
  EXPECT_THAT(labels(rt.roots()), ElementsAre("R3", "R5", "R8"));
  EXPECT_EQ(rt.roots().size(), 3u);
  EXPECT_EQ(rt.findByPath("/R5"), roots[5]);
  EXPECT_EQ(rt.findByPath("/R4"), nullptr);
}

TEST(ObjectOrder, PerFrameCallsStayInSceneOrderThroughDisablingAndEnabling) {
  Runtime rt;
  std::vector<TestProbe*> probes;
  for (const char* name : {"A", "B", "C", "D", "E"}) probes.push_back(&probeObject(rt, name));
  rt.step();
  probes[1]->setEnabled(false);
  probes[3]->setEnabled(false);
  probes[4]->setEnabled(false);
  rt.step();
  // Enabled in reverse, with D switched once more, so a list ordered by time of enabling would
  // give A, C, E, B, D.
  probes[4]->setEnabled(true);
  probes[3]->setEnabled(true);
  probes[1]->setEnabled(true);
  probes[3]->setEnabled(false);
  probes[3]->setEnabled(true);
  // Drops what the setup recorded, so the trail holds the last step alone.
  trail(rt).clear();
  rt.step();
  std::vector<std::string> updates;
  for (const std::string& e : trail(rt))
    if (e.ends_with(".update")) updates.push_back(e);
  EXPECT_THAT(updates, ElementsAre("A.update", "B.update", "C.update", "D.update", "E.update"));
}

}  // namespace
}  // namespace sniper::engine
