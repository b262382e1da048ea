/*
 * Checks the type listing that printTypes writes, both for one named type and for the whole
 * registry, and holds the component documentation to the same registry. The listing tests capture
 * the exit code and both streams, then look at single lines or fragments of the text. The
 * documentation test works in two passes: it first cuts the Markdown files into sections keyed by
 * type name, then compares each section with the fields of the registered type. A field added,
 * renamed or moved in the registry therefore needs the matching change in the documents.
 */
#include "types_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/registry.h"

namespace sniper::app {
namespace {

using ::testing::HasSubstr;

struct Printed {
  int code;
  std::string out;
  std::string err;
};

// Passing std::nullopt asks for the full listing, while a name asks for that type, record or enum.
Printed types(const std::optional<std::string>& name) {
  std::ostringstream out, err;
  const int code = printTypes(name, out, err);
  return {code, out.str(), err.str()};
}

// The line of field `name` in a listing.
std::string fieldLine(const std::string& listing, const std::string& name) {
  std::istringstream in(listing);
  // The four leading spaces and the space after the name make this a whole-name match at field
  // depth: looking for "Time" does not return the line of "TimeLeft". The first match wins, and an
  // absent field gives an empty string, which then fails the caller's matcher.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("    " + name + " ", 0) == 0) return line;
  return "";
}

TEST(TypesCommand, ListsFieldsWithTypeUsageAndDefault) {
  const Printed p = types("QuestManager");
  ASSERT_EQ(p.code, 0) << p.err;
  // MatchesRegex has to match the entire line, so text added after the default would fail, while
  // the width of the column padding is free.
  EXPECT_THAT(fieldLine(p.out, "Player"), ::testing::MatchesRegex(" *Player +object +designer +default ~"));
  EXPECT_THAT(fieldLine(p.out, "enemyDead"), ::testing::MatchesRegex(" *enemyDead +int +state +default 0"));
  EXPECT_THAT(fieldLine(p.out, "TimeLeft"), ::testing::MatchesRegex(" *TimeLeft +float +state +default 30"));
  EXPECT_THAT(fieldLine(p.out, "SceneToLoad"), HasSubstr("designer  default LevelSelection"));
  EXPECT_THAT(fieldLine(p.out, "TimerText"), HasSubstr("Text"));
  EXPECT_THAT(p.out, HasSubstr("    WatchVideoForReviveAndReward(int)\n"));
  EXPECT_THAT(p.out, HasSubstr("    NextQuest()\n"));
  EXPECT_THAT(p.out, HasSubstr("  record LevelInfo:\n"));
}

TEST(TypesCommand, NamesEnumsWithTheirMembers) {
  const Printed p = types("TargetObject");
  ASSERT_EQ(p.code, 0);
  EXPECT_THAT(fieldLine(p.out, "VehicleType"), HasSubstr("NPCType (Any, Innocent, Gangster)  designer  default Any"));
  EXPECT_THAT(p.out, HasSubstr("    NPCType: Any 0, Innocent 1, Gangster 2\n"));
}

TEST(TypesCommand, ListsEveryRegisteredType) {
  const Printed p = types(std::nullopt);
  ASSERT_EQ(p.code, 0);
  // The names come from the registry itself, so a newly registered type is covered without
  // touching this test. The leading newline ties the name to the start of a line.
  for (const std::string& name : engine::Registry::global().names())
    EXPECT_THAT(p.out, HasSubstr("\n" + name + "\n  fields")) << name;
}

TEST(TypesCommand, AnUnknownNameIsAUsageErrorWithTheClosestNames) {
  const Printed p = types("QuestManger");
  EXPECT_EQ(p.code, 2);
  EXPECT_THAT(p.err, HasSubstr("no component type, record or enum 'QuestManger' (did you mean 'QuestManager'?)"));
  // Records and enums are found by name too, not just components; an enum prints as the single
  // line compared below.
  EXPECT_EQ(types("LevelInfo").code, 0);
  EXPECT_EQ(types("NPCType").out, "enum NPCType: Any 0, Innocent 1, Gangster 2\n");
}

// The component tables of the engine and physics documentation name exactly the registered
// fields: a section headed by type names mentions every field of each (or says it has the
// same fields as another), and a "| Field |" table lists them in declaration order.
TEST(TypesCommand, TheDocumentedComponentTablesMatchTheRegistry) {
  const auto& registry = engine::Registry::global();
  std::map<std::string, std::string> sections;  // type -> its section's text
  for (const char* doc : {"docs/engine-components.md", "docs/physics-components.md"}) {
    std::ifstream in(std::filesystem::path(SNIPER_SOURCE_DIR) / doc);
    std::vector<std::string> heading;
    std::string text;
    // Files the collected text under each type in the current heading, so types that share a
    // heading share one text. With no registered type in the heading, nothing is stored.
    auto close = [&] {
      for (const std::string& t : heading) sections[t] = text;
    };
    for (std::string line; std::getline(in, line);) {
      // Deeper headings such as "###" start with "##" too, so they also end the current section.
      if (line.rfind("##", 0) == 0) {
        // The finished section has to be stored before its heading and text are cleared for the
        // next one.
        close();
        heading.clear();
        text.clear();
        // A heading "## `A`, `B`" is cut after its first space, split at the comma and stripped of
        // blanks and backticks, giving A and B.
        std::istringstream names(line.substr(line.find(' ') + 1));
        for (std::string t; std::getline(names, t, ',');) {
          t.erase(0, t.find_first_not_of(" `"));
          t.erase(t.find_last_not_of(" `") + 1);
          // Headings of plain prose are not registered names, so the text under them is read but
          // never compared.
          if (registry.find(t)) heading.push_back(t);
        }
      } else {
        text += line + "\n";
      }
    }
    // The last section of a document has no following heading to close it.
    close();
  }
  ASSERT_FALSE(sections.empty());
  for (const auto& [type, text] : sections) {
    // The lookup cannot come back null here, because a heading was kept only when the registry
    // found it.
    const engine::TypeInfo& info = *registry.find(type);
    if (const size_t same = text.find("Same fields as"); same != std::string::npos) {
      // The type referred to is the first name in backticks after the phrase. Its field list must
      // equal this type's, order included, and the section then needs no mentions or table of its
      // own.
      const size_t open = text.find('`', same), close = text.find('`', open + 1);
      ASSERT_NE(close, std::string::npos) << type;
      const engine::TypeInfo* other = registry.find(text.substr(open + 1, close - open - 1));
      ASSERT_NE(other, nullptr) << type;
      EXPECT_EQ(other->fieldNames(), info.fieldNames()) << type;
      continue;
    }
    // The backticks are part of the search, so a field `Speed` is not satisfied by a mention of
    // `MaxSpeed`.
    for (const std::string& field : info.fieldNames())
      EXPECT_THAT(text, HasSubstr("`" + field + "`")) << type << " in the docs lacks field " << field;
    std::vector<std::string> rows;
    std::istringstream lines(text);
    // Rows count only between a "| Field |" header and the first line that is not a table line,
    // which keeps other tables in the section out. For a row starting "| `Speed` |" the name
    // begins at index 3 and runs to the next backtick.
    bool fieldTable = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("| Field |", 0) == 0) fieldTable = true;
      else if (line.rfind("|", 0) != 0) fieldTable = false;
      else if (fieldTable && line.rfind("| `", 0) == 0) rows.push_back(line.substr(3, line.find('`', 3) - 3));
    }
    // A section without a field table has already passed on its mentions alone. Where rows exist,
    // order counts, and rows from several field tables in one section are joined into one list.
    if (!rows.empty()) {
      EXPECT_EQ(rows, info.fieldNames()) << type << ": the table's fields, in order";
    }
  }
}

}  // namespace
}  // namespace sniper::app
