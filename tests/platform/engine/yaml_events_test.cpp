// The event reader gives the same tree as yaml-cpp's own reader: structure, values, nulls,
// tags and the lines error messages name.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/yaml_events.h"

namespace sniper::engine {
namespace {

// Walks both trees together, growing `where` into a path such as "doc.objects[0].name" for the
// messages. A failed ASSERT leaves the current call, so nodes of different type or size aren't
// walked further, while the callers go on with their other children.
void expectSame(const YAML::Node& got, const YAML::Node& want, const std::string& where) {
  ASSERT_EQ(got.Type(), want.Type()) << where;
  EXPECT_EQ(got.Tag(), want.Tag()) << where;
  // Messages name the line; an empty value's column may differ (libyaml does not report the
  // token after it), a written one's may not.
  EXPECT_EQ(got.Mark().line, want.Mark().line) << where;
  if (!want.IsNull()) {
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
    // The pairs are compared in step and not looked up by key. This checks their order as well,
    // and it tells duplicate keys apart: looking up "a" in "a: 1, a: 2" would give the same pair
    // twice. The equal sizes asserted above keep the second iterator within its map.
    auto g = got.begin();
    for (auto w = want.begin(); w != want.end(); ++w, ++g) {
      expectSame(g->first, w->first, where + " key");
      expectSame(g->second, w->second, where + "." + w->first.Scalar());
    }
  }
}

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

// An empty text is a successful read with a null root, to be told apart from the missing result
// that malformed text gives.
TEST(YamlEvents, AnEmptyTextIsANullDocument) {
  const auto got = parseYamlEvents("");
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->IsNull());
}

// An unclosed list, an alias without its anchor and a mapping nested on one line each come back as
// no value, without an exception reaching the caller.
TEST(YamlEvents, RefusesMalformedText) {
  EXPECT_FALSE(parseYamlEvents("a: [1, 2\n").has_value());
  EXPECT_FALSE(parseYamlEvents("a: *missing\n").has_value());
  EXPECT_FALSE(parseYamlEvents("a: b: c\n").has_value());
}

}  // namespace
}  // namespace sniper::engine
