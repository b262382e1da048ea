// Lookups: by tag, by component type in the scene, the get-component family, and paths with
// blanks and sibling indices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using testing::addScene;
using testing::TestProbe;

// Another type, so type lookups have something to tell apart.
class TestMarker : public Component {
 public:
  // Has the same name as TestProbe's field, which lets labels() serve both types.
  std::string Label;
  static void bind(TypeBuilder<TestMarker>& t) { t.field("Label", &TestMarker::Label); }
};
SNIPER_REGISTER_COMPONENT(TestMarker)

// /Levels/Level 0/{Taxi, Taxi, Taxi(inactive)}, /Levels/Level 1 (inactive)/Taxi, /Player
constexpr const char* kScene = R"(
objects:
  - name: Levels
    children:
      - name: Level 0
        components: [{ type: TestMarker, Label: level0 }]
        children:
          - name: Taxi
            tag: Enemy
            components: [{ type: TestProbe, Label: taxi0 }]
          - name: Taxi
            tag: Enemy
            components: [{ type: TestProbe, Label: taxi1 }, { type: TestMarker, Label: taxi1 }]
          - name: Taxi
            tag: Enemy
            active: false
            components: [{ type: TestProbe, Label: taxi2 }]
      - name: Level 1
        active: false
        components: [{ type: TestMarker, Label: level1 }]
        children:
          - name: Taxi
            tag: Enemy
            components: [{ type: TestProbe, Label: taxi3 }]
  - name: Player
    tag: Player
    components: [{ type: TestMarker, Label: player }]
)";

// Works for any component type with a Label, and keeps the order of the result, so the tests can
// check the order of a lookup and not just its contents. The pointers must not be null.
template <class T>
std::vector<std::string> labels(const std::vector<T*>& found) {
  std::vector<std::string> out;
  for (const T* t : found) out.push_back(t->Label);
  return out;
}

// Loads kScene into a runtime of its own, so a test may deactivate or destroy objects without
// affecting the others.
struct Scene {
  Runtime rt;
  Scene() { addScene(rt, kScene); }
  // Throws instead of returning null, so a mistyped path fails the test with the path in the
  // message and not with a null dereference.
  GameObject& at(std::string_view path) {
    GameObject* o = rt.findByPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
};

TEST(Lookup, ByTagFindsActiveObjectsOnly) {
  Scene s;
  EXPECT_EQ(s.rt.findWithTag("Player"), &s.at("/Player"));
  // Several objects carry the tag; the first in hierarchy order is returned.
  EXPECT_EQ(s.rt.findWithTag("Enemy"), &s.at("/Levels/Level 0/Taxi"));
  // Two of the four enemies are left out: Taxi[2] is inactive itself, and the one under Level 1
  // has an inactive parent.
  EXPECT_THAT(s.rt.findAllWithTag("Enemy"),
              ElementsAre(&s.at("/Levels/Level 0/Taxi"), &s.at("/Levels/Level 0/Taxi[1]")));
  s.at("/Player").setActive(false);
  EXPECT_EQ(s.rt.findWithTag("Player"), nullptr);
  EXPECT_EQ(s.rt.findWithTag("Nobody"), nullptr);
}

TEST(Lookup, ByTypeInTheSceneWithOrWithoutInactiveObjects) {
  Scene s;
  EXPECT_EQ(s.rt.findObjectOfType<TestProbe>()->Label, "taxi0");
  EXPECT_THAT(labels(s.rt.findObjectsOfType<TestProbe>()), ElementsAre("taxi0", "taxi1"));
  EXPECT_THAT(labels(s.rt.findObjectsOfType<TestProbe>(true)),
              ElementsAre("taxi0", "taxi1", "taxi2", "taxi3"));
  // level1 is missing because its object is inactive. The rest come depth first: Level 0, then its
  // second taxi, then Player.
  EXPECT_THAT(labels(s.rt.findObjectsOfType<TestMarker>()), ElementsAre("level0", "taxi1", "player"));
  // Deactivating the root hides every probe beneath it although the taxis' own flags don't change;
  // passing true finds them again.
  s.at("/Levels").setActive(false);
  EXPECT_EQ(s.rt.findObjectOfType<TestProbe>(), nullptr);
  EXPECT_EQ(s.rt.findObjectOfType<TestProbe>(true)->Label, "taxi0");
}

TEST(Lookup, GetComponentOnTheObjectItself) {
  Scene s;
  GameObject& taxi1 = s.at("/Levels/Level 0/Taxi[1]");
  EXPECT_EQ(taxi1.getComponent<TestMarker>()->Label, "taxi1");
  // Component matches a component of any type, so the order in the scene decides: on this taxi the
  // probe is listed before the marker.
  EXPECT_EQ(taxi1.getComponent<Component>(), taxi1.getComponent<TestProbe>());  // the first one
  EXPECT_EQ(taxi1.getComponents<Component>().size(), 2u);
  EXPECT_EQ(s.at("/Levels/Level 0/Taxi").getComponent<TestMarker>(), nullptr);
}

TEST(Lookup, GetComponentInChildrenSkipsInactiveOnesUnlessAsked) {
  Scene s;
  GameObject& levels = s.at("/Levels");
  EXPECT_THAT(labels(levels.getComponentsInChildren<TestProbe>()), ElementsAre("taxi0", "taxi1"));
  EXPECT_THAT(labels(levels.getComponentsInChildren<TestProbe>(true)),
              ElementsAre("taxi0", "taxi1", "taxi2", "taxi3"));
  EXPECT_EQ(levels.getComponentInChildren<TestMarker>()->Label, "level0");  // itself, then depth first
  // The taxi's own flag is on, but Level 1 is inactive and that counts for everything below it,
  // even when the search starts there.
  EXPECT_EQ(s.at("/Levels/Level 1").getComponentInChildren<TestProbe>(), nullptr);
  EXPECT_EQ(s.at("/Levels/Level 1").getComponentInChildren<TestProbe>(true)->Label, "taxi3");
}

TEST(Lookup, GetComponentInParentStartsAtTheObject) {
  Scene s;
  // This taxi has no marker, so the search climbs to Level 0. The next one has its own and stops
  // there, never reaching level0.
  EXPECT_EQ(s.at("/Levels/Level 0/Taxi").getComponentInParent<TestMarker>()->Label, "level0");
  EXPECT_EQ(s.at("/Levels/Level 0/Taxi[1]").getComponentInParent<TestMarker>()->Label, "taxi1");
  // The search only goes up: Level 0 below has a marker, but Levels and its ancestors have none.
  EXPECT_EQ(s.at("/Levels").getComponentInParent<TestMarker>(), nullptr);
  // Asking through a component gives the same answer as asking through its object.
  auto* probe = s.at("/Levels/Level 0/Taxi").getComponent<TestProbe>();
  EXPECT_EQ(probe->getComponentInParent<TestMarker>()->Label, "level0");
}

TEST(Lookup, PathsNameBlanksAndSameNamedSiblings) {
  Scene s;
  // Each path must come back unchanged from the object it finds. This fixes the written form: the
  // first of several siblings with one name has no index, the later ones count from 1.
  for (const char* path : {"/Levels", "/Levels/Level 0", "/Levels/Level 0/Taxi",
                           "/Levels/Level 0/Taxi[1]", "/Levels/Level 0/Taxi[2]",
                           "/Levels/Level 1/Taxi", "/Player"})
    EXPECT_EQ(s.at(path).path(), path);
  // Index 0 is accepted when reading, though path() doesn't write it.
  EXPECT_EQ(&s.at("/Levels/Level 0/Taxi[0]"), &s.at("/Levels/Level 0/Taxi"));
  // find takes a path relative to the object, without a leading slash, and it too reaches inactive
  // objects.
  EXPECT_EQ(s.at("/Levels").find("Level 0/Taxi[2]"), &s.at("/Levels/Level 0/Taxi[2]"));
}

TEST(Lookup, PathsThatNameNothing) {
  Scene s;
  // These cover no name at all, a missing leading slash, an unknown root, an index past the last
  // taxi, one that is no number, a negative one, an empty segment and a missing child. Each gives
  // null rather than an exception.
  for (const char* path : {"", "/", "Levels", "/Nobody", "/Levels/Level 0/Taxi[3]",
                           "/Levels/Level 0/Taxi[x]", "/Levels/Level 0/Taxi[-1]", "/Levels//Level 0",
                           "/Levels/Level 0/Taxi/Wheel"})
    EXPECT_EQ(s.rt.findByPath(path), nullptr) << path;
}

TEST(Lookup, DestroyedObjectsLeaveLookupsAndSiblingIndices) {
  Scene s;
  // Held across the step, because its path is about to change while the object stays the same.
  GameObject& third = s.at("/Levels/Level 0/Taxi[2]");
  s.rt.destroy(s.at("/Levels/Level 0/Taxi"));
  s.rt.step();
  // Indices are counted among the siblings that remain, so with the first taxi gone the third
  // moves from 2 to 1. A stored path can therefore come to mean another object.
  EXPECT_EQ(third.path(), "/Levels/Level 0/Taxi[1]");
  // Only taxi1 is left: taxi0 is destroyed and the other two are inactive.
  EXPECT_EQ(s.rt.findAllWithTag("Enemy").size(), 1u);
  EXPECT_EQ(s.rt.findObjectOfType<TestProbe>()->Label, "taxi1");
}

}  // namespace
}  // namespace sniper::engine
