// Copies of objects: the whole subtree with its field values, references inside the subtree
// pointing into the copy and those outside left alone; templates from the content folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using testing::addScene;
using testing::ContentFolder;
using testing::countOf;
using testing::lifecycle;
using testing::TestProbe;
using testing::trail;

// A record nested in a component. Its Spot shows that copying must look for references inside
// records too, not only in a component's direct fields.
struct TestMount {
  static constexpr const char* kRecordName = "TestMount";
  Ref<GameObject> Spot;
  float Size = 0;
  static void bind(RecordBuilder<TestMount>& r) { r.field("Spot", &TestMount::Spot).field("Size", &TestMount::Size); }
};

// The receiving end of the bindings. Hit takes no argument and Aim takes an object, so both the
// target of a binding and its argument can be checked after a copy.
class TestCounter : public Component {
 public:
  void Hit() { ++hits; }
  void Aim(Ref<GameObject> at) { aimedAt = at; }
  int hits = 0;
  Ref<GameObject> aimedAt;
  static void bind(TypeBuilder<TestCounter>& t) { t.op("Hit", &TestCounter::Hit).op("Aim", &TestCounter::Aim); }
};
SNIPER_REGISTER_COMPONENT(TestCounter)

class TestWeapon : public Component {
 public:
  // The fields of TestWeapon put a reference in each place the copy has to handle: an object, a
  // component, something outside the subtree, a list, a nested record, and the targets and
  // arguments of bindings.
  Ref<GameObject> Muzzle;
  Ref<TestProbe> Sight;
  Ref<GameObject> World;
  int Ammo = 0;
  std::vector<Ref<GameObject>> Parts;
  TestMount Mount;
  std::vector<Binding> OnFire;

  // Invokes the bindings in list order and leaves the list as it is, so it can be called again.
  void fire() {
    for (const Binding& b : OnFire) b.invoke();
  }
  // The names given here are the keys the YAML below uses. A field left out here could not be set
  // from a scene, and the loader would refuse its key as unknown.
  static void bind(TypeBuilder<TestWeapon>& t) {
    t.field("Muzzle", &TestWeapon::Muzzle)
        .field("Sight", &TestWeapon::Sight)
        .field("World", &TestWeapon::World)
        .field("Ammo", &TestWeapon::Ammo)
        .field("Parts", &TestWeapon::Parts)
        .field("Mount", &TestWeapon::Mount)
        .field("OnFire", &TestWeapon::OnFire);
  }
};
SNIPER_REGISTER_COMPONENT(TestWeapon)

constexpr const char* kArmory = R"(
objects:
  - name: World
    components: [{ type: TestCounter }]
  - name: Gun
    tag: Weapon
    layer: 3
    position: [1, 2, 3]
    components:
      - type: TestWeapon
        Muzzle: /Gun/Barrel/Muzzle
        Sight: /Gun/Scope
        World: /World
        Ammo: 5
        Parts: [/Gun/Barrel, /World]
        Mount: { Spot: /Gun/Scope, Size: 2.5 }
        OnFire:
          - { target: /Gun#TestCounter, call: Hit }
          - { target: /Gun#TestCounter, call: Aim, arg: /Gun/Scope }
          - { target: /World#TestCounter, call: Aim, arg: /Gun/Barrel }
          - { target: /Gun/Barrel/Muzzle, call: SetActive, arg: true }
      - type: TestCounter
    children:
      - name: Barrel
        children:
          - name: Muzzle
            active: false
      - name: Scope
        components: [{ type: TestProbe, Label: scope }]
)";

// rt has to stay the first member: members are initialised in the order they are declared, and
// both references are looked up in the scene that the initialiser of gun loads into rt.
struct Armory {
  Runtime rt;
  GameObject& gun;
  GameObject& world;
  // addScene returns the roots in the order of the text, so at(1) is Gun, the second root. World
  // is then found by path, which works only because the scene is already loaded.
  Armory() : gun(*addScene(rt, kArmory).at(1)), world(*rt.findByPath("/World")) {}
};

TEST(Instantiate, CopiesTheWholeSubtreeWithItsValues) {
  Armory a;
  GameObject& copy = a.rt.instantiate(a.gun);
  EXPECT_NE(&copy, &a.gun);
  EXPECT_EQ(copy.name(), "Gun");
  EXPECT_EQ(copy.tag(), "Weapon");
  EXPECT_EQ(copy.layer(), 3);
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
  // The original stays the first root named Gun, so the copy, added after it, is told apart by
  // index 1.
  EXPECT_EQ(copy.path(), "/Gun[1]");
  ASSERT_EQ(copy.childCount(), 2u);
  GameObject* muzzle = copy.find("Barrel/Muzzle");
  ASSERT_NE(muzzle, nullptr);
  // The object's own active flag is copied as well: Muzzle is inactive in the text and stays so in
  // the copy.
  EXPECT_FALSE(muzzle->activeSelf());
  EXPECT_EQ(copy.getComponent<TestWeapon>()->Ammo, 5);
  EXPECT_FLOAT_EQ(copy.getComponent<TestWeapon>()->Mount.Size, 2.5f);
  EXPECT_EQ(copy.find("Scope")->getComponent<TestProbe>()->Label, "scope");
}

TEST(Instantiate, ReferencesInsideTheSubtreePointIntoTheCopyAndOutsideOnesStay) {
  Armory a;
  GameObject& copy = a.rt.instantiate(a.gun);
  const TestWeapon& w = *copy.getComponent<TestWeapon>();
  EXPECT_EQ(w.Muzzle.get(), copy.find("Barrel/Muzzle"));
  // A component reference moves to the component in the same place of the copy, here the probe on
  // the copy's Scope.
  EXPECT_EQ(w.Sight.get(), copy.find("Scope")->getComponent<TestProbe>());
  EXPECT_EQ(w.World.get(), &a.world);
  // List elements are treated one by one: Barrel lies inside the subtree and becomes the copy's,
  // World lies outside and stays the same object.
  EXPECT_THAT(w.Parts, ElementsAre(copy.find("Barrel"), &a.world));
  EXPECT_EQ(w.Mount.Spot.get(), copy.find("Scope"));
  // The original still points at its own parts.
  const TestWeapon& original = *a.gun.getComponent<TestWeapon>();
  // Guards against a copy that redirects the original's references instead of its own.
  EXPECT_EQ(original.Muzzle.get(), a.gun.find("Barrel/Muzzle"));
}

TEST(Instantiate, BindingsInsideTheSubtreeCallTheCopyWithTheCopysObjects) {
  Armory a;
  GameObject& copy = a.rt.instantiate(a.gun);
  // Runs the four bindings of kArmory: Hit and Aim on the copy's counter, Aim on World's counter,
  // then SetActive on the copy's Muzzle. The checks below take them in that order.
  copy.getComponent<TestWeapon>()->fire();
  const TestCounter& own = *copy.getComponent<TestCounter>();
  EXPECT_EQ(own.hits, 1);
  EXPECT_EQ(own.aimedAt.get(), copy.find("Scope"));
  // Target and argument are mapped separately: World's counter is outside and is kept as the
  // target, while the Barrel it receives is the one in the copy.
  EXPECT_EQ(a.world.getComponent<TestCounter>()->aimedAt.get(), copy.find("Barrel"));  // outside target
  EXPECT_TRUE(copy.find("Barrel/Muzzle")->activeSelf());
  // The original's Muzzle, hits and aim must be untouched; a binding still tied to the original
  // would change one of them.
  EXPECT_FALSE(a.gun.find("Barrel/Muzzle")->activeSelf());
  EXPECT_EQ(a.gun.getComponent<TestCounter>()->hits, 0);
  EXPECT_FALSE(a.gun.getComponent<TestCounter>()->aimedAt);
}

TEST(Instantiate, CopyIsIndependentOfTheOriginal) {
  Armory a;
  GameObject& copy = a.rt.instantiate(a.gun);
  copy.getComponent<TestWeapon>()->Ammo = 1;
  EXPECT_EQ(a.gun.getComponent<TestWeapon>()->Ammo, 5);
  // Removing the original is the strict check: a reference still pointing into it would report its
  // target gone after the step.
  a.rt.destroy(a.gun);
  a.rt.step();
  const TestWeapon& w = *copy.getComponent<TestWeapon>();
  EXPECT_TRUE(w.Muzzle);
  EXPECT_TRUE(w.Sight);
}

TEST(Instantiate, CopyIsCreatedAtOnceAndStartsOnTheNextFrame) {
  Armory a;
  a.rt.step();
  // Drops the entries from loading and from the first frame, so the trail below holds only what
  // instantiate causes.
  trail(a.rt).clear();
  a.rt.instantiate(a.gun);
  // Scope carries the only probe in the subtree, hence just two entries. The exact match also
  // shows that start has not run yet.
  EXPECT_THAT(trail(a.rt), ElementsAre("scope.create", "scope.enable"));
  a.rt.step();
  EXPECT_EQ(countOf(a.rt, "scope.start"), 1u);
}

// The inactive flag is copied with the object, so creation is put off until the copy is first
// activated, which then brings create and enable in one go.
TEST(Instantiate, CopyOfAnInactiveOriginalStaysInactiveAndUncreated) {
  Armory a;
  a.gun.setActive(false);
  trail(a.rt).clear();
  GameObject& copy = a.rt.instantiate(a.gun);
  EXPECT_FALSE(copy.activeInHierarchy());
  EXPECT_TRUE(trail(a.rt).empty());
  copy.setActive(true);
  EXPECT_THAT(lifecycle(a.rt), ElementsAre("scope.create", "scope.enable"));
}

// The position and rotation passed in are in world space. World stands at x = 10 and is turned by
// 90 degrees, so if they were read as local to the parent, x would not come out as 0 nor the turn
// as 180.
TEST(Instantiate, AtAPlaceUnderAParent) {
  Armory a;
  a.world.transform().setPosition({10, 0, 0});
  a.world.transform().setEulerAngles({0, 90, 0});
  GameObject& copy = a.rt.instantiate(a.gun, {0, 1, 0}, quatFromEuler({0, 180, 0}), &a.world);
  EXPECT_EQ(copy.parent(), &a.world);
  // No index is needed: the original Gun is a root, so the copy is the first Gun among World's
  // children.
  EXPECT_EQ(copy.path(), "/World/Gun");
  const Vec3 p = copy.transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1 rather than the components with each other.
  EXPECT_NEAR(std::abs(glm::dot(copy.transform().rotation(), quatFromEuler({0, 180, 0}))), 1, 1e-4f);
  EXPECT_TRUE(copy.activeInHierarchy());
}

// Copies its template on request, as a spawner does.
class TestSpawner : public Component {
 public:
  // Must be set before spawn is called, since spawn dereferences it without a check. The scene
  // below fills it by template name.
  Prefab Enemy;
  // Quat takes w first, so (1, 0, 0, 0) is the identity rotation. With no parent given, the copy
  // becomes a root.
  GameObject& spawn() { return runtime().instantiate(*Enemy.get(), {0, 0, 9}, Quat(1, 0, 0, 0)); }
  static void bind(TypeBuilder<TestSpawner>& t) { t.field("Enemy", &TestSpawner::Enemy); }
};
SNIPER_REGISTER_COMPONENT(TestSpawner)

constexpr const char* kEnemyTemplate = R"(
name: Enemy
tag: Enemy
components:
  - { type: TestWeapon, Ammo: 3, Muzzle: /Enemy/Gun }
children:
  - name: Gun
    components: [{ type: TestProbe, Label: enemy gun }]
)";

// Boss changes the template's name, position and Ammo and adds the child Hat. What it doesn't
// mention, such as the tag and Muzzle, has to come from the template.
constexpr const char* kBattle = R"(
objects:
  - name: Spawner
    components: [{ type: TestSpawner, Enemy: Enemy }]
  - template: Enemy
    name: Boss
    position: [0, 0, 5]
    components: [{ type: TestWeapon, Ammo: 9 }]
    children: [{ name: Hat }]
)";

// content is declared before rt, so it is destroyed after it and the folder outlives the runtime
// that was opened on it.
struct Battle {
  ContentFolder content{{"Battle"}};
  std::unique_ptr<Runtime> rt;
  // The order matters: templates are read when the Runtime is constructed, so both files must be
  // on disk before that, and the scene is loaded last.
  Battle() {
    content.templateFile("Enemy", kEnemyTemplate);
    content.scene("Battle", kBattle);
    rt = std::make_unique<Runtime>(RuntimeConfig{.contentDir = content.path()});
    rt->loadSceneNow("Battle");
  }
};

TEST(Instantiate, SceneObjectFromATemplateTakesItsOverrides) {
  Battle b;
  GameObject* boss = b.rt->findByPath("/Boss");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->tag(), "Enemy");
  EXPECT_EQ(boss->transform().position(), Vec3(0, 0, 5));
  // Template and scene both list a TestWeapon. They are merged into one: Ammo goes from 3 to 9,
  // while Muzzle keeps the template's /Enemy/Gun, which has become /Boss/Gun.
  ASSERT_EQ(boss->getComponents<TestWeapon>().size(), 1u);  // overridden, not added twice
  EXPECT_EQ(boss->getComponent<TestWeapon>()->Ammo, 9);
  EXPECT_EQ(boss->getComponent<TestWeapon>()->Muzzle.get(), b.rt->findByPath("/Boss/Gun"));
  EXPECT_NE(b.rt->findByPath("/Boss/Hat"), nullptr);
}

TEST(Instantiate, TemplateOriginalIsNeverLive) {
  Battle b;
  b.rt->runFrames(2);
  // Two frames give one create and two updates for the boss's gun. A live original would double
  // each of these counts.
  EXPECT_EQ(countOf(*b.rt, "enemy gun.create"), 1u);  // the boss's copy only
  EXPECT_EQ(countOf(*b.rt, "enemy gun.update"), 2u);
  EXPECT_EQ(b.rt->findByPath("/Enemy"), nullptr);
  // Passing true includes inactive objects, so a count of 1 shows that the original is outside the
  // scene, not merely switched off in it.
  EXPECT_EQ(b.rt->findObjectsOfType<TestWeapon>(true).size(), 1u);
  const GameObject* original = b.rt->findObjectOfType<TestSpawner>()->Enemy.get();
  ASSERT_NE(original, nullptr);
  EXPECT_FALSE(original->activeInHierarchy());
}

TEST(Instantiate, CopyOfATemplateFromAField) {
  Battle b;
  GameObject& enemy = b.rt->findObjectOfType<TestSpawner>()->spawn();
  // The path has no index because the boss goes by another name and the template's original is not
  // among the roots.
  EXPECT_EQ(enemy.path(), "/Enemy");
  EXPECT_TRUE(enemy.activeInHierarchy());
  EXPECT_EQ(enemy.transform().position(), Vec3(0, 0, 9));
  // The spawned copy has the template's Ammo of 3; the 9 belongs to the boss alone.
  EXPECT_EQ(enemy.getComponent<TestWeapon>()->Ammo, 3);
  EXPECT_EQ(enemy.getComponent<TestWeapon>()->Muzzle.get(), enemy.find("Gun"));
  EXPECT_EQ(countOf(*b.rt, "enemy gun.create"), 2u);
}

TEST(Instantiate, AnUnknownTemplateIsRefusedWithTheClosestNames) {
  ContentFolder content({"Battle"});
  content.templateFile("Enemy", kEnemyTemplate);
  Runtime rt({.contentDir = content.path()});
  // A scene that loads without throwing has to fail the test as well, hence the ADD_FAILURE after
  // the call.
  try {
    addScene(rt, "objects: [{ template: Enemie }]");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("unknown template 'Enemie' (did you mean 'Enemy'?)"));
  }
  // addScene adds roots only after the whole text has been built, so a refused scene leaves none
  // behind.
  EXPECT_TRUE(rt.roots().empty());
}

// Templates are indexed and built when the content folder is opened: a mistake in one is
// refused then, with its file and line, and nothing of the folder is used half-read.
TEST(Instantiate, ATemplateWithAMistakeIsRefusedWhenTheContentOpens) {
  // Each case lists template files as name and text, and the parts its message must contain. The
  // parts are matched separately, so the test doesn't depend on the folder's path, which can stand
  // between them.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> message;
  } cases[] = {
      {"contains itself", {{"Loop", "name: Loop\nchildren: [{ template: Loop }]\n"}}, {"Loop.yaml:2", "template 'Loop' contains itself"}},
      {"unknown field", {{"Bad", "name: Bad\ncomponents:\n  - { type: TestWeapon, Amo: 3 }\n"}},
       {"Bad.yaml:3", "/Bad: TestWeapon has no field 'Amo' (did you mean 'Ammo'?)"}},
      {"no name", {{"Nameless", "tag: Enemy\n"}}, {"Nameless.yaml:1", "a template needs a name"}},
      {"broken YAML", {{"Broken", "name: [Broken\n"}}, {"Broken.yaml:2"}},
      {"one name twice", {{"A", "name: Fire\n"}, {"B", "objects:\n  - name: Smoke\n  - name: Fire\n"}},
       {"B.yaml:3", "template 'Fire' is defined twice: also in ", "A.yaml:1"}},
  };
  for (const auto& c : cases) {
    // A folder for each case keeps one mistake from hiding another. The scene Battle is named but
    // never written, as the runtime should fail before it is wanted.
    ContentFolder content({"Battle"});
    for (const auto& [name, yaml] : c.files) content.templateFile(name, yaml);
    try {
      // Constructing the runtime is all it takes: no scene is loaded and no template is asked for.
      Runtime rt({.contentDir = content.path()});
      ADD_FAILURE() << c.name << ": opened";
    } catch (const LoadError& e) {
      for (const std::string& part : c.message) EXPECT_THAT(e.what(), ::testing::HasSubstr(part)) << c.name;
    }
  }
}

// Each link of a chain T0 <- T1 <- ... builds on the next: its object is a copy of the next
// template's, plus a child of its own.
void writeChain(const ContentFolder& content, int links) {
  for (int i = 0; i < links; ++i)
    content.templateFile("T" + std::to_string(i), "name: T" + std::to_string(i) + "\ntemplate: T" +
                                                      std::to_string(i + 1) + "\nchildren: [{ name: Part" +
                                                      std::to_string(i) + " }]\n");
  content.templateFile("T" + std::to_string(links), "name: T" + std::to_string(links) +
                                                        "\ncomponents: [{ type: TestWeapon, Ammo: 7 }]\n");
}

TEST(Instantiate, ATemplateChainInheritsFromItsLastLink) {
  ContentFolder content({"Battle"});
  writeChain(content, 40);
  Runtime rt({.contentDir = content.path()});
  addScene(rt, "objects: [{ template: T0, name: Head }]");
  GameObject& head = *rt.findByPath("/Head");
  EXPECT_EQ(head.getComponent<TestWeapon>()->Ammo, 7);
  EXPECT_EQ(head.children().size(), 40u);
  EXPECT_TRUE(head.find("Part39"));
}

// A chain far longer than designers write is refused at the link that passes the limit,
// without exhausting the stack.
TEST(Instantiate, ATemplateChainPastTheLimitIsRefusedAtItsFileAndLine) {
  ContentFolder content({"Battle"});
  writeChain(content, 10000);
  try {
    Runtime rt({.contentDir = content.path()});
    ADD_FAILURE() << "opened";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(".yaml:2: /T"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("templates build on each other more than 64 deep"));
  }
}

}  // namespace
}  // namespace sniper::engine
