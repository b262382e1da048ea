// The content check: the shipped content and every fixture folder load clean; every mistake of
// every file is listed, each naming file, line and object, a broken template among them.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "check.h"
#include "support/temp_dir.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fixture folders are found by their build.yaml, so a new one is checked without being listed
// here. Folders without that file are left out.
std::vector<std::filesystem::path> contentFolders() {
  const std::filesystem::path root = SNIPER_SOURCE_DIR;
  std::vector<std::filesystem::path> folders{root / "content"};
  for (const auto& entry : std::filesystem::directory_iterator(root / "tests/fixtures"))
    if (std::filesystem::exists(entry.path() / "build.yaml")) folders.push_back(entry.path());
  return folders;
}

TEST(ContentCheck, TheShippedContentAndEveryFixtureLoadClean) {
  for (const auto& folder : contentFolders())
    EXPECT_THAT(sniper::app::checkContent(folder), ElementsAre()) << folder;
}

// Makes the parent folders first, since an ofstream does not create them and would write nothing.
void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(ContentCheck, EveryBrokenSceneIsReportedWithItsLineAndObject) {
  sniper::testing::TempDir dir;
  const auto& c = dir.path();
  // Four scenes for three kinds of mistake: A names an unknown component type, B an unknown
  // template, and C is not valid YAML. D is correct and uses the template, so it must add no
  // message.
  write(c / "build.yaml", "first: A\nscenes: [A, B, C, D]\n");
  write(c / "scenes/A.yaml", "scene: A\nobjects:\n  - name: Menu\n    children:\n      - name: Btn\n"
                             "        components: [{ type: Buton }]\n");
  write(c / "scenes/B.yaml", "scene: B\nobjects:\n  - name: Crowd\n    template: Walkers\n");
  write(c / "scenes/C.yaml", "scene: C\nobjects:\n  - name: [unclosed\n");
  write(c / "scenes/D.yaml", "scene: D\nobjects:\n  - name: Fine\n    template: Walker\n");
  write(c / "templates/walker.yaml", "name: Walker\ncomponents:\n  - type: Text\n    text: hi\n");

  const std::vector<std::string> found = sniper::app::checkContent(c);
  // Stops the test on a wrong count, so that the indexing below stays in range.
  ASSERT_EQ(found.size(), 3u) << ::testing::PrintToString(found);
  EXPECT_THAT(found[0], AllOf(HasSubstr("A.yaml:6"), HasSubstr("/Menu/Btn"), HasSubstr("Buton")));
  EXPECT_THAT(found[1], AllOf(HasSubstr("B.yaml:4"), HasSubstr("/Crowd"), HasSubstr("Walkers")));
  // A file that does not parse has no objects yet, so only its name is expected.
  EXPECT_THAT(found[2], HasSubstr("C.yaml:"));
}

// A material without a colour loads and plays (drawn grey), but the check names it; a renderer
// naming a model that is not there is a broken scene like any unknown asset.
TEST(ContentCheck, AMaterialWithoutColourAndARendererNamingNoModelAreMistakes) {
  sniper::testing::TempDir dir;
  write(dir.path() / "build.yaml", "first: A\nscenes: [A]\n");
  write(dir.path() / "assets.yaml", "materials:\n  Paint: { colour: \"#fff\" }\n  Rust: ~\nskies:\n  Day: ~\n");
  write(dir.path() / "scenes/A.yaml", "scene: A\nobjects:\n  - name: Van\n    components:\n"
                                      "      - { type: Renderer, model: Van, materials: [Paint] }\n");
  EXPECT_THAT(sniper::app::checkContent(dir.path()),
              ElementsAre(AllOf(HasSubstr("A.yaml:5"), HasSubstr("/Van"), HasSubstr("'Van'")),
                          AllOf(HasSubstr("assets.yaml:5"), HasSubstr("skies/Day"), HasSubstr("top")),
                          AllOf(HasSubstr("assets.yaml:3"), HasSubstr("materials/Rust"), HasSubstr("colour"))));
}

// A template that cannot be built is listed once; the objects copying it are skipped, and
// the rest of every scene is still checked.
TEST(ContentCheck, ABrokenTemplateHidesNoScene) {
  sniper::testing::TempDir dir;
  write(dir.path() / "build.yaml", "first: A\nscenes: [A, B]\n");
  write(dir.path() / "scenes/A.yaml", "scene: A\nobjects:\n  - name: Crowd\n    template: Walker\n"
                                      "  - { name: Sign, layer: 40 }\n");
  write(dir.path() / "scenes/B.yaml", "scene: B\nobjects:\n  - template: Walker\n  - { name: Post, active: sometimes }\n");
  write(dir.path() / "templates/walker.yaml", "name: Walker\ntemplate: Nobody\n");
  write(dir.path() / "templates/sign.yaml", "name: Board\ncomponents:\n  - type: Text\n    txt: hi\n");
  EXPECT_THAT(sniper::app::checkContent(dir.path()),
              ElementsAre(AllOf(HasSubstr("sign.yaml:4"), HasSubstr("/Board"), HasSubstr("'txt'")),
                          AllOf(HasSubstr("walker.yaml:2"), HasSubstr("unknown template 'Nobody'")),
                          AllOf(HasSubstr("A.yaml:5"), HasSubstr("/Sign"), HasSubstr("number 40 is out of range")),
                          AllOf(HasSubstr("B.yaml:4"), HasSubstr("/Post"), HasSubstr("expected true or false"))));
}

// `text` with its first `from` replaced by `to`; the test fails when the content has no `from`.
std::string planted(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("the content no longer holds '" + from + "'");
  return text.replace(at, from.size(), to);
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Five mistakes in three files of a copy of the shipped content, all listed in one run: two in
// a template file, a negative price and a gun list one short in the menu (rules a run only
// logs), and a misspelt record key in the mission scene, named under its record's own path.
TEST(ContentCheck, FivePlantedMistakesInThreeFilesAreAllListed) {
  sniper::testing::TempDir dir;
  const auto content = dir.path() / "content";
  std::filesystem::copy(std::filesystem::path(SNIPER_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  const auto plant = [&](const char* file, const std::string& from, const std::string& to) {
    write(content / file, planted(readAll(content / file), from, to));
  };
  plant("templates/people.yaml", "hitPoints: 100", "hitPoints: lots");
  plant("templates/people.yaml", "damageMultiplier:", "damageMultipler:");
  plant("scenes/MainMenu.yaml", "Prices: [0, ", "Prices: [-5, ");
  plant("scenes/MainMenu.yaml", "GunName: [Field, Forest, Nightfall]", "GunName: [Field, Forest]");
  plant("scenes/GamePlay.yaml", ", Track: ", ", Trak: ");

  EXPECT_THAT(sniper::app::checkContent(content),
              ElementsAre(AllOf(HasSubstr("people.yaml:"), HasSubstr("/Gangster: CharacterDamage.hitPoints"),
                                HasSubstr("'lots'")),
                          AllOf(HasSubstr("people.yaml:"), HasSubstr("/Gangster/Head: BodyPart has no field 'damageMultipler'")),
                          AllOf(HasSubstr("MainMenu.yaml:"), HasSubstr("PlayerData[0].Prices"), HasSubstr("-5, less than the least allowed (0)")),
                          AllOf(HasSubstr("MainMenu.yaml:"), HasSubstr("PlayerData[1]: GunName has 2 entries for 3 GunTextures")),
                          AllOf(HasSubstr("GamePlay.yaml:"), HasSubstr("QuestManager.Levels[0]: LevelInfo has no field 'Trak' (did you mean 'Track'?)"))));
}

TEST(ContentCheck, TheCommandFailsOnAnyMistakeAndPassesCleanContent) {
  sniper::testing::TempDir dir;
  write(dir.path() / "bad/build.yaml", "first: A\nscenes: [A]\n");
  const std::string exe = SNIPER_SNIPER_EXE;
  const auto run = [&](const std::filesystem::path& folder) {
    // Goes through the shell with output discarded, so the exit status is the whole result, and 0
    // means success. The single quotes let the folder's path contain spaces.
    return std::system((exe + " check --content '" + folder.string() + "' > /dev/null 2>&1").c_str());
  };
  EXPECT_NE(run(dir.path() / "bad"), 0);  // scene A has no file
  EXPECT_EQ(run(std::filesystem::path(SNIPER_SOURCE_DIR) / "content"), 0);
}

}  // namespace
