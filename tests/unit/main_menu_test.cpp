// The main menu on a scripted console: the start screen, the choices out of range asked
// again at row 7, refused entries asked again below, and the dispatch by the exact value.
#include "app/main_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_program.hpp"

namespace voradial {
namespace {

using testing::LookupProgram;
using testing::MenuRows;

TEST(Menu, StartScreenIsLightGreyOnBlueWaitingAtColumn25) {
  LookupProgram program;
  program.Run();
  EXPECT_EQ(program.Rows(), MenuRows(""));
  EXPECT_TRUE(testing::AllCellsIn(program.Screen(), 7, 1));
  const TextScreen& shown = program.console.LastScreen();
  EXPECT_TRUE(shown.CursorVisible());
  EXPECT_EQ(shown.Row(), 7);
  EXPECT_EQ(shown.Column(), 25);
  EXPECT_TRUE(program.console.Started());
}

// A choice out of range brings the prompt back over the same place at row 7; what was
// typed stays visible behind it and is no part of the next entry.
struct RangeCase {
  const char* name;
  std::string keys;
  std::string row7;  // behind "Your Choice  ? "
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class MenuRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(MenuRange, AsksAgainAtRow7) {
  LookupProgram program;
  program.TypeApart(GetParam().keys);
  program.Run();
  EXPECT_EQ(program.Rows(), MenuRows(GetParam().row7));
  const TextScreen& shown = program.console.LastScreen();
  EXPECT_EQ(shown.Row(), 7);
  EXPECT_EQ(shown.Column(), 25);
  EXPECT_EQ(program.files.Opens(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MenuRange,
    ::testing::Values(RangeCase{"Zero", "0{Enter}", "0"}, RangeCase{"Negative", "-1{Enter}", "-1"},
                      RangeCase{"Four", "4{Enter}", "4"},
                      RangeCase{"ThreeAndAHalf", "3.5{Enter}", "3.5"},
                      RangeCase{"EmptyIsZero", "{Enter}", ""},
                      RangeCase{"OldEntryStaysBehindTheNewPrompt", "123{Enter}9{Enter}", "923"},
                      RangeCase{"AboveThreeByRounding", "3.0000003{Enter}", "3.0000003"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Text that is no number is refused below, asked again there; a number out of range
// typed there sends the prompt back to row 7 with the rows below left as they were.
TEST(Menu, RefusedEntryAsksBelowAndOutOfRangeGoesBackToRow7) {
  LookupProgram program;
  program.TypeApart("abc{Enter}");
  program.Run();
  std::vector<std::string> rows = MenuRows("abc");
  rows[8] = "Redo from start";
  rows[9] = "?";
  EXPECT_EQ(program.Rows(), rows);

  LookupProgram again;
  again.TypeApart("abc{Enter}7{Enter}");
  again.Run();
  rows[9] = "? 7";
  EXPECT_EQ(again.Rows(), rows);
  EXPECT_EQ(again.console.LastScreen().Row(), 7);
  EXPECT_EQ(again.console.LastScreen().Column(), 25);
}

// The dispatch compares the exact single-precision value: fractions search, as 1 does.
struct DispatchCase {
  const char* name;
  std::string choice;
  bool lists;  // the listing; otherwise the search
};

void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

class MenuDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(MenuDispatch, StartsTheSearchOrTheListing) {
  LookupProgram program;
  program.Directory({"#201 Area", "*Town", "  242"});
  program.TypeApart(GetParam().choice + "{Enter}");
  program.Run();
  const std::vector<std::string> rows = program.Rows();
  if (GetParam().lists) {
    EXPECT_EQ(rows[6], "         Your Choice  ? " + GetParam().choice);
    EXPECT_EQ(rows[7], "Town");
    EXPECT_EQ(rows[8], " 1  Cities Currently Reachable");
  } else {
    EXPECT_EQ(rows[1], "") << "the screen is cleared for the search";
    EXPECT_EQ(rows[3], "Enter area code and exchange to search for");
    EXPECT_EQ(rows[4], "###");
  }
}

INSTANTIATE_TEST_SUITE_P(Values, MenuDispatch,
                         ::testing::Values(DispatchCase{"One", "1", false},
                                           DispatchCase{"Two", "2", true},
                                           DispatchCase{"TwoWithAPoint", "2.", true},
                                           DispatchCase{"TwoAsHex", "&H2", true},
                                           DispatchCase{"OneAndAHalf", "1.5", false},
                                           DispatchCase{"TwoAndAHalf", "2.5", false},
                                           DispatchCase{"JustAboveTwo", "2.0000002", false},
                                           DispatchCase{"RoundsToTwo", "2.0000001", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Every action ends on the menu drawn afresh.
TEST(Menu, ComesBackAfterEveryAction) {
  LookupProgram program;
  program.Directory({"#201 Area", "*Town", "  242"});
  program.TypeApart("2{Enter}x1{Enter}201{Enter}242{Enter}x1{Enter}{Esc}");
  program.Run();
  EXPECT_EQ(program.Rows(), MenuRows(""));
  EXPECT_TRUE(testing::AllCellsIn(program.Screen(), 7, 1));
  EXPECT_EQ(program.files.Opens(), 2);
  EXPECT_EQ(program.files.OpenNow(), 0);
}

}  // namespace
}  // namespace voradial
