#include "service/api_answers.hpp"

#include <array>
#include <vector>

#include "app/case_blind_find.hpp"
#include "app/entry_field.hpp"
#include "app/exchange_search.hpp"
#include "app/json_lines_writer.hpp"
#include "app/numbers_question.hpp"
#include "app/one_shot_lookup.hpp"
#include "app/output_blocks.hpp"
#include "directory/code_characters.hpp"
#include "platform/glyphs.hpp"
#include "runtime/quoted_text.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "service/memory_directory.hpp"

namespace voradial {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// A JSON Lines writer whose blocks go to a string of the caller's; one per thread, made
// once, for the answers of one object.
class StringJson {
 public:
  StringJson()
      : blocks_(kBlockSize, [this](std::string_view block) { target_->append(block); }),
        json_(blocks_, Utf8Glyphs()) {}
  JsonLinesWriter& Into(std::string& target) {
    target_ = &target;
    return json_;
  }
  void Done() { blocks_.Flush(); }
  OutputBlocks& Blocks() { return blocks_; }

 private:
  std::string* target_ = nullptr;
  OutputBlocks blocks_;
  JsonLinesWriter json_;
};

StringJson& ThreadJson() {
  thread_local StringJson json;
  return json;
}

bool IsThreeCodeCharacters(std::string_view code) { return CodeNumberOf(code) >= 0; }

// Keeps the validity and reason of the numbers it hands on.
class NumberOutcomes : public RecordWriter {
 public:
  explicit NumberOutcomes(RecordWriter& next) : next_(next) {}
  void Number(const NumberRecord& record) override {
    outcome_.valid = record.valid;
    if (!record.valid) outcome_.reason = std::string(record.error);
    next_.Number(record);
  }
  void Summary(const NumbersSummary& summary) override { next_.Summary(summary); }
  void City(const CityRecord& record) override { next_.City(record); }
  const NumberOutcome& Outcome() const { return outcome_; }

 private:
  RecordWriter& next_;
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
  StringJson& json = ThreadJson();
  JsonLinesWriter& writer = json.Into(out);
  if (IsThreeCodeCharacters(area_code) && IsThreeCodeCharacters(exchange)) {
    SearchRecord record;
    record.area_code = area_code;
    record.exchange = exchange;
    if (const auto answer = release.index.Find(area_code, exchange)) {
      record.found = true;
      record.city = answer->city;
      record.area_entry = answer->area_entry;
      record.line = answer->line;
    }
    writer.Search(record);
  } else {
    // Codes the index does not hold: the search's own pass over the release's lines.
    MemoryDirectory files(release.bytes);
    SilentConsole console;
    Runtime runtime(console, files);
    SearchRecordOnce(runtime, Text(area_code), Text(exchange),
                     [&writer](const SearchRecord& record) { writer.Search(record); });
  }
  json.Done();
}

NumberOutcome AnswerNumber(const DirectoryRelease& release, std::string_view input,
                           std::string& out) {
  StringJson& json = ThreadJson();
  NumberOutcomes outcomes(json.Into(out));
  NumbersQuestion question(release.index, outcomes);
  question.TakeLine(input);
  json.Done();
  return outcomes.Outcome();
}

struct NumbersStream::State {
  State(const DirectoryRelease& release, std::string& output)
      : blocks(kBlockSize, [&output](std::string_view block) { output.append(block); }),
        json(blocks, Utf8Glyphs()),
        question(release.index, json) {}
  OutputBlocks blocks;
  JsonLinesWriter json;
  NumbersQuestion question;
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

NumbersStream::NumbersStream(std::shared_ptr<const DirectoryRelease> release)
    : release_(std::move(release)), state_(std::make_unique<State>(*release_, output_)) {}

NumbersStream::~NumbersStream() = default;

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
  state_->question.Finish();
  state_->blocks.Flush();
}

std::uint64_t NumbersStream::Answered() const { return state_->question.Summary().numbers; }

bool CityNameHas(const DirectoryRelease::City& city, std::string_view text) {
  return NameContains(city.name, text);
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
