/*
 * Answers the service's questions by running the program's own questions with a printer that
 * writes into strings. Single answers borrow a printer kept per thread, pointed at the caller's
 * string for each one and flushed at the end. A call log has a printer and a question of its own
 * for its whole length: Take cuts lines, State batches them, and Finish adds the rest and the
 * summary. Output may sit in OutputBlocks until a flush, so a string is complete only after one.
 */
#include "service/api_answers.hpp"

#include <array>
#include <vector>

#include "app/case_blind_find.hpp"
#include "app/cities_question.hpp"
#include "app/entry_field.hpp"
#include "app/exchange_search.hpp"
#include "app/numbers_question.hpp"
#include "app/output_blocks.hpp"
#include "app/printers.hpp"
#include "app/search_question.hpp"
#include "directory/code_characters.hpp"
#include "platform/glyphs.hpp"
#include "runtime/quoted_text.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "service/memory_directory.hpp"
#include "service/string_destination.hpp"

namespace voradial {

namespace {

// The printer of the JSON Lines form, its blocks going to a string of the caller's; one
// per thread, made once, for the answers of one object.
class StringPrinter {
 public:
  explicit StringPrinter(Action question, OutputForm form = OutputForm::kJsonLines)
      : blocks_(destination_),
        printer_(MakePrinter(form, blocks_, blocks_, PrinterGlyphs{Utf8Glyphs(), Utf8Glyphs()})) {
    printer_->Begin(question);
  }
  // Must come before each answer: the printer outlives the call, and its destination would
  // otherwise still point at the string of the answer before.
  AnswerSink& Into(std::string& target) {
    destination_.Point(&target);
    return *printer_;
  }
  void Done() { blocks_.Flush(); }

 private:
  // The order matters: the blocks write to the destination and the printer to the blocks, so each
  // is built after what it uses and destroyed before it.
  StringDestination destination_;
  OutputBlocks blocks_;
  std::unique_ptr<AnswerSink> printer_;
};

// The printers of one record, one per thread for each question and form.
StringPrinter& ThreadPrinter(Action question, OutputForm form = OutputForm::kJsonLines) {
  // Per thread, so requests on different threads never share a printer's blocks or target. The
  // search printer is JSON Lines whatever form is asked for; those for numbers are made when first
  // needed.
  thread_local StringPrinter search(Action::kSearch);
  thread_local std::array<std::unique_ptr<StringPrinter>, kServedFormCount> numbers;
  if (question == Action::kSearch) return search;
  auto& printer = numbers[ServedFormIndex(form)];
  if (!printer) printer = std::make_unique<StringPrinter>(Action::kNumbers, form);
  return *printer;
}

bool IsThreeCodeCharacters(std::string_view code) { return CodeNumberOf(code) >= 0; }

// Keeps the validity and reason of the numbers it hands on.
class NumberOutcomes final : public AnswerSink {
 public:
  explicit NumberOutcomes(AnswerSink& next) : next_(next) {}
  void Number(const NumberRecord& record) override {
    // With no record handed on, outcome_ keeps its default of valid; the caller tells that case by
    // the output that was not written.
    outcome_.valid = record.valid;
    if (!record.valid) outcome_.reason = std::string(record.error);
    next_.Number(record);
  }
  const NumberOutcome& Outcome() const { return outcome_; }

 private:
  AnswerSink& next_;
  NumberOutcome outcome_;
};

}  // namespace

const GlyphTable& Utf8Glyphs() {
  static const GlyphTable table = [] {
    static const Glyphs glyphs(true);
    GlyphTable made{};
    for (std::size_t code = 0; code < made.size(); ++code) {
      made[code] = glyphs.Of(static_cast<std::uint8_t>(code));
    }
    return made;
  }();
  return table;
}

std::string SearchCodeProblem(const char* what, std::string_view code) {
  if (RestrictedFieldCanGive(code, kCodeFieldWidth)) return {};
  return std::string("invalid ") + what + " " + Quoted(code) + ": up to " +
         std::to_string(kCodeFieldWidth) + " of the characters " + std::string(kFieldCharacters);
}

void AnswerSearch(const DirectoryRelease& release, std::string_view area_code,
                  std::string_view exchange, std::string& out) {
  StringPrinter& printer = ThreadPrinter(Action::kSearch);
  AnswerSink& sink = printer.Into(out);
  if (IsThreeCodeCharacters(area_code) && IsThreeCodeCharacters(exchange)) {
    sink.Answer(release.index.Find(area_code, exchange));
  } else {
    // Codes the index does not hold: the search's own pass over the release's lines.
    MemoryDirectory files(release.bytes);
    SilentConsole console;
    Runtime runtime(console, files);
    AskSearch(runtime, Text(area_code), Text(exchange), sink);
  }
  printer.Done();
}

NumberOutcome AnswerNumber(const DirectoryRelease& release, std::string_view input,
                           std::string& out, OutputForm form) {
  StringPrinter& printer = ThreadPrinter(Action::kNumbers, form);
  NumberOutcomes outcomes(printer.Into(out));
  NumbersQuestion question(release.index, outcomes);
  // Neither the question's Finish nor the printer's End follows, which is what keeps the summary
  // out.
  question.TakeLine(input);
  printer.Done();
  return outcomes.Outcome();
}

std::string TableHeader(Action question, OutputForm form) {
  std::string header;
  StringDestination destination(&header);
  OutputBlocks blocks(destination);
  const std::unique_ptr<AnswerSink> printer =
      MakePrinter(form, blocks, blocks, PrinterGlyphs{Utf8Glyphs(), Utf8Glyphs()}, true);
  printer->Begin(question);
  printer->End();
  blocks.Flush();
  return header;
}

// The room set aside for the answers of one piece of a call log.
constexpr std::size_t kOutputRoom = 4 << 20;

struct NumbersStream::State {
  State(const DirectoryRelease& release, std::string& output, OutputForm form, bool header)
      : destination(&output),
        blocks(destination),
        printer(
            MakePrinter(form, blocks, blocks, PrinterGlyphs{Utf8Glyphs(), Utf8Glyphs()}, header)),
        question(release.index, *printer) {}
  StringDestination destination;
  OutputBlocks blocks;
  std::unique_ptr<AnswerSink> printer;
  NumbersQuestion question;
  // Views, not copies: the bytes behind them must stay in place until Flush has handed them to the
  // question.
  std::array<std::string_view, NumbersQuestion::kBatch> batch;
  std::size_t batched = 0;

  void Line(std::string_view line) {
    batch[batched++] = line;
    if (batched == batch.size()) Flush();
  }
  void Flush() {
    if (batched > 0) question.TakeLines(std::span(batch).first(batched));
    batched = 0;
  }
};
// State keeps the address of output_ and uses the release's index, so the class declares release_
// and output_ before state_: they exist when it is built and outlive it.
NumbersStream::NumbersStream(std::shared_ptr<const DirectoryRelease> release, OutputForm form,
                             bool header)
    : release_(std::move(release)),
      state_(std::make_unique<State>(*release_, output_, form, header)) {
  output_.reserve(kOutputRoom);
  state_->printer->Begin(Action::kNumbers);
}

// Defined here, where State is complete, as unique_ptr needs it to delete one.
NumbersStream::~NumbersStream() = default;

// For the pieces "2012001234\n3012" and "001234\n", the first call answers 2012001234 and keeps
// 3012; the second completes it to 3012001234, answers that and keeps nothing.
void NumbersStream::Take(std::string_view bytes) {
  std::size_t start = 0;
  if (!partial_.empty()) {
    const auto end = bytes.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(bytes);
      return;
    }
    partial_.append(bytes.substr(0, end));
    state_->Line(partial_);
    state_->Flush();  // the line's view lives in partial_ only until here
    partial_.clear();
    start = end + 1;
  }
  for (;;) {
    const auto end = bytes.find('\n', start);
    if (end == std::string_view::npos) break;
    state_->Line(bytes.substr(start, end - start));
    start = end + 1;
  }
  // The batched views point into the caller's bytes, which may be overwritten once this call
  // returns, so no batch may outlast it.
  state_->Flush();
  partial_.append(bytes.substr(start));
  state_->blocks.Flush();
}

void NumbersStream::Finish() {
  if (!partial_.empty()) {
    state_->Line(partial_);
    state_->Flush();
    partial_.clear();
  }
  // The question closes first, as its summary goes through the printer; the flush comes last, to
  // bring it all into output_.
  state_->question.Finish();
  state_->printer->End();
  state_->blocks.Flush();
}

std::uint64_t NumbersStream::Answered() const { return state_->question.Summary().numbers; }

CityNamePick::CityNamePick(std::string_view typed) {
  const CitySelection selection = CitiesNamed(CodesOfTypedText(typed, true));
  codes_ = selection.text;
  matches_none_ = selection.matches_none;
}

bool CityNamePick::operator()(const DirectoryRelease::City& city) const {
  // matches_none_ is tested first, so that codes_ is not searched for when the typed text can
  // match no name.
  return !matches_none_ && NameContains(city.name, codes_);
}

bool CityFiledUnder(const DirectoryRelease::City& city, std::string_view area_code) {
  return city.area_code && *city.area_code == area_code;
}

bool IsAreaCodeText(std::string_view text) {
  if (text.size() != 3) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace voradial
