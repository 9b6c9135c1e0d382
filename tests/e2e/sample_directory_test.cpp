// The bundled sample directory answers searches as the public numbering table says:
// pairs drawn from a table of answers worked out from that table, not from the file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cp437.hpp"
#include "program_session.hpp"

namespace voradial::e2e {
namespace {

struct Answer {
  std::string area;
  std::string exchange;
  bool found;
  std::string city;        // as code-page-437 bytes
  std::string area_entry;  // as code-page-437 bytes
};

// UTF-8 text as the code-page-437 bytes the screen shows.
std::string ScreenBytes(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code_point = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      code_point = lead & 0x07u, length = 4;
    } else if (lead >= 0xE0) {
      code_point = lead & 0x0Fu, length = 3;
    } else if (lead >= 0xC0) {
      code_point = lead & 0x1Fu, length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    i += length;
    const int code = harness::Cp437Code(code_point);
    bytes += static_cast<char>(code < 0 ? '?' : code);
  }
  return bytes;
}

// The row without the progress dots at its end.
std::string WithoutDots(std::string row) {
  while (!row.empty() && row.back() == '.') row.pop_back();
  return row;
}

std::vector<Answer> LoadAnswers() {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/nanp-answers-sample.tsv");
  std::vector<Answer> answers;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    fields.resize(5);
    answers.push_back({fields[0], fields[1], fields[2] == "found", ScreenBytes(fields[3]),
                       ScreenBytes(fields[4])});
  }
  return answers;
}

TEST(SampleDirectory, SearchesGiveTheAnswersOfTheNumberingTable) {
  const std::vector<Answer> answers = LoadAnswers();
  ASSERT_GE(answers.size(), 30u);
  TerminalSession session(ProgramIn(EXAMPLES_DIR));
  for (const Answer& answer : answers) {
    const std::string pair = answer.area + "-" + answer.exchange;
    ASSERT_TRUE(WaitForMenu(session)) << pair << "\n" << session.Dump();
    session.Type("1\r");
    ASSERT_TRUE(session.WaitForText(5, 1, "###")) << pair;
    session.Type(answer.area + "\r");
    ASSERT_TRUE(session.WaitForText(5, 5, "###")) << pair;
    session.Type(answer.exchange + "\r");
    // The answer is complete once its last row is there: the confirmation on row 10, or
    // the apology on row 8; progress dots that ran on past row 5 stay right of the texts.
    ASSERT_TRUE(session.WaitFor([&] {
      if (answer.found) {
        return session.TextAt(5, 10, 14) == "Exchange Found" &&
               WithoutDots(session.RowText(8, true)) ==
                   WithoutDots("Exchange city: " + answer.city) &&
               WithoutDots(session.RowText(9, true)) ==
                   WithoutDots("Area Code: " + answer.area_entry) &&
               WithoutDots(session.RowText(10, true)) ==
                   "You may reach this exchange through Telvora!";
      }
      return session.TextAt(5, 10, 18) == "Exchange not found" &&
             WithoutDots(session.RowText(8, true)) ==
                 "We're sorry! That exchange is not currently supported!";
    })) << pair
        << (answer.found ? " found in " : " not found") << answer.city << "\n"
        << session.Dump();
    session.Type(" ");
  }
}

}  // namespace
}  // namespace voradial::e2e
