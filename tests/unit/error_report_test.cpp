/*
 * Checks the report that ends the program after a run-time failure, from the exception raised to
 * the row of text shown. An operation runs inside ReportFailureOf, which turns a failure or
 * exhausted storage into a number and a call site. The row is then built from the message for that
 * number and the offset of that site. Since the offset is what tells a reader where the program
 * stopped, the last test makes sure no two of the listed call places share one.
 */
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <vector>

#include "app/call_places.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/program_ended.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// The offset is printed as four capital hexadecimal digits with leading zeros, so 0x00AB becomes
// 00AB and 0 becomes 0000. Numbers with no message of their own, here 1 and 255, still give a full
// row.
TEST(ErrorReportTest, RowNamesTheMessageTheModuleAndThePlace) {
  struct Case {
    int number;
    std::uint16_t offset;
    const char* row;
  };
  const Case cases[] = {
      {53, 0x1035, "File not found in module VORADIAL at address 1A2F:1035"},
      {62, 0x00AB, "Input past end of file in module VORADIAL at address 1A2F:00AB"},
      {1, 0xFFFF, "Unprintable error in module VORADIAL at address 1A2F:FFFF"},
      {255, 0, "Unprintable error in module VORADIAL at address 1A2F:0000"},
  };
  for (const Case& c : cases) {
    // The outer parentheses are needed: the preprocessor does not group by braces and would take
    // the comma inside them as the end of the macro's first argument.
    EXPECT_EQ((FailureReport{c.number, CallSite(c.offset)}.Row()), c.row) << c.number;
  }
}

// What ends the program with the report, and what passes on to another end.
TEST(ErrorReportTest, FailuresAndStorageRunningOutEndWithTheReport) {
  const auto failure = ReportFailureOf([] { throw RunTimeFailure(53, CallSite(0x1035)); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->number, 53);
  EXPECT_EQ(failure->site, CallSite(0x1035));
  // A std::bad_alloc carries no call site, so the report falls back on the run-time's own place
  // and the number for running out of memory.
  const auto storage = ReportFailureOf([] { throw std::bad_alloc(); });
  ASSERT_TRUE(storage.has_value());
  EXPECT_EQ(storage->number, error::kOutOfMemory);
  EXPECT_EQ(storage->site, kRunTimePlace);
  EXPECT_FALSE(ReportFailureOf([] {}).has_value());
  // An ordinary end of the program is not a failure. It has to pass through uncaught, or a normal
  // exit would be shown as an error.
  EXPECT_THROW(ReportFailureOf([] { throw ProgramEnded(0); }), ProgramEnded);
  EXPECT_EQ(FailureReport::kExitStatus, 255);
}

TEST(ErrorReportTest, EveryNumberOfTheTableHasItsText) {
  const std::pair<int, const char*> rows[] = {
      {5, "Illegal function call"},   {6, "Overflow"},
      {7, "Out of memory"},           {13, "Type mismatch"},
      {14, "Out of string space"},    {16, "String formula too complex"},
      {24, "Device timeout"},         {25, "Device fault"},
      {27, "Out of paper"},           {52, "Bad file name or number"},
      {53, "File not found"},         {54, "Bad file mode"},
      {55, "File already open"},      {57, "Device I/O error"},
      {62, "Input past end of file"}, {64, "Bad file name"},
      {67, "Too many files"},         {68, "Device unavailable"},
      {70, "Permission denied"},      {71, "Disk not ready"},
      {72, "Disk-media error"},       {75, "Path/File access error"},
      {76, "Path not found"},         {80, "Feature removed"},
  };
  for (const auto& [number, text] : rows) EXPECT_EQ(ErrorMessage(number), text) << number;
  // Numbers around and between the table's rows, such as 4 before 5 and 56 between 55 and 57, must
  // give the fallback text and not that of a neighbour.
  for (int number : {0, 1, 4, 8, 56, 81, 254})
    EXPECT_EQ(ErrorMessage(number), "Unprintable error") << number;
}

TEST(ErrorReportTest, EveryCallPlaceOfTheApplicationIsItsOwnAndInItsModulesRange) {
  struct Module {
    std::uint16_t base;
    std::vector<CallSite> places;
  };
  // The places are listed by hand, so a new call place is checked once it is added under its
  // module. Each module has a range of 0x800 offsets starting at its base.
  const Module modules[] = {
      {0x0000,
       {place::kMenuColor, place::kMenuTitleLocate, place::kMenuSearchItemLocate,
        place::kMenuListingItemLocate, place::kMenuQuitItemLocate, place::kMenuChoiceLocate,
        place::kMenuChoiceInput}},
      {0x0800,
       {place::kFieldClearLocate, place::kFieldClearBlanks, place::kFieldResultLocate,
        place::kFieldAcceptedJoin, place::kFieldMaskLocate, place::kFieldMaskText,
        place::kFieldMaskStartLocate, place::kFieldAcceptedSignsJoin,
        place::kFieldAcceptedBackspace, place::kFieldAcceptedEnter, place::kFieldBackspaceTest,
        place::kFieldFullEnterTest, place::kFieldEscapeTest, place::kFieldEnterTest,
        place::kFieldSingleLocate, place::kFieldTextJoin, place::kFieldEchoLocate}},
      {0x1000,
       {place::kSearchPromptLocate, place::kSearchAreaLocate, place::kSearchDashLocate,
        place::kSearchExchangeLocate, place::kSearchSearchingLocate, place::kSearchOpen,
        place::kSearchKeepCity, place::kSearchAtEnd, place::kSearchNotFoundClose,
        place::kSearchNotFoundLocate, place::kSearchApologyLocate, place::kSearchRead,
        place::kSearchFoundLocate, place::kSearchCityLocate, place::kSearchAreaEntryLocate,
        place::kSearchConfirmationLocate, place::kSearchFoundClose}},
      {0x1800,
       {place::kListingOpen, place::kListingAtEnd, place::kListingRead, place::kListingClose}},
  };
  // Starting with the run-time's own offset makes a call place that reuses it fail as a duplicate
  // too.
  std::set<std::uint16_t> seen{kRunTimePlace.Offset()};
  for (const Module& module : modules) {
    for (const CallSite site : module.places) {
      EXPECT_TRUE(seen.insert(site.Offset()).second)
          << std::hex << site.Offset() << " is used twice";
      // The mask keeps the top five bits, which is the start of the range: 0x0812 gives 0x0800 and
      // passes for the second module, while 0x1012 gives 0x1000 and fails there.
      EXPECT_EQ(site.Offset() & 0xF800, module.base) << std::hex << site.Offset();
    }
  }
}

}  // namespace
}  // namespace voradial
