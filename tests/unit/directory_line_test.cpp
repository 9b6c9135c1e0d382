/*
 * Checks how a directory line is split into kind, key and entry text, and how the line ends inside
 * it are counted. The first character picks the kind, and the key is at most the three characters
 * after it. The entry starts at the same place, is cut at 79 characters and then loses its
 * trailing blanks, though not a trailing tab.
 */
#include "directory/directory_line.hpp"

#include <gtest/gtest.h>

#include "runtime/text.hpp"

namespace voradial {
namespace {

TEST(DirectoryLineTest, KindKeyAndEntryText) {
  // XYZ lies beyond the 79 characters an entry may have, so it must be cut. The case with 78
  // letters, two blanks and an X shows the order: the cut leaves one blank at the end, which is
  // then dropped.
  const Text long_city = "*" + Text(79, 'c') + "XYZ";
  const struct {
    Text line;
    LineKind kind;
    Text key;
    Text entry;
  } cases[] = {
      {"#212 New York", LineKind::kAreaCode, "212", "212 New York"},
      {"*Manhattan, NY", LineKind::kCity, "Man", "Manhattan, NY"},
      {"  555 556 557", LineKind::kOther, " 55", " 555 556 557"},
      {"", LineKind::kOther, "", ""},
      {"#", LineKind::kAreaCode, "", ""},
      {"*", LineKind::kCity, "", ""},
      {"#21", LineKind::kAreaCode, "21", "21"},
      {"* Leading Blank   ", LineKind::kCity, " Le", " Leading Blank"},
      {"*Tab\t", LineKind::kCity, "Tab", "Tab\t"},
      {"*   ", LineKind::kCity, "   ", ""},
      {long_city, LineKind::kCity, "ccc", Text(79, 'c')},
      {"*" + Text(78, 'c') + "  X", LineKind::kCity, "ccc", Text(78, 'c')},
      {"x#212", LineKind::kOther, "#21", "#212"},
      {" #212", LineKind::kOther, "#21", "#212"},
      {Text("\0#1", 3), LineKind::kOther, "#1", "#1"},
  };
  for (const auto& line_case : cases) {
    EXPECT_EQ(KindOf(line_case.line), line_case.kind) << line_case.line;
    EXPECT_EQ(KeyOf(line_case.line), line_case.key) << line_case.line;
    EXPECT_EQ(EntryTextView(line_case.line), line_case.entry) << line_case.line;
  }
}

// Neither key nor entry folds case, so a search has to match letters exactly.
TEST(DirectoryLineTest, CaseMatters) {
  EXPECT_EQ(KeyOf("#abc"), "abc");
  EXPECT_NE(KeyOf("#abc"), KeyOf("#ABC"));
  EXPECT_NE(EntryTextView("*Springfield"), EntryTextView("*SPRINGFIELD"));
}

// A "\r\n" pair counts once and a lone "\n" or "\r" once too: "a\n\r\nb" holds "\n" and then
// "\r\n", which makes 2.
TEST(DirectoryLineTest, LineEndsWithinALineAsAnEditorCountsThem) {
  const struct {
    Text line;
    std::size_t ends;
  } cases[] = {
      {"  200 201", 0}, {"", 0},       {"a\nb", 1},  {"a\n\rb", 2},
      {"a\n\r\nb", 2},  {"\n\n\n", 3}, {"a\n\r", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(LineEndsWithin(c.line), c.ends) << c.line;
}

}  // namespace
}  // namespace voradial
