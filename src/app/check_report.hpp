// The records of a directory check and of a comparison of two directories, and the
// writers that turn them into output (as a compiler's findings, or as JSON Lines).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "directory/check_finding.hpp"
#include "directory/directory_checker.hpp"

namespace voradial {

// The end of one file's check.
struct CheckSummary {
  std::string_view file;
  std::uint64_t errors = 0;
  std::uint64_t warnings = 0;
  DirectoryCounts counts;
};

// What the search answers for one pair in one of the two directories compared.
struct DiffAnswer {
  std::string_view city;
  std::string_view area_entry;
  std::uint32_t line = 0;
};

enum class DiffKind { kAdded, kRemoved, kChanged };

// One pair that the two directories answer differently.
struct DiffRecord {
  DiffKind kind;
  std::string_view area_code;
  std::string_view exchange;
  std::optional<DiffAnswer> old_answer;
  std::optional<DiffAnswer> new_answer;
};

struct DiffCounts {
  std::uint64_t added = 0;
  std::uint64_t removed = 0;
  std::uint64_t changed = 0;
};

// Takes the records in order and writes them.
class ReportWriter {
 public:
  virtual ~ReportWriter() = default;
  virtual void WriteFinding(std::string_view file, const Finding& finding) = 0;
  // After the last finding of a code that is shown: how many more of it there are.
  virtual void WriteMore(std::string_view file, FindingCode code, std::uint64_t count) = 0;
  virtual void WriteCheckSummary(const CheckSummary& summary) = 0;
  virtual void WriteDifference(const DiffRecord& record) = 0;
  virtual void WriteDiffSummary(const DiffCounts& counts) = 0;
};

// Where a writer's bytes go: standard output or standard error.
using OutputBytes = std::function<void(std::string_view bytes)>;
// Appends the directory's bytes to out as the screen shows them (code page 437 glyphs).
using ShowDirectoryBytes = std::function<void(std::string& out, std::string_view bytes)>;

}  // namespace voradial
