// Every record of every question through the JSON Lines printer, with hostile bytes in
// every text it holds: each line is JSON (read back by a real parser), an object with
// its "type" first, every directory text its glyphs and every other text given back
// whole (a string, or its bytes in base64).
#include "app/json_lines_printer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gathered_output.hpp"
#include "platform/glyphs.hpp"

namespace voradial {
namespace {

using Json = nlohmann::json;

// Bytes of every kind: controls, a quote, a backslash, DEL, bytes that are no UTF-8.
const std::string kHostile = std::string("a\0\x01\x1b[\"\\\x7f\x80\xff\xc3\xa9z", 13);
const std::string kUtf8Hostile = "e\t\"\\\x01\xc3\xa9";  // UTF-8, with escapes

// The text JSON gives for a text that is not the directory's: itself, or its bytes.
std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  EXPECT_TRUE(value.is_object() && value.contains("bytes")) << value.dump();
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::string base64 = value["bytes"].get<std::string>();
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : base64) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<std::uint32_t>(kDigits.find(c));
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

class JsonLinesPrinterTest : public ::testing::Test {
 protected:
  // The one line that writing one record gives, parsed.
  Json LineOf(const std::function<void(AnswerSink&)>& write) {
    testing::Gathered gathered;
    JsonLinesPrinter printer(gathered.out, table_);
    write(printer);
    const std::string& text = gathered.Text();
    EXPECT_EQ(text.rfind("{\"type\":", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    Json line;
    EXPECT_NO_THROW(line = Json::parse(text)) << text;
    return line;
  }
  // The directory's bytes as the screen shows them.
  std::string Shown(std::string_view bytes) const {
    std::string shown;
    for (const char byte : bytes) shown += glyphs_.Of(static_cast<std::uint8_t>(byte));
    return shown;
  }

  Glyphs glyphs_{true};
  GlyphTable table_ = testing::GlyphTableOf(glyphs_);
};

TEST_F(JsonLinesPrinterTest, EveryRecordIsAJsonLineWhateverItsBytes) {
  const PairAnswer found{kHostile, kHostile, true, kHostile, kHostile, 7};
  Json line = LineOf([&](AnswerSink& sink) { sink.Answer(found); });
  EXPECT_EQ(line["type"], "answer");
  EXPECT_EQ(TextOf(line["area_code"]), kHostile);
  EXPECT_EQ(line["city"], Shown(kHostile));
  EXPECT_EQ(line["area_entry"], Shown(kHostile));

  line = LineOf([&](AnswerSink& sink) { sink.CityLine({kHostile, kHostile, 3}); });
  EXPECT_EQ(line["name"], Shown(kHostile));
  EXPECT_EQ(line["area_code"], Shown(kHostile));

  NumberRecord invalid;
  invalid.input = kHostile;
  invalid.error = kUtf8Hostile;
  line = LineOf([&](AnswerSink& sink) { sink.Number(invalid); });
  EXPECT_EQ(TextOf(line["input"]), kHostile);
  EXPECT_EQ(TextOf(line["error"]), kUtf8Hostile);
  EXPECT_TRUE(line["error"].is_string());

  const std::array<std::string_view, 2> exchanges = {kHostile, "200"};
  const std::array<PairAnswer, 1> elsewhere = {found};
  CityRecord city{kHostile, kHostile, kHostile, 4, exchanges, elsewhere};
  line = LineOf([&](AnswerSink& sink) { sink.City(city); });
  EXPECT_EQ(line["exchanges"][0], Shown(kHostile));
  EXPECT_EQ(line["answered_elsewhere"][0]["city"], Shown(kHostile));

  const Finding finding(FindingCode::kEmptyCity, {2, 1}, {2, 5}, {TextArgument(kHostile)});
  line = LineOf([&](AnswerSink& sink) { sink.CheckFinding(kHostile, finding); });
  EXPECT_EQ(TextOf(line["file"]), kHostile);
  EXPECT_EQ(line["message"], Shown(FindingMessage(finding)));
  EXPECT_EQ(line["end_column"], 5);

  line = LineOf(
      [&](AnswerSink& sink) { sink.FindingsNotShown(kHostile, FindingCode::kEmptyCity, 3); });
  EXPECT_EQ(TextOf(line["file"]), kHostile);
  line = LineOf([&](AnswerSink& sink) { sink.FileSummary(CheckSummary{kHostile, 1, 2, {}}); });
  EXPECT_EQ(TextOf(line["file"]), kHostile);

  DiffRecord changed{DiffKind::kChanged, kHostile, kHostile, found, found};
  line = LineOf([&](AnswerSink& sink) { sink.Difference(changed); });
  EXPECT_EQ(line["old"]["city"], Shown(kHostile));
  DiffRecord added{DiffKind::kAdded, "201", "200", NotFound("201", "200"), found};
  line = LineOf([&](AnswerSink& sink) { sink.Difference(added); });
  EXPECT_EQ(line["type"], "added");
  EXPECT_TRUE(line["old"].is_null());

  for (const auto& write :
       std::vector<std::function<void(AnswerSink&)>>{[](AnswerSink& sink) { sink.CityTotal(5); },
                                                     [](AnswerSink& sink) {
                                                       sink.NumbersSummary({4, 1, 2, 1});
                                                     },
                                                     [](AnswerSink& sink) {
                                                       sink.DifferenceSummary({1, 2, 3});
                                                     }}) {
    EXPECT_TRUE(LineOf(write).is_object());
  }
}

}  // namespace
}  // namespace voradial
