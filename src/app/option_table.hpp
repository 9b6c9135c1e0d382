// The table of the program's options and the questions they ask: the parser, --help,
// the usage lines, the sentences of the usage errors, and the tests of the manual page
// and the shell completions all come from it. A new question is one row here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/command_line.hpp"

namespace voradial {

// What an option takes after it.
enum class Operands {
  kNone,
  kValue,  // one value: --name=VALUE, --name VALUE, -xVALUE or -x VALUE, as it stands
  kTwo,    // two operands (AREA EXCHANGE, OLD NEW): the first may be given as a value,
           // both may be given anywhere after the option, other options between them
  kFiles,  // the operands of the command line, none or many (FILE...)
};

// The output forms a question can answer in, as bits.
constexpr unsigned FormBit(OutputForm form) { return 1u << static_cast<unsigned>(form); }
inline constexpr unsigned kPlainText = FormBit(OutputForm::kPlainText);
inline constexpr unsigned kTabSeparated = FormBit(OutputForm::kTabSeparated);
inline constexpr unsigned kCsv = FormBit(OutputForm::kCsv);
inline constexpr unsigned kJsonLines = FormBit(OutputForm::kJsonLines);
// The forms that are tables, one row a record (app/table_printer.hpp).
inline constexpr unsigned kTables = kTabSeparated | kCsv;

struct OptionRow {
  std::string_view name;  // the long name, without "--"
  char short_name = 0;    // 0: none
  Operands operands = Operands::kNone;
  std::string_view operand_names;  // as --help and the usage lines show them
  // The question it asks (kScreen: none, the option changes how another one runs;
  // kHelp and kVersion act as soon as they are met).
  Action action = Action::kScreen;
  std::string_view help;  // --help's text, lines split by '\n'
  // A question: the forms it answers in; the first of them (in the order of OutputForm)
  // unless another is asked for.
  unsigned forms = 0;
  // An option that changes how a question runs goes with every question (the default),
  // with the questions that answer in the form it asks for (asks_form), with one
  // question alone (goes_with), or with the forms of with_forms only, given or the
  // question's first.
  unsigned asks_form = 0;
  Action goes_with = Action::kScreen;
  // A question with a value: why the value is refused ("invalid area code '20': three
  // digits"), or empty when it is taken; nullptr: any value is.
  std::string (*value_problem)(std::string_view value) = nullptr;
  unsigned with_forms = 0;
};

// The problem of a value of --area: anything but three digits.
std::string AreaCodeProblem(std::string_view value);

inline constexpr std::array<OptionRow, 21> kOptionTable = {{
    {"directory", 'C', Operands::kValue, "DIR", Action::kScreen,
     "change to DIR before anything else"},
    {"search", 0, Operands::kTwo, "AREA EXCHANGE", Action::kSearch,
     "search once, without a screen, and print the answer", kPlainText | kJsonLines},
    {"list", 0, Operands::kNone, "", Action::kList, "print every reachable city and their number",
     kPlainText | kTables | kJsonLines},
    {"check", 0, Operands::kFiles, "[FILE...]", Action::kCheck,
     "report the faults of directory files (voradial.dat\nunless told; - is standard input) as "
     "FILE:LINE:COLUMN",
     kPlainText | kJsonLines},
    {"max-findings", 0, Operands::kValue, "N", Action::kScreen,
     "show at most N findings of each code and file\n(1 to 999,999,999; 100)", 0, 0,
     Action::kCheck},
    {"diff", 0, Operands::kTwo, "OLD NEW", Action::kDiff,
     "print what the search answers differently in NEW", kPlainText | kJsonLines},
    {"numbers", 0, Operands::kFiles, "[FILE...]", Action::kNumbers,
     "answer every phone number of the FILEs (- or none:\nstandard input), one a line, "
     "in a table",
     kTables | kJsonLines},
    {"city", 0, Operands::kValue, "TEXT", Action::kCity,
     "every city whose name holds TEXT (any case), with\nthe exchanges listed after it",
     kPlainText | kTables | kJsonLines},
    {"area", 0, Operands::kValue, "AREA", Action::kArea,
     "every city filed under the area code AREA, likewise", kPlainText | kTables | kJsonLines, 0,
     Action::kScreen, AreaCodeProblem},
    {"answers", 0, Operands::kNone, "", Action::kAnswers,
     "the table of every area code and exchange that the\nsearch finds, with its answer",
     kTables | kJsonLines},
    {"tsv", 0, Operands::kNone, "", Action::kScreen,
     "answer in a tab-separated table (the plain form of\n--numbers and --answers)", 0,
     kTabSeparated},
    {"csv", 0, Operands::kNone, "", Action::kScreen, "answer in CSV (RFC 4180), one row a record",
     0, kCsv},
    {"serve", 0, Operands::kFiles, "[ADDRESS]", Action::kServe,
     "answer over HTTP at ADDRESS (127.0.0.1:8080; :PORT\nfor every interface) until SIGTERM",
     kPlainText | kJsonLines},
    {"threads", 0, Operands::kValue, "N", Action::kScreen,
     "serve on at most N threads (one per processor,\nup to 8)", 0, 0, Action::kServe},
    {"max-connections", 0, Operands::kValue, "N", Action::kScreen,
     "serve at most N connections at once (1024); past\nthem, new ones get 503", 0, 0,
     Action::kServe},
    {"serve-with-errors", 0, Operands::kNone, "", Action::kScreen,
     "serve a file in which --check finds errors", 0, 0, Action::kServe},
    {"quiet", 0, Operands::kNone, "", Action::kScreen, "log no line per request", 0, 0,
     Action::kServe},
    {"json", 0, Operands::kNone, "", Action::kScreen, "answer in JSON Lines, one object a line", 0,
     kJsonLines},
    {"header", 0, Operands::kNone, "", Action::kScreen,
     "begin a table with a row naming its columns", 0, 0, Action::kScreen, nullptr, kTables},
    {"help", 'h', Operands::kNone, "", Action::kHelp, "print this help and exit"},
    {"version", 0, Operands::kNone, "", Action::kVersion,
     "print the name and the version and exit"},
}};

// The form a question answers in unless asked for another: the first of its forms.
constexpr OutputForm FirstFormOf(const OptionRow& row) {
  for (const OutputForm form : {OutputForm::kPlainText, OutputForm::kTabSeparated, OutputForm::kCsv,
                                OutputForm::kJsonLines}) {
    if ((row.forms & FormBit(form)) != 0) return form;
  }
  return OutputForm::kPlainText;
}

// Whether the row asks a question (one of those of which only one may be given).
constexpr bool AsksAQuestion(const OptionRow& row) { return row.forms != 0; }

// "only one of --search, --list, ... and --answers may be given".
std::string OnlyOneQuestionMessage();
// "only one of --tsv, --csv and --json may be given".
std::string OnlyOneFormMessage();
// "option '--json' goes with --search, --list, ... or --answers", "option '--header'
// goes with --tsv or --csv" and the like.
std::string GoesWithMessage(const OptionRow& row);
// The line of the usage for a question's row: "voradial [-C DIR] --check [--json]
// [--max-findings N] [FILE...]".
std::string UsageLineOf(const OptionRow& row);

}  // namespace voradial
