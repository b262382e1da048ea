// The content check: the shipped content and every fixture folder load clean; a folder with
// several broken scenes gets one message per broken scene, each naming file, line and object.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "check.h"
#include "support/temp_dir.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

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

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(ContentCheck, EveryBrokenSceneIsReportedWithItsLineAndObject) {
  sniper::testing::TempDir dir;
  const auto& c = dir.path();
  write(c / "build.yaml", "first: A\nscenes: [A, B, C, D]\n");
  write(c / "scenes/A.yaml", "scene: A\nobjects:\n  - name: Menu\n    children:\n      - name: Btn\n"
                             "        components: [{ type: Buton }]\n");
  write(c / "scenes/B.yaml", "scene: B\nobjects:\n  - name: Crowd\n    template: Walkers\n");
  write(c / "scenes/C.yaml", "scene: C\nobjects:\n  - name: [unclosed\n");
  write(c / "scenes/D.yaml", "scene: D\nobjects:\n  - name: Fine\n    template: Walker\n");
  write(c / "templates/walker.yaml", "name: Walker\ncomponents:\n  - type: Text\n    text: hi\n");

  const std::vector<std::string> found = sniper::app::checkContent(c);
  ASSERT_EQ(found.size(), 3u) << ::testing::PrintToString(found);
  EXPECT_THAT(found[0], AllOf(HasSubstr("A.yaml:6"), HasSubstr("/Menu/Btn"), HasSubstr("Buton")));
  EXPECT_THAT(found[1], AllOf(HasSubstr("B.yaml:4"), HasSubstr("/Crowd"), HasSubstr("Walkers")));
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

// A broken template leaves no content to load scenes into: its mistake is the one reported.
TEST(ContentCheck, ABrokenTemplateIsReportedWithItsLineAndObject) {
  sniper::testing::TempDir dir;
  write(dir.path() / "build.yaml", "first: A\nscenes: [A]\n");
  write(dir.path() / "scenes/A.yaml", "scene: A\nobjects:\n  - name: Crowd\n    template: Walker\n");
  write(dir.path() / "templates/walker.yaml", "name: Walker\ncomponents:\n  - type: Text\n    txt: hi\n");
  EXPECT_THAT(sniper::app::checkContent(dir.path()),
              ElementsAre(AllOf(HasSubstr("walker.yaml:4"), HasSubstr("/Walker"), HasSubstr("txt"))));
}

TEST(ContentCheck, TheCommandFailsOnAnyMistakeAndPassesCleanContent) {
  sniper::testing::TempDir dir;
  write(dir.path() / "bad/build.yaml", "first: A\nscenes: [A]\n");
  const std::string exe = SNIPER_SNIPER_EXE;
  const auto run = [&](const std::filesystem::path& folder) {
    return std::system((exe + " check --content '" + folder.string() + "' > /dev/null 2>&1").c_str());
  };
  EXPECT_NE(run(dir.path() / "bad"), 0);  // scene A has no file
  EXPECT_EQ(run(std::filesystem::path(SNIPER_SOURCE_DIR) / "content"), 0);
}

}  // namespace
