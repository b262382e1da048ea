// The event reader gives the same tree as yaml-cpp's own reader (structure, values, nulls, tags
// and the lines error messages name), reads the whole text, and marks an empty value where its
// key is written. A text means one thing whichever of the two readers takes it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/content.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/yaml_events.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace sniper::engine {
namespace {

void expectSame(const YAML::Node& got, const YAML::Node& want, const std::string& where) {
  ASSERT_EQ(got.Type(), want.Type()) << where;
  EXPECT_EQ(got.Tag(), want.Tag()) << where;
  // Messages name the line. yaml-cpp marks an empty value where the next thing in the text
  // starts; the event reader marks it at its key (below), so only written values compare.
  if (!want.IsNull()) {
    EXPECT_EQ(got.Mark().line, want.Mark().line) << where;
    EXPECT_EQ(got.Mark().column, want.Mark().column) << where;
  }
  if (want.IsScalar()) {
    EXPECT_EQ(got.Scalar(), want.Scalar()) << where;
  }
  if (want.IsSequence()) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) expectSame(got[i], want[i], where + "[" + std::to_string(i) + "]");
  }
  if (want.IsMap()) {
    ASSERT_EQ(got.size(), want.size()) << where;
    auto g = got.begin();
    for (auto w = want.begin(); w != want.end(); ++w, ++g) {
      expectSame(g->first, w->first, where + " key");
      expectSame(g->second, w->second, where + "." + w->first.Scalar());
    }
  }
}

using ::sniper::testing::PrintTo;  // cases print as their names

struct TextCase {
  const char* name;
  const char* text;
};

class ReadsAsYamlCppDoes : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadsAsYamlCppDoes, GivesTheSameTree) {
  const auto got = parseYamlEvents(GetParam().text);
  ASSERT_TRUE(got.has_value());
  expectSame(*got, YAML::Load(GetParam().text), "doc");
}

// The reference is whatever YAML::Load returns, so no expected trees are written out. Some cases
// differ by little: a plain null is a null but a quoted 'null' is a string, and of two documents
// in one text just the first is read.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsAsYamlCppDoes,
    ::testing::Values(
        TextCase{"Scene", "scene: A\nobjects:\n  - name: Root\n    position: [1, 2.5, -3]\n    children:\n"
                          "      - name: Child\n        components:\n          - type: Text\n            Value: \"x\"\n"},
        TextCase{"Nulls", "a:\nb: ~\nc: null\nd: NULL\ne: 'null'\nf: \"\"\ng: [~, x]\n"},
        TextCase{"EmptyValues", "a:\n  b:\nc: 1\nlist:\n  -\n  - x\nd:\n"},
        TextCase{"Tags", "a: !!str 12\nb: !custom x\nc: !!map {k: v}\nd: 'quoted'\ne: plain\n"},
        TextCase{"Flow", "{a: [1, {b: c}], d: {}}\n"},
        TextCase{"BlockScalars", "a: |\n  one\n  two\nb: >\n  folded\n  line\n"},
        TextCase{"Anchors", "base: &b {x: 1}\nsame: *b\nlist: [&s str, *s]\n"},
        TextCase{"DuplicateKeysKept", "a: 1\na: 2\n"},
        TextCase{"TopLevelScalar", "just text\n"},
        TextCase{"FirstDocumentOnly", "a: 1\n---\nb: 2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YamlEvents, AnEmptyOrCommentOnlyTextIsANullDocumentAtTheFirstLine) {
  for (const char* text : {"", "# nothing here yet\n", "\n\n# a note\n"}) {
    const auto got = parseYamlEvents(text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_TRUE(got->IsNull()) << text;
    EXPECT_EQ(got->Mark().line, 0) << text;
  }
}

// An unclosed list, an alias without its anchor and a mapping nested on one line each come back as
// no value, without an exception reaching the caller.
TEST(YamlEvents, RefusesMalformedText) {
  EXPECT_FALSE(parseYamlEvents("a: [1, 2\n").has_value());
  EXPECT_FALSE(parseYamlEvents("a: *missing\n").has_value());
  EXPECT_FALSE(parseYamlEvents("a: b: c\n").has_value());
}

// The line an empty value is marked at: its key's, or its anchor's.
TEST(YamlEvents, AnEmptyValueIsMarkedAtItsKeyOrAnchor) {
  const auto doc = parseYamlEvents("a: 1\nb:\nc: &empty\n\n\nd: 2\nlist:\n  -\n  - x\nlast:");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ((*doc)["b"].Mark().line, 1);
  EXPECT_EQ((*doc)["c"].Mark().line, 2);
  EXPECT_EQ((*doc)["list"][0].Mark().line, 7);
  EXPECT_EQ((*doc)["last"].Mark().line, 9);
}

// readYamlFile as scene and template files are read: the event reader first, yaml-cpp for
// what it refuses.
class YamlFile : public ::testing::Test {
 protected:
  YAML::Node read(const std::string& text) {
    const auto file = dir_.path() / "Scene.yaml";
    std::ofstream(file, std::ios::binary) << text;
    return readYamlFile(file);
  }
  // The message readYamlFile refuses `text` with, or "" when it reads it.
  std::string refusal(const std::string& text) {
    try {
      read(text);
      return "";
    } catch (const LoadError& e) {
      return e.what();
    }
  }

 private:
  sniper::testing::TempDir dir_;
};

TEST_F(YamlFile, AnAnchorNameMayHoldAColon) {
  const YAML::Node doc = read("key: &an:chor value\nsame: *an:chor\n");
  EXPECT_EQ(doc["key"].as<std::string>(), "value");
  EXPECT_EQ(doc["same"].as<std::string>(), "value");
}

struct Refused {
  const char* name;
  std::string text;
  const char* where;
};

class YamlFileRefuses : public YamlFile, public ::testing::WithParamInterface<Refused> {};

TEST_P(YamlFileRefuses, WithItsLine) {
  EXPECT_THAT(refusal(GetParam().text), ::testing::HasSubstr(GetParam().where));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, YamlFileRefuses,
    ::testing::Values(
        Refused{"ABracketAfterTheList", "[ a, b, c ] ]\n", "Scene.yaml:1:"},
        Refused{"BracketsAfterTheDocumentEnd", "a: 1\n...\n]]]\n", "Scene.yaml:3:"},
        Refused{"ABrokenSecondDocument", "a: 1\n---\nb: [\n", "Scene.yaml:"},
        // A '?' run into the key is no key indicator for yaml-cpp, and a key for libyaml.
        Refused{"AQuestionMarkKeyInBraces", "{ ?foo: bar }\n", "Scene.yaml:1:"},
        Refused{"AQuestionMarkInBrackets", "[?x]\n", "Scene.yaml:1:"},
        Refused{"DeepNesting", std::string(100000, '['), "Scene.yaml:1: values nest deeper than 200 levels"},
        Refused{"DeepNestingInALaterDocument", "a: 1\n---\n" + std::string(100000, '{'),
                "Scene.yaml:3: values nest deeper than 200 levels"},
        Refused{"DeepBlockNesting",
                [] {
                  std::string text;
                  for (int i = 0; i < 300; ++i) text += std::string(static_cast<size_t>(i), ' ') + "k:\n";
                  return text;
                }(),
                "values nest deeper than 200 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YamlFile, ReadsOnlyTheFirstOfSeveralGoodDocuments) {
  const YAML::Node doc = read("a: 1\n---\nb: 2\n");
  EXPECT_EQ(doc["a"].as<int>(), 1);
  EXPECT_FALSE(doc["b"]);
}

// What a scene file's reader says about a scene text, read as a file would be.
std::string sceneRefusal(const std::string& text) {
  Runtime rt;
  try {
    SceneLoader(rt).buildFrom(*parseYamlEvents(text), "scenes/Battle.yaml");
    return "";
  } catch (const LoadError& e) {
    return e.what();
  }
}

TEST(YamlEventsInScenes, MistakesAreReportedWhereTheyAreWritten) {
  using ::testing::HasSubstr;
  EXPECT_THAT(sceneRefusal(""), HasSubstr("scenes/Battle.yaml:1: expected a map"));
  EXPECT_THAT(sceneRefusal("# to be written\n"), HasSubstr("scenes/Battle.yaml:1: expected a map"));
  EXPECT_THAT(sceneRefusal("objects:\n  - name: A\n    tag: x\n    layer: &l\n\n\n\n  - name: B\n"),
              HasSubstr("scenes/Battle.yaml:4: /A: expected a whole number, found nothing"));
  EXPECT_THAT(sceneRefusal("objects:\n  - name: A\n    layer:"),
              HasSubstr("scenes/Battle.yaml:3: /A: expected a whole number, found nothing"));
  EXPECT_THAT(sceneRefusal("objects:\n  - name: A\n    \"la\\nyer\\t\": 3\n"),
              HasSubstr("scenes/Battle.yaml:3: /A: unknown object key 'la\\nyer\\t'"));
}

}  // namespace
}  // namespace sniper::engine
