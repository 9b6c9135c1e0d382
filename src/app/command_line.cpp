/*
 * Turns the argument list into one CommandLine by walking it once against kOptionTable, and builds
 * the help, usage and error texts from the same table. Each option goes through Take, which may
 * also consume the argument after it, while operands are set aside. Finish then hands the operands
 * to the question and checks which options go together, so those checks do not depend on the order
 * on the command line. Wrong input comes back as a CommandLine with the action kUsageError and a
 * message; an empty string from the checking helpers means there is no problem.
 */
#include "app/command_line.hpp"

#include <optional>
#include <string_view>

#include "app/entry_field.hpp"
#include "app/exchange_search.hpp"
#include "app/exit_status.hpp"
#include "app/option_table.hpp"
#include "runtime/quoted_text.hpp"
#include "version.hpp"

namespace voradial {

namespace {

// The column where --help's texts of the options start.
constexpr std::size_t kHelpColumn = 26;

// Three digits: an area code as --area takes it.
bool IsAreaCode(std::string_view code) {
  if (code.size() != 3) return false;
  for (const char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Starts from a fresh CommandLine, so nothing gathered before the error reaches the caller: only
// the action and the message are set.
CommandLine UsageError(std::string what) {
  CommandLine command;
  command.action = Action::kUsageError;
  command.message = std::move(what);
  return command;
}

std::string LongName(const OptionRow& row) { return "--" + std::string(row.name); }

// The message for a code that a search field would not take, or empty.
std::string CodeProblem(const char* what, const Text& code) {
  // An empty result lets the caller go on. The field's own rule decides, so a code typed as an
  // option is held to the same width and characters as one typed on the screen.
  if (RestrictedFieldCanGive(code, kCodeFieldWidth)) return {};
  return std::string("invalid ") + what + " " + Quoted(code) + ": up to " +
         std::to_string(kCodeFieldWidth) + " of the characters " + std::string(kFieldCharacters);
}

// Reads a count of decimal digits; false for anything else or one too large.
bool ReadCount(std::string_view text, std::size_t& count) {
  // At most nine digits keep the value at 999,999,999 or less, so the sum below cannot overflow.
  // Zero passes here, and callers that need at least one test for it themselves. The count is
  // written only on success.
  if (text.empty() || text.size() > 9) return false;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    // Shifts the digits read so far one place left: "120" goes 1, 12, 120.
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  count = value;
  return true;
}

// Whether an argument is a long option ("--" and a name), as opposed to "--" itself.
bool IsLongOption(std::string_view argument) {
  return argument.size() > 2 && argument.starts_with("--");
}

// The row of a long option's argument (its name up to a "="): the row of that very name,
// or of the one name it starts; nullptr with the message when there is none or several.
const OptionRow* LongOptionRow(std::string_view argument, std::string& message) {
  std::string_view name = argument.substr(2);
  // Without a "=" find gives npos and the whole rest is the name. In "--=x" the name is empty,
  // which starts every row's name, so it matches like any other shortened name.
  name = name.substr(0, name.find('='));
  std::vector<const OptionRow*> found;
  for (const OptionRow& row : kOptionTable) {
    // A full name wins at once, even if it also starts a longer name or an earlier row was already
    // found by its beginning; without this such an option could be ambiguous however it is typed.
    if (row.name == name) return &row;
    if (row.name.starts_with(name)) found.push_back(&row);
  }
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    message = "unrecognized option " + Quoted(argument);
  } else {
    message = "option " + Quoted(argument) + " is ambiguous; possibilities:";
    for (const OptionRow* row : found) message += " " + Quoted(LongName(*row));
  }
  return nullptr;
}

// Whether an argument that may also be an option is taken as an operand of a question
// with two operands that still waits for one: "-" always, a code of the search that
// starts with "-" (-1, -,.), never a long option or "--".
bool CanBeOperandOf(const OptionRow& question, std::string_view argument) {
  // Anything without a leading "-" is an operand, the empty text included, which stands for an
  // empty search field.
  if (argument == "-" || !argument.starts_with('-')) return true;
  if (argument.starts_with("--")) return false;
  // Only the search has codes that may start with "-". For --diff an argument such as "-1" is read
  // as short options, and a file of that name has to come after "--".
  return question.action == Action::kSearch &&
         RestrictedFieldCanGive(Text(argument), kCodeFieldWidth);
}

// The form of an option's one bit of forms.
OutputForm FormOfBit(unsigned bit) {
  // The inverse of FormBit, found by trying each form. It expects exactly one bit, as a row's
  // asks_form holds; a value that is no form's bit gives plain text.
  for (const OutputForm form : {OutputForm::kPlainText, OutputForm::kTabSeparated, OutputForm::kCsv,
                                OutputForm::kJsonLines}) {
    if (FormBit(form) == bit) return form;
  }
  return OutputForm::kPlainText;
}

// The names, "--a, --b or --c".
std::string ListOfNames(const std::vector<std::string>& names, std::string_view last_joint) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The joint goes before each name but the first, and the last name gets last_joint: two names
    // give "--a or --b" without a comma, and a single name stands alone.
    list += (i == 0 ? "" : i + 1 == names.size() ? std::string(last_joint) : ", ") + names[i];
  }
  return list;
}

const OptionRow* ShortOptionRow(char name) {
  for (const OptionRow& row : kOptionTable) {
    // A short_name of 0 marks a row that has only a long name, so it must not be compared as a
    // letter.
    if (row.short_name != 0 && row.short_name == name) return &row;
  }
  return nullptr;
}

// Reads one command line: the state between its arguments.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    // Starts after the program's name. Take moves at_ on when it uses the next argument as a
    // value, so the loop does not meet that argument again.
    for (at_ = 1; at_ < arguments_.size(); ++at_) {
      const std::string_view argument = arguments_[at_];
      // Only the first "--" is dropped; a later one is an ordinary operand. One that directly
      // follows an option still lacking its value never gets here, as Take uses it as the value.
      if (!options_ended_ && argument == "--") {
        options_ended_ = true;
      } else if (!options_ended_ && IsLongOption(argument)) {
        std::string message;
        const OptionRow* row = LongOptionRow(argument, message);
        if (row == nullptr) return UsageError(message);
        const std::size_t equals = argument.find('=');
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);
        // A question about files gets its files as operands, so it refuses "=value" just as an
        // option without operands does. One with two operands accepts it: --search=201 gives the
        // first of them.
        if (value && (row->operands == Operands::kNone || row->operands == Operands::kFiles)) {
          return UsageError("option " + Quoted(LongName(*row)) + " doesn't allow an argument");
        }
        if (!Take(*row, value, LongName(*row))) return Finish();
      } else if (!options_ended_ && argument.size() > 1 && argument[0] == '-' &&
                 (awaited_ == 0 || !CanBeOperandOf(*question_, argument))) {
        // Reads the word letter by letter, so several short options can share one "-". An option
        // that takes one value uses the rest of the word, as in "-Cdata" with the value "data"; at
        // the end of the word Take fetches the next argument instead.
        for (std::size_t letter = 1; letter < argument.size(); ++letter) {
          const OptionRow* row = ShortOptionRow(argument[letter]);
          if (row == nullptr) {
            return UsageError("invalid option -- " + Quoted(std::string(1, argument[letter])));
          }
          std::optional<std::string_view> value;
          if (row->operands == Operands::kValue && letter + 1 < argument.size()) {
            value = argument.substr(letter + 1);
          }
          if (!Take(*row, value, "-" + std::string(1, row->short_name))) return Finish();
          // The letters left were the value and must not be read as options too.
          if (value) break;
        }
      } else {
        operands_.push_back(argument);
        // Once both operands of a question are there the count is 0, and an argument such as "-1"
        // is read as short options again.
        if (awaited_ > 0) --awaited_;
      }
    }
    return Finish();
  }

 private:
  // Takes one option; false when the command line is done with (help, version, an error).
  bool Take(const OptionRow& row, std::optional<std::string_view> value, std::string shown) {
    // The fresh CommandLine drops all that was gathered before, and the false return skips the
    // arguments after it. An error met earlier has already ended the parse, so it wins over a
    // later --help.
    if (row.action == Action::kHelp || row.action == Action::kVersion) {
      command_ = CommandLine{};
      command_.action = row.action;
      return false;
    }
    if (row.operands == Operands::kValue && !value) {
      // A value given as "--name=" is present though empty and does not come here. The two
      // wordings follow how the option was typed, and the short form drops its "-" from the quoted
      // name.
      if (at_ + 1 >= arguments_.size()) {
        return Fail(shown.starts_with("--")
                        ? "option " + Quoted(shown) + " requires an argument"
                        : "option requires an argument -- " + Quoted(shown.substr(1)));
      }
      value = arguments_[++at_];  // the next argument as it stands
    }
    if (AsksAQuestion(row)) {
      // Any second question fails, the same one given twice included.
      if (question_ != nullptr) return Fail(OnlyOneQuestionMessage());
      question_ = &row;
      command_.action = row.action;
      // Operands collected so far came before the question; Finish uses this to tell them from the
      // question's own.
      first_operand_ = operands_.size();
    }
    if (row.operands == Operands::kTwo) {
      // The first operand as the option's value, or the next argument unless it is an
      // option; the second anywhere after it.
      if (!value && at_ + 1 < arguments_.size() && CanBeOperandOf(row, arguments_[at_ + 1])) {
        value = arguments_[++at_];
      }
      if (value) {
        first_value_ = std::string(*value);
        awaited_ = 1;
      } else {
        awaited_ = 2;
      }
      // Reports a bad area code before the later arguments are read. One that arrives as a plain
      // operand is checked in Finish.
      if (row.action == Action::kSearch && first_value_) {
        const std::string problem = CodeProblem("area code", *first_value_);
        if (!problem.empty()) return Fail(problem);
      }
      return true;
    }
    // These branches compare names with the table's, so an option renamed there must be renamed
    // here as well, or it would be accepted without effect.
    if (row.name == "directory") {
      command_.directories.emplace_back(*value);
    } else if (row.asks_form != 0) {
      // Repeating the same form is allowed; a different one is an error. Rows are told apart by
      // address, which works because all of them point into kOptionTable.
      if (form_given_ != nullptr && form_given_ != &row) return Fail(OnlyOneFormMessage());
      command_.form = FormOfBit(row.asks_form);
      form_given_ = &row;
    } else if (row.name == "header") {
      command_.header = true;
      table_option_given_ = &row;
    } else if (row.name == "max-findings") {
      // A count of 0 is read successfully and refused here.
      if (!ReadCount(*value, command_.max_findings) || command_.max_findings == 0) {
        return Fail("invalid number of findings " + Quoted(*value) +
                    ": a whole number from 1 to 999,999,999");
      }
      // Only noted for now: the question it goes with may still follow, so Finish does the check.
      modifiers_given_.push_back(&row);
    } else if (row.name == "threads") {
      std::size_t threads = 0;
      // The upper bound also keeps the cast to unsigned below from losing anything.
      if (!ReadCount(*value, threads) || threads == 0 || threads > 1024) {
        return Fail("invalid number of threads " + Quoted(*value) + ": 1 to 1024");
      }
      command_.serve_threads = static_cast<unsigned>(threads);
      modifiers_given_.push_back(&row);
    } else if (row.name == "max-connections") {
      if (!ReadCount(*value, command_.max_connections) || command_.max_connections == 0) {
        return Fail("invalid number of connections " + Quoted(*value) + ": a whole number");
      }
      modifiers_given_.push_back(&row);
    } else if (row.name == "serve-with-errors" || row.name == "quiet") {
      (row.name == "quiet" ? command_.quiet : command_.serve_with_errors) = true;
      modifiers_given_.push_back(&row);
    } else if (AsksAQuestion(row) && row.operands == Operands::kValue) {
      command_.question_text = std::string(*value);
      // A row may bring its own check of the value, which returns a message, or an empty text when
      // the value will do.
      if (row.value_problem != nullptr) {
        std::string problem = row.value_problem(*value);
        if (!problem.empty()) return Fail(std::move(problem));
      }
    }
    return true;
  }

  // Returns false in every case, so that Take can return it directly and Parse stops; Finish then
  // passes the error on unchanged.
  bool Fail(std::string message) {
    command_ = UsageError(std::move(message));
    return false;
  }

  // The operands given to the question, and the checks of what goes with what.
  CommandLine Finish() {
    // Take has already settled these, and the checks below must not replace their result with
    // another message.
    if (command_.action == Action::kUsageError || command_.action == Action::kHelp ||
        command_.action == Action::kVersion) {
      return command_;
    }
    // Only noted here and reported last, so a wrong combination of options is named before a
    // surplus operand.
    std::optional<std::size_t> extra;  // the first operand that is no question's
    const Operands operands = question_ != nullptr ? question_->operands : Operands::kNone;
    if (command_.action == Action::kServe) {
      // The address may stand before or after --serve, since its position is not looked at.
      if (!operands_.empty()) command_.serve_address = std::string(operands_[0]);
      if (operands_.size() > 1) extra = 1;  // one address
    } else if (operands == Operands::kFiles) {
      // All operands count as files, those before the option included.
      for (const std::string_view operand : operands_) {
        (command_.action == Action::kCheck ? command_.check_files : command_.number_files)
            .emplace_back(operand);
      }
    } else if (operands == Operands::kTwo) {
      std::size_t used = 0;  // of the operands, from first_operand_ on
      std::vector<std::string> two;
      if (first_value_) two.push_back(*first_value_);
      // Fills up from the operands after the question. For "--diff a b c" the value a is already
      // there, b is used and used becomes 1, which makes c at index 1 the extra one.
      for (std::size_t i = first_operand_; i < operands_.size() && two.size() < 2; ++i, ++used) {
        two.emplace_back(operands_[i]);
      }
      if (two.empty()) {
        return UsageError("option " + Quoted(LongName(*question_)) + " requires an argument");
      }
      if (two.size() < 2) {
        return UsageError(
            std::string(command_.action == Action::kSearch ? "missing exchange" : "missing NEW") +
            " operand after " + Quoted(two[0]));
      }
      if (command_.action == Action::kSearch) {
        command_.area_code = two[0];
        command_.exchange = two[1];
        // The area code is checked again because it may have come from the operands, which Take
        // did not see.
        std::string problem = CodeProblem("area code", command_.area_code);
        if (problem.empty()) problem = CodeProblem("exchange", command_.exchange);
        if (!problem.empty()) return UsageError(problem);
      } else {
        command_.diff_old = two[0];
        command_.diff_new = two[1];
        // Standard input can be read through only once, so it cannot supply both files.
        if (command_.diff_old == "-" && command_.diff_new == "-") {
          return UsageError("standard input cannot be both OLD and NEW of --diff");
        }
      }
      if (first_operand_ > 0) {
        extra = 0;  // an operand before the option
      } else if (used < operands_.size()) {
        extra = used;
      }
    } else if (!operands_.empty()) {
      extra = 0;
    }
    // A form given without a question is refused too, as is one that the question does not list
    // among its forms.
    if (form_given_ != nullptr &&
        (question_ == nullptr || (question_->forms & form_given_->asks_form) == 0)) {
      return UsageError(GoesWithMessage(*form_given_));
    }
    // Has to come before the test of the table option, which looks at the form in use: a question
    // whose first form is a table then takes such an option without a form being named.
    if (form_given_ == nullptr && question_ != nullptr) command_.form = FirstFormOf(*question_);
    if (table_option_given_ != nullptr &&
        (question_ == nullptr || (FormBit(command_.form) & table_option_given_->with_forms) == 0)) {
      return UsageError(GoesWithMessage(*table_option_given_));
    }
    // Each of them, not only the last: --max-findings and --threads each name theirs.
    for (const OptionRow* modifier : modifiers_given_) {
      if (question_ == nullptr || question_->action != modifier->goes_with) {
        return UsageError(GoesWithMessage(*modifier));
      }
    }
    if (extra) return UsageError("extra operand " + Quoted(operands_[*extra]));
    return command_;
  }

  // A reference, and operands_ holds views into the same strings, so the arguments must outlive
  // the parser. The CommandLine gets copies and may outlive both.
  const std::vector<std::string>& arguments_;
  std::size_t at_ = 1;
  bool options_ended_ = false;
  CommandLine command_;
  const OptionRow* question_ = nullptr;
  const OptionRow* form_given_ = nullptr;
  const OptionRow* table_option_given_ = nullptr;  // one that goes with the table forms
  std::vector<const OptionRow*> modifiers_given_;  // those that go with one question
  std::vector<std::string_view> operands_;
  std::size_t first_operand_ = 0;  // the operands before the question's are not its own
  std::optional<std::string> first_value_;
  std::size_t awaited_ = 0;  // operands still to come of a question with two
};

// The text of one option in --help: its names, then its help at kHelpColumn.
std::string HelpLine(const OptionRow& row) {
  // The six blanks are as wide as "  -x, ", so long names line up whether or not there is a short
  // one.
  std::string names = row.short_name != 0 ? std::string("  -") + row.short_name + ", " : "      ";
  names += LongName(row);
  if (!row.operand_names.empty()) {
    names += row.operands == Operands::kValue ? "=" : " ";
    names += row.operand_names;
  }
  // At least two blanks separate names and help: names of up to 24 characters are padded to the
  // column, and longer ones put the help on the next line.
  names += names.size() + 1 < kHelpColumn ? std::string(kHelpColumn - names.size(), ' ')
                                          : "\n" + std::string(kHelpColumn, ' ');
  std::string_view help = row.help;
  // Each line break within a help text is followed by the indent, so its further lines start in
  // the same column.
  for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
    names += std::string(help.substr(0, end)) + "\n" + std::string(kHelpColumn, ' ');
    help.remove_prefix(end + 1);
  }
  return names + std::string(help) + "\n";
}

}  // namespace

std::string AreaCodeProblem(std::string_view value) {
  if (IsAreaCode(value)) return {};
  return "invalid area code " + Quoted(value) + ": three digits";
}

std::string OnlyOneQuestionMessage() {
  std::vector<std::string> names;
  for (const OptionRow& row : kOptionTable) {
    if (AsksAQuestion(row)) names.push_back(LongName(row));
  }
  return "only one of " + ListOfNames(names, " and ") + " may be given";
}

std::string OnlyOneFormMessage() {
  std::vector<std::string> names;
  for (const OptionRow& row : kOptionTable) {
    if (row.asks_form != 0) names.push_back(LongName(row));
  }
  return "only one of " + ListOfNames(names, " and ") + " may be given";
}

std::string GoesWithMessage(const OptionRow& option) {
  std::vector<std::string> names;
  for (const OptionRow& row : kOptionTable) {
    // Three kinds of option, told apart by their fields: one tied to forms lists the options that
    // ask for those forms, a form lists the questions that can answer in it, and any other lists
    // the question whose action it names.
    const bool goes =
        option.with_forms != 0
            ? (row.asks_form & option.with_forms) != 0
            : AsksAQuestion(row) && (option.asks_form != 0 ? (row.forms & option.asks_form) != 0
                                                           : row.action == option.goes_with);
    if (goes) names.push_back(LongName(row));
  }
  return "option " + Quoted(LongName(option)) + " goes with " + ListOfNames(names, " or ");
}

std::string UsageLineOf(const OptionRow& question) {
  std::string line = "voradial [-C DIR] " + LongName(question);
  // The names of files are left for the end of the line, after the options, because any number of
  // them may follow.
  if (question.operands != Operands::kFiles && !question.operand_names.empty()) {
    line += " " + std::string(question.operand_names);
  }
  // The forms asked for as one choice, where the first of them stands.
  std::vector<std::string> forms;
  for (const OptionRow& row : kOptionTable) {
    if (row.asks_form != 0 && (question.forms & row.asks_form) != 0) {
      forms.push_back(LongName(row));
    }
  }
  bool forms_shown = false;
  for (const OptionRow& row : kOptionTable) {
    // The first form row in the table writes the whole choice, such as "[--a|--b]", and later form
    // rows add nothing. A question without a choice of forms gets no brackets.
    if (row.asks_form != 0) {
      if (forms_shown || forms.empty()) continue;
      line += " [";
      for (std::size_t i = 0; i < forms.size(); ++i) line += (i == 0 ? "" : "|") + forms[i];
      line += "]";
      forms_shown = true;
      continue;
    }
    // An option tied to forms is shown if the question has one of them, any other if it names this
    // question's action. A goes_with of kScreen counts as tied to no question and is left out.
    const bool goes = row.with_forms != 0
                          ? (question.forms & row.with_forms) != 0
                          : !AsksAQuestion(row) && row.goes_with == question.action &&
                                row.goes_with != Action::kScreen;
    if (!goes) continue;
    line += " [" + LongName(row);
    if (!row.operand_names.empty()) line += " " + std::string(row.operand_names);
    line += "]";
  }
  if (question.operands == Operands::kFiles) line += " " + std::string(question.operand_names);
  return line;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).Parse();
}

std::string UsageText() {
  std::string text = "Usage: voradial [-C DIR]\n";
  for (const OptionRow& row : kOptionTable) {
    // Seven blanks are the width of "Usage: ", so the calls stand below one another.
    if (AsksAQuestion(row)) text += "       " + UsageLineOf(row) + "\n";
  }
  text +=
      "       voradial --help | --version\n"
      "\n"
      "The exchange directory of the Telvora telephone service, read from voradial.dat\n"
      "in the current directory. Without a lookup option, the full-screen program:\n"
      "a menu, the exchange search and the listing of the reachable cities.\n"
      "\n";
  for (const OptionRow& row : kOptionTable) text += HelpLine(row);
  text +=
      "\n"
      "AREA and EXCHANGE are what the search's fields take: up to three of the\n"
      "characters 0-9 . - , (an empty one is allowed); --area takes three digits.\n"
      "A number is ten digits, after 1 or +1 if need be, with blanks - . ( ) between\n"
      "them and an extension after x, ext or # ignored: (201) 200-1234 x12.\n"
      "\n"
      "Exit status, the same for every option:\n";
  for (const ExitStatusRow& row : kExitStatuses) {
    const std::string status = std::to_string(row.status);
    // Pads the status to five characters so that the meanings line up: "0" gets four blanks. A
    // status of more than five digits would make the subtraction wrap round.
    text += "  " + status + std::string(5 - status.size(), ' ') + std::string(row.meaning) + "\n";
  }
  return text;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + kProgramVersion + "\n" +
         "Copyright (C) 2026 The voradial developers.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace voradial
