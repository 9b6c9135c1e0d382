// The answers of the service's questions as bytes: the same questions and the same JSON
// Lines writer as the options without a screen, asked of the release a request began
// with. The one place that knows how a request's question meets the program's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/command_line.hpp"
#include "app/glyph_table.hpp"
#include "service/directory_release.hpp"

namespace voradial {

// The screen's glyphs in UTF-8, made once for the service.
const GlyphTable& Utf8Glyphs();

// Why a code of a search is refused, as the command line words it; empty when taken.
std::string SearchCodeProblem(const char* what, std::string_view code);

// --json --search AREA EXCHANGE's object, the line end included.
void AnswerSearch(const DirectoryRelease& release, std::string_view area_code,
                  std::string_view exchange, std::string& out);

// One number as --json --numbers answers its line (the line end included), without the
// summary; false, with the reason, when it is no number.
struct NumberOutcome {
  bool valid = true;
  std::string reason;
};
NumberOutcome AnswerNumber(const DirectoryRelease& release, std::string_view input,
                           std::string& out, OutputForm form = OutputForm::kJsonLines);

// The header row of the question's table in a table form (TSV, CSV).
std::string TableHeader(Action question, OutputForm form);

// A call log answered as it comes, piece by piece, as --json --numbers answers it: the
// pieces are cut into lines here (a line may span pieces), and each piece's answers are
// taken out before the next piece is given, so memory stays bounded whatever the log.
class NumbersStream {
 public:
  // header: a table form's first row names the columns.
  NumbersStream(std::shared_ptr<const DirectoryRelease> release, OutputForm form, bool header);
  ~NumbersStream();
  NumbersStream(const NumbersStream&) = delete;
  NumbersStream& operator=(const NumbersStream&) = delete;

  // Answers the whole lines of the bytes; the bytes after the last line end wait.
  void Take(std::string_view bytes);
  // After the last piece: the last line (also without a line end) and the summary.
  void Finish();
  // The answers made so far; the caller sends and clears it.
  std::string& Output() { return output_; }
  std::uint64_t Answered() const;

 private:
  struct State;
  std::shared_ptr<const DirectoryRelease> release_;
  std::string output_;
  std::string partial_;
  std::unique_ptr<State> state_;
};

// Whether a city of the release is picked: by a part of its name (typed text in UTF-8,
// picked as --city picks it: its characters as the codes that show them, letters in any
// case), or by the area code it is filed under.
class CityNamePick {
 public:
  explicit CityNamePick(std::string_view typed);
  bool operator()(const DirectoryRelease::City& city) const;

 private:
  std::string codes_;
  bool matches_none_ = false;
};
bool CityFiledUnder(const DirectoryRelease::City& city, std::string_view area_code);

// Three digits: an area code as --area takes it.
bool IsAreaCodeText(std::string_view text);

}  // namespace voradial
