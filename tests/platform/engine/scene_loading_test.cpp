// Scene changes: by name or build index at the end of the frame, survivors kept, creation on
// load and first frames on the next frame; a bad scene file is refused whole and the old
// scene stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace sniper::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ContentFolder;
using testing::countOf;
using testing::lifecycle;
using testing::trail;

// Stands in the asset store under the name its inherited constructor takes, so the Picture field
// of TestSceneRefs has a type to look up. Game registers one called Sky.
class TestPicture : public Asset {
 public:
  using Asset::Asset;
  std::string_view kind() const override { return "picture"; }
};

// A component with one field of each kind a scene file refers through.
class TestSceneRefs : public Component {
 public:
  // A scene file gives this as an object path, such as /Keeper/Part, and the loader turns the path
  // into a reference to the live object.
  Ref<GameObject> Target;
  int Count = 0;
  std::shared_ptr<TestPicture> Picture;
  static void bind(TypeBuilder<TestSceneRefs>& t) {
    // The strings are the keys a scene file uses. A key that no field here carries makes the whole
    // file fail, so renaming one means changing the YAML texts below as well.
    t.field("Target", &TestSceneRefs::Target).field("Count", &TestSceneRefs::Count).field("Picture", &TestSceneRefs::Picture);
  }
};
SNIPER_REGISTER_COMPONENT(TestSceneRefs)

// Asks for a scene change from its per-frame call, once.
class TestSceneSwitch : public Component {
 public:
  // Empty means no change is wanted. The Menu scene leaves it unset, so nothing happens until a
  // test fills it in.
  std::string Next;
  void onUpdate() override {
    // The exchange empties Next before the request is made, so later updates find nothing to ask
    // for and the change is requested once.
    if (!Next.empty()) runtime().loadScene(std::exchange(Next, ""));
  }
  static void bind(TypeBuilder<TestSceneSwitch>& t) { t.field("Next", &TestSceneSwitch::Next); }
};
SNIPER_REGISTER_COMPONENT(TestSceneSwitch)

// Notes in the trail when a one-second wait from its first frame ends.
class TestSceneTimer : public Component {
 public:
  // Starting the wait here, not on creation, ties it to the object's first frame. Creation already
  // runs at the end of the frame that loads the scene.
  void onStart() override { startRoutine(oneSecond()); }
  Routine oneSecond() {
    co_await WaitSeconds{1};
    // Runs when the wait is over. The frame number goes into the text so that a test can check the
    // exact frame, not just that the wait ended.
    testing::trail(runtime()).push_back("timer at frame " + std::to_string(runtime().time().frameCount()));
  }
  // There are no fields to set, but the scene file still has to be able to name the type, so it is
  // bound and registered like the others.
  static void bind(TypeBuilder<TestSceneTimer>&) {}
};
SNIPER_REGISTER_COMPONENT(TestSceneTimer)

constexpr const char* kMenu = R"(scene: Menu
objects:
  - name: MenuRoot
    components:
      - { type: TestProbe, Label: menu }
      - { type: TestSceneSwitch }
  - name: Keeper
    survives_scene_change: true
    components: [{ type: TestProbe, Label: keeper }]
    children:
      - name: Part
        components: [{ type: TestProbe, Label: part }]
)";

// The target /Keeper/Part is not in this scene. It belongs to the object that survives from Menu,
// so the reference resolves when Play is entered from Menu.
constexpr const char* kPlay = R"(scene: Play
objects:
  - name: PlayRoot
    components:
      - { type: TestProbe, Label: play }
      - { type: TestSceneRefs, Target: /Keeper/Part }
      - { type: TestSceneTimer }
)";

// A runtime that has already run one frame of Menu, with an empty trail. What a test finds in the
// trail therefore comes from its own steps.
struct Game {
  // The order gives the build indexes: Menu 0, Play 1, Bad 2. Bad is listed but gets no file here,
  // so each test that needs one writes its own. The folder is declared before the runtime, so the
  // runtime is destroyed first.
  ContentFolder content{{"Menu", "Play", "Bad"}};
  std::unique_ptr<Runtime> rt;
  Game() {
    content.scene("Menu", kMenu);
    content.scene("Play", kPlay);
    rt = std::make_unique<Runtime>(RuntimeConfig{.contentDir = content.path()});
    rt->assets().add(std::make_shared<TestPicture>("Sky"));
    rt->loadSceneNow("Menu");
    // Menu's first frame is run here so that its create, enable and start entries are already in
    // the trail when the next line clears it.
    rt->step();
    trail(*rt).clear();
  }
  GameObject* at(std::string_view path) const { return rt->findByPath(path); }
};

TEST(SceneLoading, ByNameTakesEffectAtTheEndOfTheFrame) {
  Game g;
  // The component makes the request from its own update, in the middle of the frame, which is the
  // case where an immediate change would pull objects away from under the running loop.
  g.at("/MenuRoot")->getComponent<TestSceneSwitch>()->Next = "Play";
  testing::probeObject(*g.rt, "LateInFrame");  // its first update comes after the request
  g.rt->step();
  // The count shows that the frame went on after the request: an object later in the update order
  // still had its turn before the scene was changed.
  EXPECT_EQ(countOf(*g.rt, "LateInFrame.update"), 1u);
  EXPECT_EQ(g.rt->sceneName(), "Play");
  EXPECT_EQ(g.at("/MenuRoot"), nullptr);
  // An object made in code goes with the old scene unless it is marked to survive.
  EXPECT_EQ(g.at("/LateInFrame"), nullptr);
  EXPECT_NE(g.at("/PlayRoot"), nullptr);
}

TEST(SceneLoading, CreationRunsOnLoadAndFirstFramesOnTheNextFrame) {
  Game g;
  g.rt->loadScene("Play");
  EXPECT_EQ(g.rt->sceneName(), "Menu");  // only requested
  g.rt->step();
  // The old scene is taken down before the new one is built. Keeper and Part are missing from the
  // list because survivors get no callbacks from the change.
  EXPECT_THAT(lifecycle(*g.rt), ElementsAre("menu.disable", "menu.destroy", "play.create", "play.enable"));
  trail(*g.rt).clear();
  g.rt->step();
  // The survivors run their fixed step as usual, while play starts after it and has no fixed entry
  // in its first frame. The list is exact, so a change in the order of the phases fails here.
  EXPECT_THAT(trail(*g.rt), ElementsAre("keeper.fixed", "part.fixed", "play.start", "keeper.update",
                                        "part.update", "play.update"));
}

TEST(SceneLoading, ByBuildIndex) {
  Game g;
  // Index 1 is the second name given to ContentFolder in Game, which is Play.
  g.rt->loadScene(1);
  g.rt->step();
  EXPECT_EQ(g.rt->sceneName(), "Play");
  EXPECT_EQ(g.rt->sceneIndex(), 1);
}

// A scene entered again is built from its file as it stands: a file edited (or broken) since
// the last load is read anew, never served from what it held before.
TEST(SceneLoading, ASceneEnteredAgainReadsItsFileAsItStandsNow) {
  Game g;
  // This call loads at once, without waiting for the end of a frame, and reports a refused file by
  // throwing.
  g.rt->loadSceneNow("Play");
  g.content.scene("Play", "scene: Play\nobjects:\n  - name: Edited\n");
  g.rt->loadSceneNow("Play");
  EXPECT_NE(g.at("/Edited"), nullptr);
  EXPECT_EQ(g.at("/PlayRoot"), nullptr);
  // The bracket is never closed, so the text cannot be parsed at all. The scene being entered is
  // already the current one, so contents remembered from the last load would hide the error.
  g.content.scene("Play", "scene: Play\nobjects:\n  - name: [Broken\n");
  EXPECT_THROW(g.rt->loadSceneNow("Play"), LoadError);
  g.content.scene("Play", "scene: Play\nobjects:\n  - name: Edited\n");
  // A refused load leaves nothing behind that blocks the next one: once the file is whole again,
  // the same name loads.
  g.rt->loadSceneNow("Play");
  EXPECT_NE(g.at("/Edited"), nullptr);
}

TEST(SceneLoading, BuildIndexOutsideTheListIsLoggedAndChangesNothing) {
  Game g;
  // Three scenes are listed, so -1 lies just below the valid range 0 to 2 and 3 just above it.
  // 1000 is far outside.
  for (int index : {-1, 3, 1000}) {
    g.rt->loadScene(index);
    g.rt->step();
    EXPECT_EQ(g.rt->sceneName(), "Menu");
  }
  EXPECT_TRUE(g.rt->log().contains("scene index 3 is not in the build list"));
}

TEST(SceneLoading, ObjectsMarkedToSurviveStayWithTheirChildren) {
  Game g;
  // Two ways of surviving are covered: Keeper is marked by its scene file, this object by a call
  // from code.
  GameObject& madeInCode = g.rt->createObject("Mediation");
  madeInCode.setSurvivesSceneChange(true);
  // The address is kept so that the check below can tell the same object from a new one built
  // under the same name.
  GameObject* keeper = g.at("/Keeper");
  g.rt->loadScene("Play");
  // The first frame ends with the load, and the second is the first frame of Play.
  g.rt->runFrames(2);
  EXPECT_EQ(g.at("/Keeper"), keeper);
  EXPECT_NE(g.at("/Keeper/Part"), nullptr);
  EXPECT_EQ(g.at("/Mediation"), &madeInCode);
  // Game cleared the trail after Menu was created, so both counts start at zero. A sum of zero
  // means Keeper was neither destroyed nor created again.
  EXPECT_EQ(countOf(*g.rt, "keeper.create") + countOf(*g.rt, "keeper.destroy"), 0u);
  // The new scene may refer to a survivor.
  EXPECT_EQ(g.at("/PlayRoot")->getComponent<TestSceneRefs>()->Target.get(), g.at("/Keeper/Part"));
}

TEST(SceneLoading, OneSecondWaitFromTheFirstFrameAfterALoadEndsSixtyFramesLater) {
  Game g;
  g.rt->loadScene("Play");
  g.rt->step();  // the load, at the end of this frame
  // Read between the load and the next frame, this is the number the first frame of Play will have
  // while it runs.
  const uint64_t firstFrame = g.rt->time().frameCount();
  // The wait needs sixty frames of 1/60 second, counting the first one, so it ends in frame
  // firstFrame + 59. The 61st frame is one to spare.
  g.rt->runFrames(61);
  EXPECT_THAT(trail(*g.rt), ::testing::Contains("timer at frame " + std::to_string(firstFrame + 59)));
}

struct BadCase {
  const char* name;
  const char* yaml;
  int line;            // where the mistake is
  const char* object;  // the object being read, "" when none
  const char* message;
};

// Every case starts with a good object, which must never be created.
constexpr const char* kGoodFirst = "objects:\n  - name: Early\n    components: [{ type: TestProbe, Label: early }]\n";

// Makes a failing case print as its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }

class BadScene : public ::testing::TestWithParam<BadCase> {};

// Each case goes through both ways of loading. The request served at the end of a frame must leave
// the old scene running, and the immediate call must throw with the exact place of the mistake.
TEST_P(BadScene, IsRefusedWholeAndTheOldSceneStays) {
  Game g;
  const BadCase& c = GetParam();
  const auto file = g.content.scene("Bad", std::string(kGoodFirst) + c.yaml);
  g.rt->loadScene("Bad");
  g.rt->step();
  EXPECT_EQ(g.rt->sceneName(), "Menu");
  EXPECT_NE(g.at("/MenuRoot"), nullptr);
  EXPECT_EQ(g.at("/Early"), nullptr);
  // Early is valid and comes first in the file, so an entry from it would mean that objects were
  // created before the rest of the file had been checked.
  EXPECT_EQ(countOf(*g.rt, "early.create"), 0u);
  // The old scene must not be taken down until the new one is known to be good.
  EXPECT_EQ(countOf(*g.rt, "menu.destroy"), 0u);

  // Builds the expected prefix: file, line, then the object's path if there is one. UnknownType
  // gives the file path followed by ":8: /Canvas/Panel: ".
  std::string where = file.string() + ":" + std::to_string(c.line) + ": ";
  // The malformed case has an empty object because the text fails to parse before any object is
  // read.
  if (*c.object) where += std::string(c.object) + ": ";
  try {
    g.rt->loadSceneNow("Bad");
    // Reached when the load returns normally, which would otherwise let the test pass without
    // checking the message.
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr(where));
    EXPECT_THAT(e.what(), HasSubstr(c.message));
  }
  // A load at the end of a frame has no caller to catch an error: step() returns normally, and the
  // reason is found in the log.
  EXPECT_TRUE(g.rt->log().contains(c.message));
  EXPECT_EQ(g.rt->sceneName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(
    SceneLoading, BadScene,
    ::testing::Values(
        BadCase{"UnknownType", "  - name: Canvas\n    children:\n      - name: Panel\n        components:\n          - type: TestNoSuchType\n",
                8, "/Canvas/Panel", "unknown component type 'TestNoSuchType'"},
        BadCase{"UnknownField", "  - name: Canvas\n    components:\n      - type: TestProbe\n        Labl: x\n",
                7, "/Canvas", "TestProbe has no field 'Labl'"},
        BadCase{"UnknownReference", "  - name: Manager\n    components:\n      - { type: TestSceneRefs, Target: /Nowhere }\n",
                6, "/Manager", "no object at /Nowhere"},
        BadCase{"UnknownAsset", "  - name: Manager\n    components:\n      - type: TestSceneRefs\n        Picture: Cloudy\n",
                7, "/Manager", "unknown asset 'Cloudy'"},
        BadCase{"WrongValueType", "  - name: Manager\n    components:\n      - type: TestSceneRefs\n        Count: lots\n",
                7, "/Manager", "expected a whole number, found 'lots'"},
        BadCase{"WrongObjectValue", "  - name: Manager\n    position: [1, 2]\n",
                5, "/Manager", "expected [x, y, z]"},
        BadCase{"UnknownObjectKey", "  - name: Manager\n    activ: false\n", 5, "/Manager",
                "unknown object key 'activ'"},
        BadCase{"ObjectWithoutName", "  - tag: Player\n", 4, "/?", "an object needs a name"},
        BadCase{"DuplicateField", "  - name: Manager\n    components:\n      - type: TestSceneRefs\n        Count: 1\n        Count: 2\n",
                8, "/Manager", "key 'Count' is given twice"},
        BadCase{"DuplicateObjectKey", "  - name: Manager\n    name: Other\n", 5, "/Manager",
                "key 'name' is given twice"},
        BadCase{"MalformedYaml", "  - name: Manager\n    components: [{ type: TestProbe\n", 6, "",
                "end of map flow not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoading, MissingSceneFileIsRefused) {
  Game g;
  g.rt->loadScene("Bad");  // in the build list, never written
  g.rt->step();
  EXPECT_EQ(g.rt->sceneName(), "Menu");
  EXPECT_TRUE(g.rt->log().contains("no such scene file"));
  // A name that holds path parts is turned away with a message of its own, different from the one
  // for a missing file.
  g.rt->loadScene("../Menu");
  g.rt->step();
  EXPECT_TRUE(g.rt->log().contains("not a plain scene name"));
}

TEST(SceneLoading, FileForAnotherSceneIsRefused) {
  Game g;
  // The text says it is scene Play, but it is stored as Bad. The key is optional, as files without
  // it load elsewhere in these tests, but when given it must match.
  g.content.scene("Bad", kPlay);
  EXPECT_THROW(g.rt->loadSceneNow("Bad"), LoadError);
  EXPECT_EQ(g.rt->sceneName(), "Menu");
}

// Builds a chain of objects, each the child of the one before, with Leaf at the bottom; nested(70)
// is 71 objects deep. The text starts two spaces in so that it continues the objects list of
// kGoodFirst.
std::string nested(int levels) {
  std::string yaml, indent = "  ";
  for (int i = 0; i < levels; ++i) {
    yaml += indent + "- name: L" + std::to_string(i) + "\n" + indent + "  children:\n";
    // A child's list item sits four columns further in than its parent's: two for the parent's
    // keys and two more for the list under children.
    indent += "    ";
  }
  return yaml + indent + "- name: Leaf\n";
}

// A short text that stands for a huge one. a0 holds ten values and each later list names the one
// before it ten times, so a6 alone would expand to ten million values.
std::string aliasBomb() {
  std::string yaml = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i < 7; ++i) {
    const std::string prev = "*a" + std::to_string(i - 1);
    yaml += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [" + prev;
    // Starts at 1 because the first of the ten aliases was written with the opening bracket,
    // without a comma.
    for (int k = 1; k < 10; ++k) yaml += ", " + prev;
    yaml += "]\n";
  }
  return yaml;
}

// Input that could make the loader recurse, allocate or loop without end is refused with a
// message, and the old scene stays.
TEST(SceneLoading, InputBeyondTheLoadersBoundsIsRefused) {
  // The depth cases reach two different limits. The alias that contains itself never ends and
  // meets the limit of 200 levels. The 70 nested objects are roughly 140 maps and lists deep,
  // which stays under 200, so they meet the limit of 64 objects instead.
  const struct {
    const char* name;
    // The tab is written as an escape, so it appears only once YAML has read the name. The byte C3
    // opens a two-byte UTF-8 sequence that 28 cannot complete. An index of 1abc must not be read
    // as 1, and 1e39 fits a double but exceeds the largest float, about 3.4e38.
    std::string yaml;
    const char* message;
  } cases[] = {
      {"an object its own child", "  - &loop\n    name: Loop\n    children: [*loop]\n", "nest deeper than 200 levels"},
      {"aliases of aliases", aliasBomb(), "aliases expand it beyond"},
      {"deep objects", nested(70), "objects nest deeper than 64 levels"},
      {"a tab in a name", "  - name: \"A\\tB\"\n", "must not contain control characters"},
      {"a name that is not UTF-8", "  - name: \"A\xC3\x28\"\n", "valid UTF-8"},
      {"a path ending in /", "  - name: M\n    components: [{ type: TestSceneRefs, Target: /Early/ }]\n", "no empty parts"},
      {"a bad index", "  - name: M\n    components: [{ type: TestSceneRefs, Target: \"/Early[1abc]\" }]\n",
       "'Early[1abc]' has no valid index"},
      {"a float too big", "  - name: M\n    position: [0, 1e39, 0]\n", "out of range for a float"},
  };
  for (const auto& c : cases) {
    // A new game for each case, so that a load which wrongly went through cannot affect the cases
    // after it.
    Game g;
    g.content.scene("Bad", std::string(kGoodFirst) + c.yaml);
    try {
      g.rt->loadSceneNow("Bad");
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
      EXPECT_THAT(e.what(), HasSubstr("Bad.yaml")) << c.name;
    }
    EXPECT_EQ(g.rt->sceneName(), "Menu") << c.name;
  }
}

// A value written once under an anchor and named again by its alias reads as if written out
// each time; a mistake inside it is reported at the anchor's line.
TEST(SceneLoading, AliasedValuesReadAsIfWrittenOut) {
  Game g;
  // First names Second before that object appears in the file, and through the alias Second ends
  // up naming itself. Both work only if references are resolved after the objects are known.
  g.content.scene("Play", R"(objects:
  - name: First
    position: &spot [1, 2, 3]
    components:
      - &refs { type: TestSceneRefs, Target: /Second, Count: 4 }
  - name: Second
    position: *spot
    components: [*refs]
)");
  g.rt->loadSceneNow("Play");
  for (const char* path : {"/First", "/Second"}) {
    GameObject* obj = g.at(path);
    ASSERT_NE(obj, nullptr) << path;
    EXPECT_EQ(obj->transform().localPosition(), Vec3(1, 2, 3)) << path;
    auto* refs = obj->getComponent<TestSceneRefs>();
    ASSERT_NE(refs, nullptr) << path;
    EXPECT_EQ(refs->Count, 4) << path;
    EXPECT_EQ(refs->Target.get(), g.at("/Second")) << path;
  }

  const auto file = g.content.scene("Bad", "objects:\n  - name: A\n    tag: &l nine\n  - name: B\n    layer: *l\n");
  try {
    g.rt->loadSceneNow("Bad");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr(file.string() + ":3: /B: expected a whole number"));
  }
}

// The scene file itself lists just 51 objects; the limit has to count what the templates expand
// to.
TEST(SceneLoading, TemplateCopiesCountTowardsTheObjectsAFileMayBuild) {
  ContentFolder content({"Crowd"});
  std::string crowd = "name: Crowd\nchildren:\n";
  for (int i = 0; i < 2000; ++i) crowd += "  - { name: P }\n";
  content.templateFile("Crowd", crowd);
  std::string scene = "objects:\n";
  // One copy is a root with 2000 children, 2001 objects, so 51 copies come to 102051, just over
  // the limit of 100000.
  for (int i = 0; i < 51; ++i) scene += "  - { template: Crowd }\n";
  content.scene("Crowd", scene);
  Runtime rt({.contentDir = content.path()});
  try {
    rt.loadSceneNow("Crowd");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("the file builds more than 100000 objects"));
  }
  // No scene was loaded before this one, so any root found here would be left over from the
  // refused file.
  EXPECT_TRUE(rt.roots().empty());
}

TEST(SceneLoading, AFileLinkedFromOutsideTheContentFolderIsRefused) {
  Game g;
  ContentFolder elsewhere({"Menu"});
  const auto outside = elsewhere.scene("Bad", kPlay);
  // A symlink cannot be created where a file already exists. Removing a path that is not there is
  // no error, so this works whether or not Bad was written.
  std::filesystem::remove(g.content.path() / "scenes/Bad.yaml");
  // The path asked for lies inside the content folder; what it leads to does not. The loader
  // therefore has to judge the place the link resolves to.
  std::filesystem::create_symlink(outside, g.content.path() / "scenes/Bad.yaml");
  try {
    g.rt->loadSceneNow("Bad");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("outside the content folder"));
  }
}

}  // namespace
}  // namespace sniper::engine
