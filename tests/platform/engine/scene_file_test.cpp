// The scene file format: object keys, every kind of field value, references by path (forward
// ones too), and a clear refusal naming file, line, object and field for each wrong value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/count.h"
#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::addScene;
using testing::TestProbe;

// These tests load scene text into a runtime and compare the resulting objects and field values
// with what the text says. The component and record below bind their members by name, and those
// names are the keys a scene may use. Loaded supplies the assets before any scene is read and
// finds objects by path. The refusal tests load one faulty text each, look for part of the message
// in the LoadError, and then check that no root object was left behind.
enum class TestRole { Any = 0, Innocent = 1, Gangster = 2 };
// The unnamed argument only selects this overload by its type. Each number must match its
// enumerator, and the order here is the order in which error messages list the names.
constexpr std::array<std::pair<int, std::string_view>, 3> enumNames(TestRole) {
  return {{{0, "Any"}, {1, "Innocent"}, {2, "Gangster"}}};
}

// Two asset classes with different kinds are needed so that a name can exist in the store and
// still be wrong for a field: Picture accepts this one and must refuse a TestClip.
class TestTexture : public Asset {
 public:
  using Asset::Asset;
  std::string_view kind() const override { return "texture"; }
};
class TestClip : public Asset {
 public:
  using Asset::Asset;
  std::string_view kind() const override { return "clip"; }
};

struct TestStage {
  // Error messages use this name for the record, as in "TestStage has no field 'Kils'".
  static constexpr const char* kRecordName = "TestStage";
  Ref<GameObject> Level;
  int Kills = 0;
  float Time = 0;
  // The strings are the keys read from the file and the candidates for spelling hints. A member
  // left out here could not be set from a scene.
  static void bind(RecordBuilder<TestStage>& r) {
    r.field("Level", &TestStage::Level).field("Kills", &TestStage::Kills).field("Time", &TestStage::Time);
  }
};

// Has a member for each kind of value the scene format can hold, with defaults that the tests can
// tell from loaded values.
class TestAllFields : public Component {
 public:
  bool Flag = false;
  int Count = 0;
  float Speed = 0;
  std::string Title;
  TestRole Role = TestRole::Any;
  Vec2 Offset{0};
  Vec3 Spot{0};
  Ref<GameObject> Target;
  Ref<TestProbe> Probe;
  Ref<Component> Anything;
  std::shared_ptr<TestTexture> Picture;
  Prefab Copyable;
  std::vector<std::string> Names;
  // The fixed size limits the list in the file: shorter lists leave the rest at zero, longer ones
  // are refused.
  std::array<int, 3> Slots{};
  std::vector<TestStage> Stages;
  TestStage Current;
  // The type needs its namespace because the int member Count hides it inside this class. Unlike
  // that int, it refuses negative numbers.
  engine::Count Coins;
  float Spent = 0;  // run-time state

  // Members bound with field can be set from a scene. Spent is bound with state, so a scene may
  // not set it, and it is not offered as a spelling hint either.
  static void bind(TypeBuilder<TestAllFields>& t) {
    t.field("Flag", &TestAllFields::Flag)
        .field("Count", &TestAllFields::Count)
        .field("Speed", &TestAllFields::Speed)
        .field("Title", &TestAllFields::Title)
        .field("Role", &TestAllFields::Role)
        .field("Offset", &TestAllFields::Offset)
        .field("Spot", &TestAllFields::Spot)
        .field("Target", &TestAllFields::Target)
        .field("Probe", &TestAllFields::Probe)
        .field("Anything", &TestAllFields::Anything)
        .field("Picture", &TestAllFields::Picture)
        .field("Copyable", &TestAllFields::Copyable)
        .field("Names", &TestAllFields::Names)
        .field("Slots", &TestAllFields::Slots)
        .field("Stages", &TestAllFields::Stages)
        .field("Current", &TestAllFields::Current)
        .field("Coins", &TestAllFields::Coins)
        .state("Spent", &TestAllFields::Spent);
  }
};
// Registration lets a scene name this class after the type key.
SNIPER_REGISTER_COMPONENT(TestAllFields)

struct Loaded {
  Runtime rt;
  Loaded() {
    // Assets must be in the store before a scene is loaded, since Picture is resolved by asset
    // name while loading.
    rt.assets().add(std::make_shared<TestTexture>("Night Sky"));
    rt.assets().add(std::make_shared<TestClip>("Shot"));
  }
  GameObject& at(std::string_view path) {
    GameObject* o = rt.findByPath(path);
    // Throwing with the path gives a readable test failure where following a null pointer would
    // crash.
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
};

TEST(SceneFile, ObjectKeys) {
  Loaded s;
  // Player One sets the keys under test, while Empty leaves nearly all of them out to show the
  // defaults. Its children key holds a YAML null, which counts as no children.
  addScene(s.rt, R"(
scene: Test
objects:
  - name: Player One
    tag: Player
    layer: 13
    position: [1, 2.5, -3]
    rotation: [0, 90, 0]
    scale: [2, 2, 2]
    survives_scene_change: true
    components: [{ type: TestProbe, Label: p, enabled: false }]
    children:
      - name: Hidden
        active: false
  - name: Empty
    components: []
    children: ~
)");
  GameObject& p = s.at("/Player One");
  EXPECT_EQ(p.tag(), "Player");
  EXPECT_EQ(p.layer(), 13);
  EXPECT_EQ(p.transform().localPosition(), Vec3(1, 2.5f, -3));
  // Angles are compared with a tolerance because floating-point rotation need not return exactly
  // 90.
  EXPECT_NEAR(p.transform().localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(p.transform().localScale(), Vec3(2));
  EXPECT_TRUE(p.survivesSceneChange());
  EXPECT_FALSE(p.getComponent<TestProbe>()->enabled());
  // Reads the object's own flag, which is what the active key sets.
  EXPECT_FALSE(s.at("/Player One/Hidden").activeSelf());
  EXPECT_EQ(s.at("/Empty").tag(), "Untagged");
  EXPECT_TRUE(s.at("/Empty").components().empty());
}

TEST(SceneFile, EveryKindOfFieldValue) {
  Loaded s;
  // Manager stands before Levels on purpose, so every path in it names an object that comes later
  // in the text. The title is quoted because a colon followed by a space would otherwise be read
  // as a YAML map.
  addScene(s.rt, R"(
objects:
  - name: Manager
    components:
      - type: TestAllFields
        Flag: true
        Count: -7
        Speed: 2.5
        Title: "Shoot the tanker: now"
        Role: Gangster
        Offset: [0.5, -1]
        Spot: [1, 2, 3]
        Target: /Levels/Level 0/Taxi[1]
        Probe: /Levels/Level 0
        Anything: /Levels/Level 0#TestProbe
        Picture: Night Sky
        Copyable: /Levels/Level 0/Taxi
        Names: [a, b c]
        Slots: [4, 5]
        Stages:
          - { Level: /Levels/Level 0, Kills: 3, Time: 90 }
          - { Level: ~, Kills: 1 }
        Current: { Kills: 2 }
  - name: Levels
    children:
      - name: Level 0
        components: [{ type: TestProbe, Label: level }]
        children: [{ name: Taxi }, { name: Taxi }]
)");
  const TestAllFields& f = *s.at("/Manager").getComponent<TestAllFields>();
  EXPECT_TRUE(f.Flag);
  EXPECT_EQ(f.Count, -7);
  EXPECT_FLOAT_EQ(f.Speed, 2.5f);
  EXPECT_EQ(f.Title, "Shoot the tanker: now");
  EXPECT_EQ(f.Role, TestRole::Gangster);
  EXPECT_EQ(f.Offset, Vec2(0.5f, -1));
  EXPECT_EQ(f.Spot, Vec3(1, 2, 3));
  // The two children share a name, so the index, counted from 0, picks the second. A path without
  // an index, as in Copyable, means the first.
  EXPECT_EQ(f.Target.get(), &s.at("/Levels/Level 0/Taxi[1]"));  // a forward reference
  EXPECT_EQ(f.Probe.get(), s.at("/Levels/Level 0").getComponent<TestProbe>());
  // The field accepts any component, so the path names the type after '#'. Probe needs no such
  // suffix because its own type decides.
  EXPECT_EQ(f.Anything.get(), s.at("/Levels/Level 0").getComponent<TestProbe>());
  // Compares pointers: the field must share the stored asset, not hold a copy.
  EXPECT_EQ(f.Picture, s.rt.assets().get<TestTexture>("Night Sky"));
  EXPECT_EQ(f.Copyable.get(), &s.at("/Levels/Level 0/Taxi"));
  EXPECT_THAT(f.Names, ElementsAre("a", "b c"));
  // Only two values were given, so the third slot keeps its zero.
  EXPECT_THAT(f.Slots, ElementsAre(4, 5, 0));
  ASSERT_EQ(f.Stages.size(), 2u);
  EXPECT_EQ(f.Stages[0].Level.get(), &s.at("/Levels/Level 0"));
  EXPECT_EQ(f.Stages[0].Kills, 3);
  EXPECT_FLOAT_EQ(f.Stages[0].Time, 90);
  // A YAML null gives an empty reference and is no error.
  EXPECT_FALSE(f.Stages[1].Level);
  EXPECT_FLOAT_EQ(f.Stages[1].Time, 0);  // not given: the default
  EXPECT_EQ(f.Current.Kills, 2);
}

TEST(SceneFile, FieldsNotGivenKeepTheirDefaults) {
  Loaded s;
  addScene(s.rt, "objects: [{ name: M, components: [{ type: TestAllFields, Count: 1 }] }]");
  const TestAllFields& f = *s.at("/M").getComponent<TestAllFields>();
  EXPECT_EQ(f.Count, 1);
  EXPECT_FALSE(f.Flag);
  EXPECT_FALSE(f.Target);
  EXPECT_EQ(f.Picture, nullptr);
  EXPECT_TRUE(f.Stages.empty());
}

struct WrongValue {
  const char* name;
  const char* field;  // "Key: value" as written after the component's type
  const char* message;
};
// Gives GoogleTest a readable name to print for a failing case instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const WrongValue& w) { return out << w.name; }

class WrongFieldValue : public ::testing::TestWithParam<WrongValue> {};

TEST_P(WrongFieldValue, IsRefusedNamingFileLineObjectAndField) {
  Loaded s;
  // The inserted field is the seventh line of the text, which is why the expected message has
  // ":7:". Its eight spaces line it up with the type key, so it belongs to the same component.
  // Levels comes first so that reference cases have an object to point at.
  const std::string yaml = "objects:\n"
                           "  - name: Levels\n"
                           "    children: [{ name: Level 0 }]\n"
                           "  - name: Manager\n"
                           "    components:\n"
                           "      - type: TestAllFields\n"
                           "        " + std::string(GetParam().field) + "\n";
  try {
    addScene(s.rt, yaml, "scenes/GamePlay.yaml");
    // Reached only if the load did not throw, so a wrong value that is quietly accepted fails the
    // test.
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    // Checks the place separately from the reason, so every case proves the file, line, object and
    // component, whatever its own message is.
    EXPECT_THAT(e.what(), HasSubstr("scenes/GamePlay.yaml:7: /Manager: TestAllFields."));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
  // A refusal must leave the runtime empty, although Levels in the same text has nothing wrong
  // with it.
  EXPECT_TRUE(s.rt.roots().empty());
}

// Each message is only a part of the full text. The numeric cases go past their type's limits:
// 3000000000 is above the int maximum of 2147483647, and 1e39 is above the float maximum of about
// 3.4e38. MissingComponent relies on Levels having no components, and AssetOfAnotherKind on "Shot"
// being stored as a clip.
INSTANTIATE_TEST_SUITE_P(
    SceneFile, WrongFieldValue,
    ::testing::Values(
        WrongValue{"Bool", "Flag: maybe", "Flag: expected true or false, found 'maybe'"},
        WrongValue{"IntFraction", "Count: 1.5", "Count: expected a whole number, found '1.5'"},
        WrongValue{"IntTooBig", "Count: 99999999999", "Count: number 99999999999 is out of range"},
        WrongValue{"IntList", "Count: [1]", "expected a whole number, found a list"},
        WrongValue{"Float", "Speed: fast", "Speed: expected a number, found 'fast'"},
        WrongValue{"FloatInfinite", "Speed: .inf", "Speed: expected a number"},
        WrongValue{"String", "Title: { a: 1 }", "Title: expected a string, found a map"},
        WrongValue{"EnumName", "Role: Villain", "Role: expected a TestRole (Any, Innocent, Gangster) or its number, found 'Villain'"},
        WrongValue{"EnumNameSlip", "Role: Gangstr", "found 'Gangstr' (did you mean 'Gangster'?)"},
        WrongValue{"IntRange", "Count: 3000000000", "number 3000000000 is out of range (-2147483648 to 2147483647)"},
        WrongValue{"FloatTooBig", "Speed: 1e39", "Speed: number 1e39 is out of range for a float"},
        WrongValue{"VectorTooBig", "Spot: [0, 1e39, 0]", "number 1e39 is out of range for a float"},
        WrongValue{"Vec2", "Offset: [1, 2, 3]", "Offset: expected [x, y]"},
        WrongValue{"Vec3Short", "Spot: [1, 2]", "Spot: expected [x, y, z], found a list"},
        WrongValue{"Vec3Word", "Spot: [1, up, 3]", "Spot: expected a number, found 'up'"},
        WrongValue{"PathWithoutSlash", "Target: Levels", "Target: expected a path such as /Canvas/Panel"},
        WrongValue{"ObjectWithType", "Target: /Levels#TestProbe", "Target: expected an object path without #Type"},
        WrongValue{"MissingComponent", "Probe: /Levels", "Probe: no suitable component (TestProbe) on /Levels (it has no components)"},
        WrongValue{"WrongTypeNamed", "Probe: /Manager#TestAllFields",
                   "component TestAllFields on /Manager cannot be used for this field"},
        WrongValue{"AssetUnknown", "Picture: Day Sky", "Picture: unknown asset 'Day Sky'"},
        WrongValue{"AssetOfAnotherKind", "Picture: Shot", "asset 'Shot' is of the wrong kind"},
        WrongValue{"ListScalar", "Names: a", "Names: expected a list, found 'a'"},
        WrongValue{"ArrayTooLong", "Slots: [1, 2, 3, 4]", "Slots: expected a list of at most 3 values"},
        WrongValue{"RecordListEntry", "Stages: [{ Kills: 1 }, { Kills: many }]",
                   "Stages[1].Kills: expected a whole number, found 'many'"},
        WrongValue{"EnumNumberOfNoMember", "Role: 7", "Role: expected a TestRole (Any, Innocent, Gangster) or its number, found '7'"},
        WrongValue{"CountNegative", "Coins: -5", "Coins: number -5 is out of range (0 to 2147483647)"},
        WrongValue{"CountTooBig", "Coins: 3000000000", "Coins: number 3000000000 is out of range (0 to 2147483647)"},
        WrongValue{"RecordUnknownField", "Current: { Kils: 1 }", "TestStage has no field 'Kils'"},
        WrongValue{"RecordSlipAfterAField", "Stages: [{ Kills: 1, Tme: 2 }]",
                   "TestAllFields.Stages[0]: TestStage has no field 'Tme' (did you mean 'Time'?)"},
        WrongValue{"RecordScalar", "Current: 3", "expected a record (TestStage), found '3'"},
        WrongValue{"RecordReference", "Current: { Level: /Levels/Level 9 }",
                   "Current.Level: no object at /Levels/Level 9"},
        WrongValue{"TemplateUnknown", "Copyable: Tank", "unknown template 'Tank'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds a whole scene text, since these mistakes sit in object keys or at the top level, where a
// single inserted field line could not put them.
struct WrongObject {
  const char* name;
  const char* yaml;
  const char* message;
};
std::ostream& operator<<(std::ostream& out, const WrongObject& w) { return out << w.name; }

class WrongObjectValue : public ::testing::TestWithParam<WrongObject> {};

TEST_P(WrongObjectValue, IsRefused) {
  Loaded s;
  try {
    addScene(s.rt, GetParam().yaml);
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    // The layouts differ from case to case, so only the reason is checked here, not the file and
    // line.
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
  EXPECT_TRUE(s.rt.roots().empty());
}

// Keys are case-sensitive, so speed is a slip for Speed. In the line-break case C++ passes a
// backslash and an n to YAML, which turns them into a real line break. The message must show it
// escaped again, so that the error stays on one line.
INSTANTIATE_TEST_SUITE_P(
    SceneFile, WrongObjectValue,
    ::testing::Values(
        WrongObject{"NameWithSlash", "objects: [{ name: A/B }]", "neither '/' nor '#'"},
        WrongObject{"EmptyName", "objects: [{ name: '' }]", "must be non-empty"},
        WrongObject{"LayerTooHigh", "objects: [{ name: A, layer: 32 }]", "number 32 is out of range"},
        WrongObject{"ActiveWord", "objects: [{ name: A, active: sometimes }]", "expected true or false"},
        WrongObject{"ComponentsMap", "objects: [{ name: A, components: { type: TestProbe } }]",
                    "'components' must be a list"},
        WrongObject{"ComponentWithoutType", "objects: [{ name: A, components: [{ Label: x }] }]",
                    "a component needs a type"},
        WrongObject{"ChildrenScalar", "objects: [{ name: A, children: B }]", "'children' must be a list"},
        WrongObject{"ObjectsMap", "objects: { name: A }", "'objects' must be a list"},
        WrongObject{"FieldSlip", "objects: [{ name: A, components: [{ type: TestAllFields, speed: 3 }] }]",
                    "TestAllFields has no field 'speed' (did you mean 'Speed'?)"},
        // The run-time state field Spent is nearer, but a scene may not set it.
        WrongObject{"FieldSlipNearAStateField", "objects: [{ name: A, components: [{ type: TestAllFields, spent: 3 }] }]",
                    "TestAllFields has no field 'spent' (did you mean 'Speed' or 'Spot'?)"},
        WrongObject{"KeyWithALineBreak", "objects: [{ name: A, \"la\\nyer\": 3 }]", "unknown object key 'la\\nyer'"},
        WrongObject{"TypeSlip", "objects: [{ name: A, components: [{ type: TestAllField }] }]",
                    "unknown component type 'TestAllField' (did you mean 'TestAllFields'?)"},
        WrongObject{"TopLevelKey", "objects: []\nlights: []", "unknown key 'lights'"},
        WrongObject{"NotAMap", "- name: A", "expected a map with 'scene' and 'objects'"},
        WrongObject{"DuplicateRecordKey", "objects: [{ name: A, components: [{ type: TestAllFields, Current: { Kills: 1, Kills: 2 } }] }]",
                    "key 'Kills' is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sniper::engine
