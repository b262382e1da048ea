// The per-frame lists: components of several types called in creation order, each type's run
// by its own loop, a throwing call reported without stopping its neighbours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/engine_fixture.h"
#include "support/case_printer.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::probeObject;
using testing::TestProbe;
using testing::trail;

// A second type with the probe's own callbacks, so a list of both is made of runs.
class TestOtherProbe : public TestProbe {
 public:
  using TestProbe::TestProbe;
};

// Overrides the probe's per-frame call.
class TestDerivedProbe : public TestProbe {
 public:
  using TestProbe::TestProbe;
  void onUpdate() override { note("derived"); }
};

// Throws from its per-frame calls while `failing`.
class TestFailingProbe : public TestProbe {
 public:
  using TestProbe::TestProbe;
  void onUpdate() override {
    if (failing) throw std::runtime_error("update broke");
    TestProbe::onUpdate();
  }
  void onFixedUpdate() override {
    if (failing) throw std::runtime_error("step broke");
    TestProbe::onFixedUpdate();
  }
  bool failing = false;
};

// Enables `target` from its own per-frame call, once.
class TestEnabler : public Component {
 public:
  void onUpdate() override {
    if (target) target->setEnabled(true);
    target = nullptr;
  }
  Component* target = nullptr;
};

std::vector<std::string> updates(Runtime& rt) {
  std::vector<std::string> out;
  for (const std::string& e : trail(rt))
    if (e.ends_with(".update")) out.push_back(e.substr(0, e.size() - 7));
  return out;
}

// Five objects, their probes of two types alternating: A B C D E.
std::vector<TestProbe*> alternating(Runtime& rt, int count = 5) {
  std::vector<TestProbe*> out;
  for (int i = 0; i < count; ++i) {
    const std::string name(1, static_cast<char>('A' + i));
    GameObject& o = rt.createObject(name);
    out.push_back(i % 2 ? &o.addComponent<TestOtherProbe>(name) : &o.addComponent<TestProbe>(name));
  }
  rt.step();
  return out;
}

using ::sniper::testing::PrintTo;  // cases print as their names

struct OrderCase {
  const char* name;
  void (*arrange)(Runtime&);  // leaves the runtime one frame before the frame looked at
  std::vector<std::string> called;
};

class MixedTypes : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MixedTypes, AreCalledInCreationOrder) {
  Runtime rt;
  GetParam().arrange(rt);
  trail(rt).clear();
  rt.step();
  EXPECT_THAT(updates(rt), ElementsAreArray(GetParam().called));
}

INSTANTIATE_TEST_SUITE_P(
    ComponentList, MixedTypes,
    ::testing::Values(
        OrderCase{"MadeOneAfterAnother", [](Runtime& rt) { alternating(rt); }, {"A", "B", "C", "D", "E"}},
        OrderCase{"OneReenabledAmongOthers",
                  [](Runtime& rt) {
                    auto probes = alternating(rt);
                    probes[2]->setEnabled(false);
                    rt.step();
                    probes[2]->setEnabled(true);
                  },
                  {"A", "B", "C", "D", "E"}},
        OrderCase{"OneReenabledDuringThePass",
                  [](Runtime& rt) {
                    auto probes = alternating(rt);
                    probes[1]->setEnabled(false);
                    rt.createObject("Enabler").addComponent<TestEnabler>().target = probes[1];
                    rt.step();  // B comes back after that pass
                  },
                  {"A", "B", "C", "D", "E"}},
        OrderCase{"AfterMostWereDestroyed",
                  [](Runtime& rt) {
                    auto probes = alternating(rt, 9);
                    for (size_t i : {1u, 2u, 3u, 5u, 6u, 8u}) rt.destroy(probes[i]->gameObject());
                    rt.step();
                  },
                  {"A", "E", "H"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each component's loop is its run's: closing the holes of a whole run joins its neighbours'
// runs, and merging one back in splits a run, and each component is still called as its type.
TEST(ComponentList, ComponentsKeepTheirTypesCallsAcrossClosedHolesAndMerges) {
  Runtime rt;
  std::vector<TestProbe*> probes;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
    GameObject& o = rt.createObject(name);
    const bool derived = std::string_view("BCEH").find(name[0]) != std::string_view::npos;
    probes.push_back(derived ? &o.addComponent<TestDerivedProbe>(name) : &o.addComponent<TestProbe>(name));
  }
  rt.step();
  for (size_t i : {1u, 2u, 6u}) rt.destroy(probes[i]->gameObject());  // B and C are a whole run
  probes[4]->setEnabled(false);
  rt.step();
  probes[4]->setEnabled(true);  // E goes back between D and F
  trail(rt).clear();
  rt.step();
  std::vector<std::string> calls;
  for (const std::string& e : trail(rt))
    if (e.ends_with(".update") || e.ends_with(".derived")) calls.push_back(e);
  EXPECT_THAT(calls, ElementsAre("A.update", "D.update", "E.derived", "F.update", "H.derived"));
}

TEST(ComponentList, AThrowingComponentIsReportedAndItsNeighboursOfTheSameTypeAreStillCalled) {
  Runtime rt;
  std::vector<TestFailingProbe*> probes;
  for (const char* name : {"A", "B", "C"}) probes.push_back(&rt.createObject(name).addComponent<TestFailingProbe>(name));
  probes[1]->failing = true;
  rt.step();
  trail(rt).clear();
  rt.step();  // with a physics step
  EXPECT_THAT(trail(rt), ElementsAre("A.fixed", "C.fixed", "A.update", "C.update"));
  EXPECT_TRUE(rt.log().contains("onUpdate on /B: update broke"));
  EXPECT_TRUE(rt.log().contains("onFixedUpdate on /B: step broke"));
  probes[1]->failing = false;
  trail(rt).clear();
  rt.step();
  EXPECT_THAT(updates(rt), ElementsAre("A", "B", "C"));
}

// A component added with the per-frame calls of another type (a base's factory, say) is still
// called as its own type.
TEST(ComponentList, ACallOfAnotherTypeThanTheComponentsOwnGoesThroughItsVtable) {
  Runtime rt;
  probeObject(rt, "Before");
  rt.createObject("Derived").addComponent(std::make_unique<TestDerivedProbe>("Derived"), nullptr,
                                          frameCallsOf<TestProbe>);
  probeObject(rt, "After");
  rt.step();
  trail(rt).clear();
  rt.step();
  EXPECT_THAT(trail(rt), ElementsAre("Before.fixed", "Derived.fixed", "After.fixed",  //
                                     "Before.update", "Derived.derived", "After.update"));
}

}  // namespace
}  // namespace sniper::engine
