// The table forms: the rows and their columns, the first row of --header, and each
// form's way with the bytes of a field (PostgreSQL's escapes for the tab-separated form,
// RFC 4180's quotes and the glyphs for CSV), every row read back by the tests' readers.
#include "app/table_printer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/csv_printer.hpp"
#include "app/tab_separated_printer.hpp"
#include "gathered_output.hpp"
#include "platform/glyphs.hpp"
#include "table_readers.hpp"

namespace voradial {
namespace {

using testing::ReadCsvStrictly;
using testing::ReadTabSeparated;

const GlyphTable& Utf8Glyphs() {
  static const Glyphs glyphs(true);
  static const GlyphTable table = testing::GlyphTableOf(glyphs);
  return table;
}

// The directory's bytes as the screen's glyphs in UTF-8.
std::string GlyphsOf(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) shown += Utf8Glyphs()[static_cast<std::uint8_t>(byte)];
  return shown;
}

// What a printer of the form writes for the records that print gives it.
template <typename Printer, typename Print>
std::string Printed(const Print& print, Action header_of = Action::kScreen) {
  testing::Gathered gathered;
  Printer printer(gathered.out, Utf8Glyphs(), header_of != Action::kScreen);
  printer.Begin(header_of);
  print(printer);
  printer.End();
  return gathered.Text();
}

NumberRecord InvalidNumber(std::string_view input, std::string_view reason) {
  NumberRecord record;
  record.input = input;
  record.error = reason;
  return record;
}

NumberRecord FoundNumber(std::string_view input, std::string_view city, std::string_view entry) {
  NumberRecord record;
  record.input = input;
  record.valid = true;
  record.answer = PairAnswer{"201", "200", true, city, entry, 3};
  return record;
}

// The engines' loaders name these columns: they are an interface.
TEST(TablePrinters, NameTheColumnsInTheFirstRowWhenAsked) {
  const auto nothing = [](AnswerSink&) {};
  EXPECT_EQ(Printed<CsvPrinter>(nothing, Action::kNumbers),
            "input,area_code,exchange,status,city,area_entry,line,reason\n");
  EXPECT_EQ(Printed<CsvPrinter>(nothing, Action::kAnswers),
            "area_code,exchange,city,area_entry,line\n");
  EXPECT_EQ(Printed<TabSeparatedPrinter>(nothing, Action::kList), "name\tarea_code\tline\n");
  EXPECT_EQ(Printed<TabSeparatedPrinter>(nothing, Action::kArea),
            "name\tarea_code\tarea_entry\tline\texchanges\tanswered_elsewhere\t"
            "answered_elsewhere_lines\tnot_found\n");
  EXPECT_EQ(Printed<TabSeparatedPrinter>(nothing), "");
}

// Found, not found and invalid: eight fields each, those that do not apply empty; no
// summary row.
TEST(TablePrinters, GiveEveryNumberTheSameColumns) {
  const auto print = [](AnswerSink& sink) {
    sink.Number(FoundNumber("(201) 200-1234", "Jersey City, NJ", "201 New Jersey"));
    NumberRecord not_found;
    not_found.input = "201 999 1234";
    not_found.valid = true;
    not_found.answer = NotFound("201", "999");
    sink.Number(not_found);
    sink.Number(InvalidNumber("hello", "unexpected character 'h'"));
    sink.NumbersSummary(NumbersTally{3, 1, 1, 1});
  };
  EXPECT_EQ(Printed<TabSeparatedPrinter>(print),
            "(201) 200-1234\t201\t200\tfound\tJersey City, NJ\t201 New Jersey\t3\t\n"
            "201 999 1234\t201\t999\tnot found\t\t\t\t\n"
            "hello\t\t\tinvalid\t\t\t\tunexpected character 'h'\n");
  EXPECT_EQ(Printed<CsvPrinter>(print),
            "(201) 200-1234,201,200,found,\"Jersey City, NJ\",201 New Jersey,3,\n"
            "201 999 1234,201,999,not found,,,,\n"
            "hello,,,invalid,,,,unexpected character 'h'\n");
}

TEST(TablePrinters, GiveACityItsExchangesAsFieldsOfCodes) {
  const std::string_view exchanges[] = {"216", "217", "218"};
  const PairAnswer elsewhere[] = {{"201", "216", true, "Jersey City, NJ", "201 New Jersey", 3},
                                  {"201", "218", false, {}, {}, 0}};
  const auto print = [&](AnswerSink& sink) {
    sink.City(CityRecord{"Hoboken, NJ", "201", "201 New Jersey", 5, exchanges, elsewhere});
    sink.City(CityRecord{"Nowhere", std::nullopt, {}, 1, {}, {}});
    sink.CityLine(ListedCityRecord{"Nowhere", std::nullopt, 1});
    sink.CityTotal(1);
  };
  EXPECT_EQ(Printed<CsvPrinter>(print),
            "\"Hoboken, NJ\",201,201 New Jersey,5,216 217 218,216,3,218\n"
            "Nowhere,,,1,,,,\n"
            "Nowhere,,1\n");
}

struct FieldCase {
  const char* name;
  std::string bytes;
  std::string tab_separated;  // as the field of that form gives it
  std::string csv;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class TextFields : public ::testing::TestWithParam<FieldCase> {};

// A text from outside the directory (a line of a call log): exactly, by PostgreSQL's
// escapes, in the tab-separated form; as UTF-8 text with glyphs for what is not text,
// quoted where needed, in CSV.
TEST_P(TextFields, AreWrittenSoThatNoControlByteGoesOut) {
  const FieldCase& c = GetParam();
  const auto print = [&](AnswerSink& sink) { sink.Number(InvalidNumber(c.bytes, "why")); };
  EXPECT_EQ(Printed<TabSeparatedPrinter>(print), c.tab_separated + "\t\t\tinvalid\t\t\t\twhy\n");
  EXPECT_EQ(Printed<CsvPrinter>(print), c.csv + ",,,invalid,,,,why\n");
}

INSTANTIATE_TEST_SUITE_P(
    HostileLines, TextFields,
    ::testing::Values(FieldCase{"Plain", "201-200-1234", "201-200-1234", "201-200-1234"},
                      FieldCase{"Tab", "call\tme", "call\\tme", "call\tme"},
                      FieldCase{"Backslash", "a\\b", "a\\\\b", "a\\b"},
                      FieldCase{"TitleSequence", "\x1b]0;title\x07", "\\x1B]0;title\\x07",
                                "\u2190]0;title\u2022"},
                      FieldCase{"CarriageReturn", "a\rb", "a\\rb", "a\u266Ab"},
                      FieldCase{"Delete", "\x7f", "\\x7F", "\u2302"},
                      FieldCase{"Comma", "201,200", "201,200", "\"201,200\""},
                      FieldCase{"Quote", "say \"hi\"", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"Utf8", "caf\u00e9 \u2013", "caf\u00e9 \u2013", "caf\u00e9 \u2013"},
                      FieldCase{"NotUtf8", "\xe9t\xe9", "\\xE9t\\xE9", "\u0398t\u0398"},
                      FieldCase{"C1Control",
                                "\xc2\x9b"
                                "2J",
                                "\\xC2\\x9B2J", "\u252c\u00a22J"},
                      FieldCase{"Empty", "", "", ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The directory's bytes are their glyphs in both forms: a backslash escaped in the one,
// a comma or a quote quoted in the other.
TEST(TablePrinters, WriteTheDirectorysBytesAsTheirGlyphs) {
  const std::string city =
      "Montr\x82"
      "al \x01\"Q\\C\", \x1b\t";
  const auto print = [&](AnswerSink& sink) {
    sink.AnswerRow(PairAnswer{"-1,", "200", true, city, "201 \\", 7});
  };
  EXPECT_EQ(Printed<TabSeparatedPrinter>(print),
            "-1,\t200\tMontr\u00e9al \u263a\"Q\\\\C\", \u2190\u25cb\t201 \\\\\t7\n");
  EXPECT_EQ(Printed<CsvPrinter>(print),
            "\"-1,\",200,\"Montr\u00e9al \u263a\"\"Q\\C\"\", \u2190\u25cb\",201 \\,7\n");
}

// Every byte, in a call-log line and in a directory text, reads back: the tab-separated
// form exactly, CSV as its text.
TEST(TablePrinters, EveryByteReadsBack) {
  for (int code = 0; code < 256; ++code) {
    const std::string bytes = "a" + std::string(1, static_cast<char>(code)) + "b";
    const auto print = [&](AnswerSink& sink) {
      sink.Number(FoundNumber(bytes, bytes, "201 New Jersey"));
    };
    const auto tab_separated = ReadTabSeparated(Printed<TabSeparatedPrinter>(print));
    ASSERT_TRUE(tab_separated) << code;
    ASSERT_EQ(tab_separated->size(), 1u);
    ASSERT_EQ((*tab_separated)[0].size(), 8u) << code;
    EXPECT_EQ((*tab_separated)[0][0], bytes) << code;
    EXPECT_EQ((*tab_separated)[0][4], GlyphsOf(bytes)) << code;
    const auto csv = ReadCsvStrictly(Printed<CsvPrinter>(print));
    ASSERT_TRUE(csv) << code;
    ASSERT_EQ(csv->size(), 1u);
    ASSERT_EQ((*csv)[0].size(), 8u) << code;
    EXPECT_EQ((*csv)[0][4], GlyphsOf(bytes)) << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ((*csv)[0][0], bytes) << code;
    }
  }
}

TEST(StrictCsvReader, RefusesWhatRfc4180Refuses) {
  for (const char* bad : {"a\"b\n", "\"a\n", "\"a\"b\n", "a\rb\n", "a,b"}) {
    EXPECT_FALSE(ReadCsvStrictly(bad)) << bad;
  }
  EXPECT_EQ(ReadCsvStrictly("a,\"b,\"\"c\"\r\n,\n"),
            (testing::TableRows{{"a", "b,\"c"}, {"", ""}}));
}

}  // namespace
}  // namespace voradial
