// The registry: type names, fields in declaration order, operations with their arguments
// checked when a binding is loaded, and enums by member name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::addScene;

enum class TestMode { Story = 0, Daily = 1, Training = 2 };
// The parameter is unnamed because only its type matters: it selects this overload for TestMode.
// The names listed here are the ones accepted in scene text and shown in the type's description.
constexpr std::array<std::pair<int, std::string_view>, 3> enumNames(TestMode) {
  return {{{0, "Story"}, {1, "Daily"}, {2, "Training"}}};
}

class TestRegistered : public Component {
 public:
  // The names are deliberately out of alphabetical order, so a sorted field list would differ from
  // the declared one. Small and Huge have other limits than int and serve the range checks.
  int Zeta = 0;
  std::string alpha;
  TestMode Mode = TestMode::Story;
  std::vector<float> Middle;
  int8_t Small = 0;
  uint64_t Huge = 0;

  void Reset() { Zeta = 0; }
  void Add(int n) { Zeta += n; }
  void Choose(TestMode m) { Mode = m; }
  void Rename(const std::string& s) { alpha = s; }

  // The order of these calls is the order in which the fields are listed, and each string is the
  // key used in scene text. A member left out here cannot be set from a scene.
  static void bind(TypeBuilder<TestRegistered>& t) {
    t.field("Zeta", &TestRegistered::Zeta)
        .field("alpha", &TestRegistered::alpha)
        .field("Mode", &TestRegistered::Mode)
        .field("Middle", &TestRegistered::Middle)
        .field("Small", &TestRegistered::Small)
        .field("Huge", &TestRegistered::Huge)
        .op("Reset", &TestRegistered::Reset)
        .op("Add", &TestRegistered::Add)
        .op("Choose", &TestRegistered::Choose)
        .op("Rename", &TestRegistered::Rename);
  }
};
SNIPER_REGISTER_COMPONENT(TestRegistered)

// Holds button-style bindings, as a button's click list does.
class TestClicks : public Component {
 public:
  std::vector<Binding> onClick;
  // Invokes the bindings in list order. Each one already carries its target, operation and
  // argument from loading, so nothing is passed here.
  void click() {
    for (const Binding& b : onClick) b.invoke();
  }
  static void bind(TypeBuilder<TestClicks>& t) { t.field("onClick", &TestClicks::onClick); }
};
// Scenes must write TestButton as the type; looking up the class's own name finds nothing.
SNIPER_REGISTER_COMPONENT_AS(TestClicks, "TestButton")

TEST(Registry, KnowsEachTypeByNameAndByClass) {
  const TypeInfo* byName = Registry::global().find("TestRegistered");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(Registry::global().find(std::type_index(typeid(TestRegistered))), byName);
  // Compares pointers: both lookups must lead to the same TypeInfo, not merely to equal ones.
  EXPECT_EQ(Registry::global().find("TestButton"), Registry::global().find(std::type_index(typeid(TestClicks))));
  EXPECT_EQ(Registry::global().find("TestClicks"), nullptr);
  Runtime rt;
  auto& c = rt.createObject("O").addComponent<TestRegistered>();
  EXPECT_EQ(c.typeName(), "TestRegistered");
  EXPECT_EQ(c.typeInfo(), byName);
}

TEST(Registry, ListsFieldsInDeclarationOrderWithTheirTypes) {
  const TypeInfo& t = *Registry::global().find("TestRegistered");
  std::vector<std::string> names, types;
  for (const FieldInfo& f : t.fields) {
    names.push_back(f.name);
    types.push_back(f.typeName);
  }
  EXPECT_THAT(names, ElementsAre("Zeta", "alpha", "Mode", "Middle", "Small", "Huge"));
  // Every whole-number type is described as int, whatever its width or sign, so the limits of
  // Small and Huge show only when a value is read.
  EXPECT_THAT(types, ElementsAre("int", "string", "TestMode (Story, Daily, Training)", "list of float", "int", "int"));
}

TEST(Registry, ListsOperationsWithTheirArgumentTypes) {
  const TypeInfo& t = *Registry::global().find("TestRegistered");
  ASSERT_EQ(t.ops.size(), 4u);
  EXPECT_TRUE(t.op("Reset")->argTypes.empty());
  EXPECT_THAT(t.op("Add")->argTypes, ElementsAre("int"));
  EXPECT_THAT(t.op("Choose")->argTypes, ElementsAre("TestMode (Story, Daily, Training)"));
  EXPECT_THAT(t.op("Rename")->argTypes, ElementsAre("string"));
  // An unknown operation gives a null pointer, so a caller has to check before using the result.
  EXPECT_EQ(t.op("Missing"), nullptr);
}

TEST(Registry, EnumFieldsTakeMemberNamesOrNumbersAndWriteNames) {
  Runtime rt;
  addScene(rt, R"(
objects:
  - name: ByName
    components: [{ type: TestRegistered, Mode: Training }]
  - name: ByNumber
    components: [{ type: TestRegistered, Mode: 1 }]
)");
  const auto* byName = rt.findByPath("/ByName")->getComponent<TestRegistered>();
  EXPECT_EQ(byName->Mode, TestMode::Training);
  EXPECT_EQ(rt.findByPath("/ByNumber")->getComponent<TestRegistered>()->Mode, TestMode::Daily);
  // Written from the stored value 2, which becomes its member name again.
  const YAML::Node written = writeRecord(*byName->typeInfo(), byName);
  EXPECT_EQ(written["Mode"].Scalar(), "Training");
  // A name that is no member fails the whole load instead of falling back to a default.
  EXPECT_THROW(addScene(rt, "objects: [{ name: X, components: [{ type: TestRegistered, Mode: Weekly }] }]"),
               LoadError);
}

TEST(Registry, WrittenFieldsReadBackTheSame) {
  Runtime rt;
  auto& original = rt.createObject("A").addComponent<TestRegistered>();
  original.Zeta = -4;
  original.alpha = "two words";
  original.Mode = TestMode::Daily;
  original.Middle = {0.5f, 2};
  original.Small = -128;
  original.Huge = 9000000000000000000ull;
  const TypeInfo& t = *original.typeInfo();
  // Goes through real text, not just the node tree, so quoting and number formatting are part of
  // the check.
  const YAML::Node text = YAML::Load(YAML::Dump(writeRecord(t, &original)));
  auto& copy = rt.createObject("B").addComponent<TestRegistered>();
  LiveContext ctx(rt);
  // Fills a component that already exists. The copy starts with default values, so each match
  // below must come from the text.
  readRecord(t, &copy, text, ctx);
  EXPECT_EQ(copy.Zeta, -4);
  EXPECT_EQ(copy.alpha, "two words");
  EXPECT_EQ(copy.Mode, TestMode::Daily);
  EXPECT_THAT(copy.Middle, ElementsAre(0.5f, 2.0f));
  EXPECT_EQ(copy.Small, -128);
  EXPECT_EQ(copy.Huge, 9000000000000000000ull);
}

TEST(Registry, WholeNumbersMustFitTheirField) {
  Runtime rt;
  LiveContext ctx(rt);
  // Belongs to no object: readRecord works from the type description and the address of the
  // record.
  TestRegistered c;
  const TypeInfo& t = *Registry::global().find("TestRegistered");
  // 128 is one above the int8_t maximum, -1 is below any unsigned value, and 3000000000 exceeds
  // the int maximum of 2147483647. Each must throw rather than wrap around.
  EXPECT_THROW(readRecord(t, &c, YAML::Load("{ Small: 128 }"), ctx), LoadError);
  EXPECT_THROW(readRecord(t, &c, YAML::Load("{ Huge: -1 }"), ctx), LoadError);
  EXPECT_THROW(readRecord(t, &c, YAML::Load("{ Zeta: 3000000000 }"), ctx), LoadError);
  // The lowest values of Small and Zeta are still accepted, and Huge takes a number too large for
  // 32 bits.
  readRecord(t, &c, YAML::Load("{ Small: -128, Huge: 18000000000, Zeta: -2147483648 }"), ctx);
  EXPECT_EQ(c.Small, -128);
  EXPECT_EQ(c.Huge, 18000000000ull);
  EXPECT_EQ(c.Zeta, INT32_MIN);
}

// A button on /Panel/Ok with the given click list, bound against a TestRegistered on /Manager.
std::string buttonScene(const std::string& clicks) {
  // The onClick key must stay on the ninth line of this text, because the refused-binding test
  // expects errors at menu.yaml:9. The list is added in one line, so clicks should hold no line
  // break.
  return "objects:\n"
         "  - name: Manager\n"
         "    components: [{ type: TestRegistered, Zeta: 5 }]\n"
         "  - name: Panel\n"
         "    children:\n"
         "      - name: Ok\n"
         "        components:\n"
         "          - type: TestButton\n"
         "            onClick: " + clicks + "\n";
}

struct Click {
  Runtime rt;
  // Loads the scene and clicks at once, so a test only has to read the result. Zeta starts at 5 in
  // that scene.
  explicit Click(const std::string& clicks) {
    addScene(rt, buttonScene(clicks));
    rt.findByPath("/Panel/Ok")->getComponent<TestClicks>()->click();
  }
  TestRegistered& manager() { return *rt.findByPath("/Manager")->getComponent<TestRegistered>(); }
};

TEST(Registry, BindingsCallOperationsWithTheirArguments) {
  EXPECT_EQ(Click("[{ target: /Manager#TestRegistered, call: Reset }]").manager().Zeta, 0);
  // 5 + 3 = 8. The next line gives the argument as a list of one, which counts as the argument
  // itself: 5 + 2 = 7.
  EXPECT_EQ(Click("[{ target: /Manager#TestRegistered, call: Add, arg: 3 }]").manager().Zeta, 8);
  EXPECT_EQ(Click("[{ target: /Manager#TestRegistered, call: Add, arg: [2] }]").manager().Zeta, 7);
  EXPECT_EQ(Click("[{ target: /Manager#TestRegistered, call: Choose, arg: Training }]").manager().Mode,
            TestMode::Training);
  EXPECT_EQ(Click("[{ target: /Manager#TestRegistered, call: Rename, arg: Bob }]").manager().alpha, "Bob");
  Click twice("[{ target: /Manager#TestRegistered, call: Add, arg: 1 }, "
              "{ target: /Manager#TestRegistered, call: Add, arg: 10 }]");
  // Both bindings ran: 5 + 1 + 10 = 16.
  EXPECT_EQ(twice.manager().Zeta, 16);
  // A target without # is the object itself, which offers SetActive as an operation of its own.
  Click hide("[{ target: /Panel, call: SetActive, arg: false }]");
  EXPECT_FALSE(hide.rt.findByPath("/Panel")->activeSelf());
}

TEST(Registry, BindingToADestroyedTargetDoesNothing) {
  Runtime rt;
  addScene(rt, buttonScene("[{ target: /Manager#TestRegistered, call: Add, arg: 1 }]"));
  // Holds the component in memory past its destruction, so that Zeta can still be read at the end.
  // It also means a binding cannot rely on the memory being gone: the target is alive as a C++
  // object but destroyed in the scene.
  const std::shared_ptr<Component> kept = rt.findByPath("/Manager")->getComponent<TestRegistered>()->shared_from_this();
  rt.destroy(*rt.findByPath("/Manager"));
  rt.step();
  rt.findByPath("/Panel/Ok")->getComponent<TestClicks>()->click();
  // A call that got through would have made this 6.
  EXPECT_EQ(static_cast<TestRegistered&>(*kept).Zeta, 5);
}

struct BadBinding {
  const char* name;
  const char* clicks;
  const char* message;
};
// GoogleTest prints parameters through this operator, so a failing case is shown by its name.
std::ostream& operator<<(std::ostream& out, const BadBinding& b) { return out << b.name; }

class BindingRefused : public ::testing::TestWithParam<BadBinding> {};

TEST_P(BindingRefused, AtLoadWithFileLineAndObject) {
  Runtime rt;
  try {
    addScene(rt, buttonScene(GetParam().clicks), "menu.yaml");
    // Reached only if the load did not throw, which would otherwise let the test pass without
    // checking a message.
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    // The prefix leads from file and line to the object, then to the component's field and the
    // position in the list, counted from 0.
    EXPECT_THAT(e.what(), HasSubstr("menu.yaml:9: /Panel/Ok: TestButton.onClick[0]: "));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
  // Nothing of a refused scene remains, not even /Manager, which is valid and comes before the
  // faulty binding.
  EXPECT_TRUE(rt.roots().empty());
}

// Too few and too many arguments give the same message. A misspelt key such as args is an error of
// its own, so it cannot pass unnoticed as a missing argument.
INSTANTIATE_TEST_SUITE_P(
    Registry, BindingRefused,
    ::testing::Values(
        BadBinding{"UnknownOperation", "[{ target: /Manager#TestRegistered, call: Explode }]",
                   "TestRegistered has no operation 'Explode'"},
        BadBinding{"ArgumentForNone", "[{ target: /Manager#TestRegistered, call: Reset, arg: 1 }]",
                   "operation Reset takes no argument"},
        BadBinding{"MissingArgument", "[{ target: /Manager#TestRegistered, call: Add }]",
                   "operation Add takes one argument (int)"},
        BadBinding{"TwoArguments", "[{ target: /Manager#TestRegistered, call: Add, arg: [1, 2] }]",
                   "operation Add takes one argument (int)"},
        BadBinding{"WrongArgumentType", "[{ target: /Manager#TestRegistered, call: Add, arg: many }]",
                   "expected a whole number, found 'many'"},
        BadBinding{"UnknownEnumMember", "[{ target: /Manager#TestRegistered, call: Choose, arg: Weekly }]",
                   "found 'Weekly'"},
        BadBinding{"UnknownTargetType", "[{ target: /Manager#TestNothing, call: Reset }]",
                   "no component TestNothing on /Manager"},
        BadBinding{"UnknownTarget", "[{ target: /Nobody#TestRegistered, call: Reset }]",
                   "no object at /Nobody"},
        BadBinding{"ObjectOperation", "[{ target: /Panel, call: Explode }]",
                   "objects have no operation 'Explode'"},
        BadBinding{"SetActiveWithoutArgument", "[{ target: /Panel, call: SetActive }]",
                   "operation SetActive takes one argument (bool)"},
        BadBinding{"UnknownKey", "[{ target: /Manager#TestRegistered, call: Reset, args: 1 }]",
                   "unknown key 'args'"},
        BadBinding{"NoCall", "[{ target: /Manager#TestRegistered }]", "needs target and call"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Registry, RefusesASecondTypeUnderATakenName) {
  // A registry of its own keeps TestTwice out of the global one that the other tests use.
  Registry local;
  // Builds a new TypeInfo on each call, since add takes it over as a unique_ptr.
  auto info = [] {
    auto t = std::make_unique<TypeInfo>();
    t->name = "TestTwice";
    return t;
  };
  local.add(std::type_index(typeid(int)), info());
  EXPECT_THROW(local.add(std::type_index(typeid(long)), info()), std::logic_error);
  // The first registration stays in place, and int and long serve merely as two different type
  // keys.
  EXPECT_EQ(local.find("TestTwice"), local.find(std::type_index(typeid(int))));
}

}  // namespace
}  // namespace sniper::engine
