// The parts of a scene object kept out of its way: shared name and tag texts, the block with
// children and tag made only when needed, and the components kept in place until there are
// several. A component's owner is its object's entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/shared_text.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::TestProbe;

std::vector<std::string> labelsOf(const GameObject& o) {
  std::vector<std::string> out;
  for (const auto& c : o.components())
    if (!c->destroyed()) out.push_back(static_cast<const TestProbe&>(*c).Label);
  return out;
}

TEST(SharedText, EqualTextsShareOneEntryThatOutlivesTheFirstHolder) {
  auto first = std::make_unique<SharedText>("Sedan");
  const SharedText second("Sedan");
  EXPECT_TRUE(*first == second);
  EXPECT_FALSE(second == SharedText("Enemy"));
  first.reset();
  EXPECT_EQ(second.str(), "Sedan");
  EXPECT_TRUE(SharedText("Sedan") == second);
}

TEST(SharedText, TheEmptyTextAndMovedFromHoldersReadEmpty) {
  SharedText name("Enemy");
  const SharedText moved = std::move(name);
  EXPECT_EQ(name.str(), "");  // NOLINT: a moved-from holder is the empty text
  EXPECT_EQ(moved.str(), "Enemy");
  EXPECT_TRUE(SharedText("") == SharedText());
}

TEST(SharedText, HoldersOnManyThreadsMakeAndDropTheSameTexts) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 5000; ++i) {
        const SharedText a(i % 2 ? "Sedan" : "Enemy");
        const SharedText copy = a;  // NOLINT: the copy is what is under test
        if (copy.str() != (i % 2 ? "Sedan" : "Enemy")) ADD_FAILURE() << "thread " << t << " read " << copy.str();
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(SharedText("Sedan").str(), "Sedan");
}

TEST(ObjectParts, ComponentsKeepTheirOrderPastTheFirstAndAfterOneGoes) {
  Runtime rt;
  GameObject& o = rt.createObject("Many");
  std::vector<std::string> added;
  for (int i = 0; i < 9; ++i) {
    added.push_back("P" + std::to_string(i));
    o.addComponent<TestProbe>(added.back());
    ASSERT_THAT(labelsOf(o), ElementsAreArray(added));
  }
  rt.destroy(*o.components()[4]);
  rt.step();
  EXPECT_THAT(labelsOf(o), ElementsAre("P0", "P1", "P2", "P3", "P5", "P6", "P7", "P8"));
  EXPECT_EQ(o.getComponent<TestProbe>()->Label, "P0");
}

TEST(ObjectParts, TheOnlyComponentCanGoAndAnotherComeInItsPlace) {
  Runtime rt;
  GameObject& o = rt.createObject("One");
  rt.destroy(o.addComponent<TestProbe>("First"));
  rt.step();
  EXPECT_TRUE(o.components().empty());
  o.addComponent<TestProbe>("Second");
  EXPECT_THAT(labelsOf(o), ElementsAre("Second"));
}

TEST(ObjectParts, AComponentIsOwnedByItsObjectsEntryUntilItIsDestroyed) {
  Runtime rt;
  GameObject& o = rt.createObject("O");
  o.addComponent<TestProbe>("A");
  TestProbe& b = o.addComponent<TestProbe>("B");
  EXPECT_EQ(b.shared_from_this().get(), o.components()[1]);
  const Ref<TestProbe> ref = refTo(b);
  const std::shared_ptr<Component> keep = b.shared_from_this();
  rt.destroy(b);
  rt.step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(refTo(b));
  EXPECT_TRUE(refTo(b).sameAs(ref));
  EXPECT_THROW(b.shared_from_this(), std::bad_weak_ptr);
}

// Observers hold components weakly: a weak pointer made from a share lasts while the object owns
// the component, and reads as expired once the object has let go and the last share is gone.
TEST(ObjectParts, AWeakPointerFromAShareLastsWhileTheObjectOwnsTheComponent) {
  Runtime rt;
  GameObject& o = rt.createObject("O");
  TestProbe& probe = o.addComponent<TestProbe>("A");
  const std::weak_ptr<Component> weak = probe.shared_from_this();
  const Ref<TestProbe> ref = refTo(probe);
  rt.step();
  EXPECT_EQ(weak.lock().get(), &probe);
  rt.destroy(o);
  rt.step();
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(ref);
  EXPECT_THROW((void)ref->Label, MissingReference);
}

TEST(ObjectParts, TagIsUntaggedUntilSetAndCopiesKeepIt) {
  Runtime rt;
  GameObject& plain = rt.createObject("Plain");
  EXPECT_EQ(plain.tag(), "Untagged");
  EXPECT_TRUE(plain.compareTag("Untagged"));
  GameObject& enemy = rt.createObject("Enemy");
  enemy.setTag("Enemy");
  enemy.setLayer(9);
  GameObject& copy = rt.instantiate(enemy);
  EXPECT_EQ(copy.tag(), "Enemy");
  EXPECT_EQ(copy.layer(), 9);
  EXPECT_EQ(rt.findAllWithTag("Enemy"), (std::vector<GameObject*>{&enemy, &copy}));
  enemy.setTag("Untagged");
  EXPECT_TRUE(enemy.compareTag("Untagged"));
  EXPECT_EQ(rt.findWithTag("Enemy"), &copy);
}

TEST(ObjectParts, LayerOutsideThePhysicsLayersIsRefused) {
  Runtime rt;
  GameObject& o = rt.createObject("O");
  o.setLayer(31);
  EXPECT_THROW(o.setLayer(32), std::out_of_range);
  EXPECT_THROW(o.setLayer(-1), std::out_of_range);
  EXPECT_EQ(o.layer(), 31);
}

TEST(ObjectParts, ChildrenComeAndGoOnAnObjectThatHadNone) {
  Runtime rt;
  GameObject& parent = rt.createObject("Parent");
  EXPECT_EQ(parent.childCount(), 0u);
  EXPECT_TRUE(parent.children().empty());
  GameObject& child = rt.createObject("Child", &parent);
  EXPECT_EQ(parent.find("Child"), &child);
  EXPECT_EQ(child.path(), "/Parent/Child");
  EXPECT_EQ(&child.transform().gameObject(), &child);
  child.setParent(nullptr);
  EXPECT_EQ(parent.childCount(), 0u);
  EXPECT_EQ(child.path(), "/Child");
}

}  // namespace
}  // namespace sniper::engine
