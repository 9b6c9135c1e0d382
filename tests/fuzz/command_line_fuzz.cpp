// Fuzzes the command-line parser. Two kinds of input:
//
// - Any argument vector, of option names (whole, shortened, with values), codes, file
//   names and bytes as they come: the parser gives a command that holds together (codes
//   the search's fields can give, an area code of three digits, a form and a --header
//   the question answers in, --max-findings with --check alone, files for the question
//   that takes them) or a usage error of one non-empty line free of control bytes and
//   made of whole UTF-8 characters; and a "--" added at the end of
//   one that has none changes nothing.
// - A command built from its parts (the options that change how a question runs, one
//   question with its value or operands, the operands), written with every option before
//   the question and its operands after a "--": a plain model of the option table's
//   rules tells whether it is right and what it asks. The same command written with the
//   options anywhere between the question and its operands (also before a FILE...
//   question's operands), with "--" or without where no operand could be taken for an
//   option, with names shortened and with the first operand of --search or --diff given
//   as the option's value, asks the same, or is wrong too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/option_table.hpp"
#include "fuzz_check.hpp"

namespace voradial {
namespace {

// ---- What every command line gives ----

// Whether the text is whole UTF-8 characters, none a control (C0, DEL, C1).
bool IsPlainLine(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x20 || lead == 0x7F) return false;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    if (at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    if (point <= 0x9F) return false;  // C1
    at += length;
  }
  return true;
}

// Up to three of the characters 0-9 . - , : what a search field gives.
bool IsFieldCode(const std::string& code) {
  return code.size() <= 3 && code.find_first_not_of("0123456789.-,") == std::string::npos;
}

bool IsThreeDigitCode(const std::string& code) {
  return code.size() == 3 && code.find_first_not_of("0123456789") == std::string::npos;
}

const OptionRow* QuestionRowOf(Action action) {
  for (const OptionRow& row : kOptionTable) {
    if (AsksAQuestion(row) && row.action == action) return &row;
  }
  return nullptr;
}

// The form of a form option's one bit.
OutputForm FormOf(unsigned bit) {
  for (const OutputForm form :
       {OutputForm::kTabSeparated, OutputForm::kCsv, OutputForm::kJsonLines}) {
    if (FormBit(form) == bit) return form;
  }
  return OutputForm::kPlainText;
}

bool IsTable(OutputForm form) {
  return form == OutputForm::kTabSeparated || form == OutputForm::kCsv;
}

void CheckHoldsTogether(const CommandLine& command) {
  if (command.action == Action::kUsageError) {
    Check(!command.message.empty());
    Check(IsPlainLine(command.message));
    return;
  }
  Check(command.message.empty());
  const OptionRow* question = QuestionRowOf(command.action);
  if (question == nullptr) {
    Check(command.form == OutputForm::kPlainText && !command.header);
  } else {
    Check((question->forms & FormBit(command.form)) != 0);
  }
  Check(!command.header || IsTable(command.form));
  Check(command.max_findings >= 1 && command.max_findings <= 999'999'999);
  Check(command.max_findings == 100 || command.action == Action::kCheck);
  Check(command.check_files.empty() || command.action == Action::kCheck);
  if (command.action != Action::kServe) {
    Check(command.serve_address.empty() && command.serve_threads == 0 &&
          command.max_connections == 0 && !command.quiet && !command.serve_with_errors);
  }
  Check(command.serve_threads <= 1024);
  Check(command.number_files.empty() || command.action == Action::kNumbers);
  if (command.action == Action::kSearch) {
    Check(IsFieldCode(std::string(command.area_code)) &&
          IsFieldCode(std::string(command.exchange)));
  } else {
    Check(command.area_code.empty() && command.exchange.empty());
  }
  if (command.action == Action::kDiff) {
    Check(!(command.diff_old == "-" && command.diff_new == "-"));
  } else {
    Check(command.diff_old.empty() && command.diff_new.empty());
  }
  if (command.action == Action::kArea) Check(IsThreeDigitCode(command.question_text));
  if (command.action != Action::kArea && command.action != Action::kCity) {
    Check(command.question_text.empty());
  }
}

bool Same(const CommandLine& a, const CommandLine& b) {
  return a.action == b.action && a.directories == b.directories && a.area_code == b.area_code &&
         a.exchange == b.exchange && a.check_files == b.check_files &&
         a.max_findings == b.max_findings && a.diff_old == b.diff_old && a.diff_new == b.diff_new &&
         a.number_files == b.number_files && a.question_text == b.question_text &&
         a.form == b.form && a.header == b.header && a.serve_address == b.serve_address &&
         a.serve_threads == b.serve_threads && a.max_connections == b.max_connections &&
         a.quiet == b.quiet && a.serve_with_errors == b.serve_with_errors && a.message == b.message;
}

CommandLine Parsed(const std::vector<std::string>& arguments) {
  CommandLine command = ParseCommandLine(arguments);
  CheckHoldsTogether(command);
  return command;
}

// ---- Any argument vector ----

std::string ArgumentOf(FuzzedDataProvider& data) {
  static constexpr const char* kWords[] = {
      "--",
      "-",
      "-C",
      "-Cdir",
      "-h",
      "-hC",
      "-x",
      "--search",
      "--search=201",
      "--search=",
      "--se",
      "--diff",
      "--diff=-",
      "--list",
      "--check",
      "--ch",
      "--c",
      "--max-findings",
      "--max-findings=5",
      "--max",
      "--numbers",
      "--city",
      "--city=ab",
      "--area",
      "--area=201",
      "--answers",
      "--tsv",
      "--csv",
      "--json",
      "--js",
      "--json=1",
      "--header",
      "--help",
      "--version",
      "--directory=d",
      "--dir",
      "--x",
      "201",
      "200",
      "-1",
      ".,-",
      "2a",
      "old.dat",
      "new.dat",
      "0",
      "1000000000",
      "--list=",
      "-C-",
      "--serve",
      "--serve=:80",
      "--threads=4",
      "--threads",
      "--quiet",
      "--max-connections=0",
      "--serve-with-errors",
      "127.0.0.1:8080",
  };
  if (data.ConsumeIntegralInRange(0, 3) == 0) return data.ConsumeRandomLengthString(10);
  return kWords[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords) - 1)];
}

void RunAnyArguments(FuzzedDataProvider& data) {
  std::vector<std::string> arguments{"voradial"};
  const int count = data.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < count; ++i) arguments.push_back(ArgumentOf(data));
  const CommandLine command = Parsed(arguments);
  if (command.action == Action::kUsageError || command.action == Action::kHelp ||
      command.action == Action::kVersion) {
    return;
  }
  for (const std::string& argument : arguments) {
    if (argument == "--") return;  // a second one would be an operand
  }
  arguments.emplace_back("--");
  Check(Same(Parsed(arguments), command));
}

// ---- A command built from its parts ----

enum class Modifier { kForm, kHeader, kDirectory, kMaxFindings, kServeFlag, kThreads };

// An option that changes how the question runs, as the arguments it is written in.
struct ModifierUnit {
  Modifier kind;
  const OptionRow* row;
  std::string value;  // -C's directory, --max-findings' number
  int spelling = 0;
};

const OptionRow& RowNamed(std::string_view name) {
  for (const OptionRow& row : kOptionTable) {
    if (row.name == name) return row;
  }
  Check(false);
  return kOptionTable[0];
}

// The option's long name, "--" and the whole name or a part of it that no other name
// starts with.
std::string LongNameOf(const OptionRow& row, std::size_t length) {
  const std::string_view part = row.name.substr(0, length);
  int starting = 0;
  for (const OptionRow& other : kOptionTable) starting += other.name.starts_with(part) ? 1 : 0;
  return "--" + std::string(starting == 1 ? part : row.name);
}

std::vector<std::string> WrittenModifier(const ModifierUnit& unit, std::size_t length) {
  const std::string name = LongNameOf(*unit.row, length);
  switch (unit.kind) {
    case Modifier::kDirectory:
      if (unit.spelling == 0) return {"-C", unit.value};
      if (unit.spelling == 1 && !unit.value.empty()) return {"-C" + unit.value};
      return {name + "=" + unit.value};
    case Modifier::kMaxFindings:
    case Modifier::kThreads:
      if (unit.spelling == 0) return {name, unit.value};
      return {name + "=" + unit.value};
    default:
      return {name};
  }
}

struct Built {
  const OptionRow* question = nullptr;
  std::string value;          // of --city, --area
  bool value_joined = false;  // --city=TEXT
  bool first_joined = false;  // --search=AREA EXCHANGE: the first operand as the value
  std::vector<ModifierUnit> modifiers;
  std::vector<std::string> operands;
};

std::vector<std::string> WrittenQuestion(const Built& built, std::size_t length) {
  const std::string name = LongNameOf(*built.question, length);
  if (built.question->operands == Operands::kValue) {
    if (built.value_joined) return {name + "=" + built.value};
    return {name, built.value};
  }
  if (built.question->operands == Operands::kTwo && built.first_joined) {
    return {name + "=" + built.operands[0]};
  }
  return {name};
}

// The operands written after the question (the first of them in its value when joined).
std::vector<std::string> OperandsAfter(const Built& built) {
  std::vector<std::string> operands = built.operands;
  if (built.question != nullptr && built.question->operands == Operands::kTwo &&
      built.first_joined) {
    operands.erase(operands.begin());
  }
  return operands;
}

// What the model says the command asks, or nullopt when it is wrong.
std::optional<CommandLine> ModelOf(const Built& built) {
  CommandLine command;
  const OptionRow* form = nullptr;
  bool header = false;
  bool max_findings = false;
  bool serving = false;  // an option that goes with --serve alone
  for (const ModifierUnit& unit : built.modifiers) {
    switch (unit.kind) {
      case Modifier::kForm:
        if (form != nullptr && form != unit.row) return std::nullopt;
        form = unit.row;
        break;
      case Modifier::kHeader:
        header = true;
        break;
      case Modifier::kDirectory:
        command.directories.push_back(unit.value);
        break;
      case Modifier::kMaxFindings: {
        const std::string& n = unit.value;
        if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(n) == 0) {
          return std::nullopt;
        }
        command.max_findings = std::stoul(n);
        max_findings = true;
        break;
      }
      case Modifier::kServeFlag:
        (unit.row->name == "quiet" ? command.quiet : command.serve_with_errors) = true;
        serving = true;
        break;
      case Modifier::kThreads: {
        const std::string& n = unit.value;
        if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(n) == 0 || std::stoul(n) > 1024) {
          return std::nullopt;
        }
        command.serve_threads = static_cast<unsigned>(std::stoul(n));
        serving = true;
        break;
      }
    }
  }
  const OptionRow* question = built.question;
  if (question == nullptr) {
    if (form != nullptr || header || max_findings || serving || !built.operands.empty()) {
      return std::nullopt;
    }
    return command;
  }
  command.action = question->action;
  if (form != nullptr && (question->forms & form->asks_form) == 0) return std::nullopt;
  command.form = form != nullptr ? FormOf(form->asks_form) : FirstFormOf(*question);
  if (header && !IsTable(command.form)) return std::nullopt;
  command.header = header;
  if (max_findings && question->action != Action::kCheck) return std::nullopt;
  if (serving && question->action != Action::kServe) return std::nullopt;
  switch (question->operands) {
    case Operands::kNone:
      if (!built.operands.empty()) return std::nullopt;
      break;
    case Operands::kValue:
      if (!built.operands.empty()) return std::nullopt;
      if (question->action == Action::kArea && !IsThreeDigitCode(built.value)) return std::nullopt;
      command.question_text = built.value;
      break;
    case Operands::kTwo:
      if (built.operands.size() != 2) return std::nullopt;
      if (question->action == Action::kSearch) {
        if (!IsFieldCode(built.operands[0]) || !IsFieldCode(built.operands[1])) return std::nullopt;
        command.area_code = built.operands[0];
        command.exchange = built.operands[1];
      } else {
        if (built.operands[0] == "-" && built.operands[1] == "-") return std::nullopt;
        command.diff_old = built.operands[0];
        command.diff_new = built.operands[1];
      }
      break;
    case Operands::kFiles:
      if (question->action == Action::kServe) {  // one address, or none
        if (built.operands.size() > 1) return std::nullopt;
        if (!built.operands.empty()) command.serve_address = built.operands[0];
        break;
      }
      (question->action == Action::kCheck ? command.check_files : command.number_files) =
          built.operands;
      break;
  }
  return command;
}

std::string OperandOf(FuzzedDataProvider& data) {
  static constexpr const char* kOperands[] = {"201",    "200", "-1",   "",        ".,-",
                                              "-",      "2a",  "1234", "old.dat", "new",
                                              "--json", "-C",  "a b",  "="};
  if (data.ConsumeIntegralInRange(0, 4) == 0) return data.ConsumeRandomLengthString(6);
  return kOperands[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kOperands) - 1)];
}

Built BuiltOf(FuzzedDataProvider& data) {
  Built built;
  std::vector<const OptionRow*> questions;
  for (const OptionRow& row : kOptionTable) {
    if (AsksAQuestion(row)) questions.push_back(&row);
  }
  const std::size_t pick = data.ConsumeIntegralInRange<std::size_t>(0, questions.size());
  if (pick < questions.size()) built.question = questions[pick];
  const int modifiers = data.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < modifiers; ++i) {
    ModifierUnit unit{};
    unit.spelling = data.ConsumeIntegralInRange(0, 2);
    switch (data.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1: {
        static constexpr const char* kForms[] = {"tsv", "csv", "json"};
        unit.kind = Modifier::kForm;
        unit.row = &RowNamed(kForms[data.ConsumeIntegralInRange(0, 2)]);
        break;
      }
      case 2:
        unit.kind = Modifier::kHeader;
        unit.row = &RowNamed("header");
        break;
      case 3:
        unit.kind = Modifier::kDirectory;
        unit.row = &RowNamed("directory");
        unit.value = OperandOf(data);
        break;
      case 6:
        unit.kind = Modifier::kServeFlag;
        unit.row = &RowNamed(data.ConsumeBool() ? "quiet" : "serve-with-errors");
        break;
      case 7: {
        static constexpr const char* kThreads[] = {"1", "4", "1024", "1025", "0", "x"};
        unit.kind = Modifier::kThreads;
        unit.row = &RowNamed("threads");
        unit.value = kThreads[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kThreads) - 1)];
        break;
      }
      default: {
        static constexpr const char* kCounts[] = {"1",          "100", "999999999", "0",
                                                  "1000000000", "x",   ""};
        unit.kind = Modifier::kMaxFindings;
        unit.row = &RowNamed("max-findings");
        unit.value =
            data.ConsumeBool()
                ? kCounts[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kCounts) - 1)]
                : data.ConsumeRandomLengthString(4);
        break;
      }
    }
    built.modifiers.push_back(unit);
  }
  std::size_t operands = 0;
  if (built.question == nullptr || built.question->operands == Operands::kNone ||
      built.question->operands == Operands::kValue) {
    operands = data.ConsumeIntegralInRange(0, 5) == 0 ? 1 : 0;
  } else if (built.question->operands == Operands::kTwo) {
    operands = data.ConsumeIntegralInRange(0, 5) == 0 ? data.ConsumeIntegralInRange(0, 3) : 2;
  } else {
    operands = data.ConsumeIntegralInRange(0, 3);
  }
  for (std::size_t i = 0; i < operands; ++i) built.operands.push_back(OperandOf(data));
  if (built.question != nullptr) {
    built.value = built.question->action == Action::kArea && data.ConsumeBool()
                      ? std::string(data.ConsumeBool() ? "201" : "2O1")
                      : OperandOf(data);
    built.value_joined = data.ConsumeBool();
    built.first_joined =
        built.question->operands == Operands::kTwo && !built.operands.empty() && data.ConsumeBool();
  }
  return built;
}

// Whether the operand is read as one wherever it stands among the question's operands,
// with none of them taken yet or still awaited.
bool TakenAsOperand(const Built& built, const std::string& operand, bool awaited) {
  if (operand == "-" || !operand.starts_with('-')) return true;
  return awaited && operand.size() > 1 && operand[1] != '-' && built.question != nullptr &&
         built.question->action == Action::kSearch && IsFieldCode(operand);
}

void RunBuilt(FuzzedDataProvider& data) {
  const Built built = BuiltOf(data);
  const std::optional<CommandLine> model = ModelOf(built);
  const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(1, 14);

  // Every option first, the operands after "--".
  std::vector<std::string> canonical{"voradial"};
  for (const ModifierUnit& unit : built.modifiers) {
    for (std::string& argument : WrittenModifier(unit, 99))
      canonical.push_back(std::move(argument));
  }
  if (built.question != nullptr) {
    for (std::string& argument : WrittenQuestion(built, 99))
      canonical.push_back(std::move(argument));
  }
  canonical.emplace_back("--");
  for (const std::string& operand : OperandsAfter(built)) canonical.push_back(operand);
  const CommandLine asked = Parsed(canonical);
  if (model) {
    Check(Same(asked, *model));
  } else {
    Check(asked.action == Action::kUsageError);
  }

  // The same with the options spread among the question and its operands.
  const std::vector<std::string> after = OperandsAfter(built);
  const bool two = built.question != nullptr && built.question->operands == Operands::kTwo;
  bool plain = true;  // whether every operand is read as one without "--"
  for (const std::string& operand : after) {
    plain = plain &&
            TakenAsOperand(built, operand, two && after.size() + (built.first_joined ? 1 : 0) <= 2);
  }
  const bool ended = !plain || data.ConsumeBool();
  // The parts in order: the question (with its value), then its operands; those of a
  // FILE... question may stand before it too, unless after "--".
  std::vector<std::vector<std::string>> parts;
  if (built.question != nullptr) parts.push_back(WrittenQuestion(built, length));
  std::vector<std::vector<std::string>> operand_parts;
  for (const std::string& operand : after) operand_parts.push_back({operand});
  const bool files = built.question != nullptr && built.question->operands == Operands::kFiles;
  std::size_t before = 0;
  if (files && !ended) before = data.ConsumeIntegralInRange<std::size_t>(0, operand_parts.size());
  parts.insert(parts.begin(), operand_parts.begin(),
               operand_parts.begin() + static_cast<std::ptrdiff_t>(before));
  const std::size_t options_end = parts.size();  // where "--" goes when it is written
  parts.insert(parts.end(), operand_parts.begin() + static_cast<std::ptrdiff_t>(before),
               operand_parts.end());
  // The options, in their order, each before a part chosen at random (before "--").
  std::vector<std::string> spread{"voradial"};
  std::size_t next_modifier = 0;
  for (std::size_t part = 0; part <= parts.size(); ++part) {
    if (ended && part == options_end) {
      for (; next_modifier < built.modifiers.size(); ++next_modifier) {
        for (std::string& argument : WrittenModifier(built.modifiers[next_modifier], length)) {
          spread.push_back(std::move(argument));
        }
      }
      spread.emplace_back("--");
    }
    while (next_modifier < built.modifiers.size() && (part == parts.size() || data.ConsumeBool())) {
      if (ended && part > options_end) break;
      for (std::string& argument : WrittenModifier(built.modifiers[next_modifier++], length)) {
        spread.push_back(std::move(argument));
      }
    }
    if (part < parts.size()) {
      for (const std::string& argument : parts[part]) spread.push_back(argument);
    }
  }
  const CommandLine spread_asked = Parsed(spread);
  if (model) {
    Check(Same(spread_asked, *model));
  } else {
    Check(spread_asked.action == Action::kUsageError);
  }
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    voradial::RunAnyArguments(data);
  } else {
    voradial::RunBuilt(data);
  }
  return 0;
}
