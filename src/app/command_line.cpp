#include "app/command_line.hpp"

#include <getopt.h>

#include <string_view>

#include "app/entry_field.hpp"
#include "app/exchange_search.hpp"
#include "runtime/quoted_text.hpp"
#include "version.hpp"

namespace voradial {

namespace {

// The values getopt_long gives for the options without a short form.
enum LongOnly : int {
  kVersionOption = 256,
  kSearchOption,
  kListOption,
  kCheckOption,
  kDiffOption,
  kJsonOption,
  kMaxFindingsOption,
  kNumbersOption,
  kCityOption,
  kAreaOption,
};

constexpr option kOptions[] = {
    {"area", required_argument, nullptr, kAreaOption},
    {"check", no_argument, nullptr, kCheckOption},
    {"city", required_argument, nullptr, kCityOption},
    {"diff", required_argument, nullptr, kDiffOption},
    {"directory", required_argument, nullptr, 'C'},
    {"help", no_argument, nullptr, 'h'},
    {"json", no_argument, nullptr, kJsonOption},
    {"list", no_argument, nullptr, kListOption},
    {"max-findings", required_argument, nullptr, kMaxFindingsOption},
    {"numbers", no_argument, nullptr, kNumbersOption},
    {"search", required_argument, nullptr, kSearchOption},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view kOnlyOneLookup =
    "only one of --search, --list, --check, --diff, --numbers, --city and --area may be "
    "given";

// Three digits: an area code as --area takes it.
bool IsAreaCode(std::string_view code) {
  if (code.size() != 3) return false;
  for (const char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

CommandLine UsageError(std::string what) {
  CommandLine command;
  command.action = Action::kUsageError;
  command.message = std::move(what);
  return command;
}

// The long name of the option that getopt_long gives as value, for its messages.
std::string LongNameOf(int value) {
  for (const option& known : kOptions) {
    if (known.name != nullptr && known.val == value) return std::string("--") + known.name;
  }
  return {};
}

bool IsLongOption(std::string_view argument) { return argument.starts_with("--"); }

// The options whose names start as the argument's name does (up to a "=").
std::vector<std::string> LongOptionsStartingAs(std::string_view argument) {
  std::string_view name = argument.substr(2);
  name = name.substr(0, name.find('='));
  std::vector<std::string> found;
  for (const option& known : kOptions) {
    if (known.name != nullptr && std::string_view(known.name).starts_with(name)) {
      found.push_back(std::string("--") + known.name);
    }
  }
  return found;
}

// The message for an option that getopt_long refused, worded as its own messages are:
// an unknown option, an ambiguous abbreviation, or an argument given to an option that
// takes none. argument is the command-line argument that held the option.
std::string RefusedOption(std::string_view argument, int option_value) {
  if (!IsLongOption(argument)) {
    return "invalid option -- " + Quoted(std::string(1, static_cast<char>(option_value)));
  }
  if (option_value != 0) {
    return "option " + Quoted(LongNameOf(option_value)) + " doesn't allow an argument";
  }
  const std::vector<std::string> candidates = LongOptionsStartingAs(argument);
  if (candidates.size() < 2) return "unrecognized option " + Quoted(argument);
  std::string message = "option " + Quoted(argument) + " is ambiguous; possibilities:";
  for (const std::string& candidate : candidates) message += " " + Quoted(candidate);
  return message;
}

// The message for an option given without its argument.
std::string MissingArgument(std::string_view argument, int option_value) {
  if (IsLongOption(argument)) {
    return "option " + Quoted(LongNameOf(option_value)) + " requires an argument";
  }
  const std::string short_name(1, static_cast<char>(option_value));
  return "option requires an argument -- " + Quoted(short_name);
}

// The message for a code that a search field would not take, or empty.
std::string CodeProblem(const char* what, const Text& code) {
  if (RestrictedFieldCanGive(code, kCodeFieldWidth)) return {};
  return std::string("invalid ") + what + " " + Quoted(code) + ": up to " +
         std::to_string(kCodeFieldWidth) + " of the characters " + std::string(kFieldCharacters);
}

// Reads a count of decimal digits; false for anything else or one too large.
bool ReadCount(std::string_view text, std::size_t& count) {
  if (text.empty() || text.size() > 9) return false;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  count = value;
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  // getopt_long may reorder what it is given: it works on a copy.
  std::vector<std::string> copies = arguments;
  if (copies.empty()) copies.emplace_back(kProgramName);
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());
  const auto argument_at = [&argv](int index) {
    return std::string_view(argv[static_cast<std::size_t>(index)]);
  };

  CommandLine command;
  bool max_findings_given = false;
  optind = 0;  // a fresh scan
  opterr = 0;  // the messages are made here
  for (;;) {
    const int got = getopt_long(argc, argv.data(), ":hC:", kOptions, nullptr);
    if (got == -1) break;
    switch (got) {
      case 'h':
        command.action = Action::kHelp;
        return command;
      case kVersionOption:
        command.action = Action::kVersion;
        return command;
      case 'C':
        command.directories.emplace_back(optarg);
        break;
      case kListOption:
      case kSearchOption: {
        if (command.action != Action::kScreen) return UsageError(std::string(kOnlyOneLookup));
        if (got == kListOption) {
          command.action = Action::kList;
          break;
        }
        // The exchange is the next argument as it stands, also one that starts with "-";
        // a "--" before it is passed over.
        if (optind < argc && argument_at(optind) == "--") ++optind;
        if (optind >= argc) return UsageError("missing exchange operand after " + Quoted(optarg));
        command.action = Action::kSearch;
        command.area_code = optarg;
        command.exchange = argument_at(optind);
        ++optind;  // the exchange belongs to the option
        std::string problem = CodeProblem("area code", command.area_code);
        if (problem.empty()) problem = CodeProblem("exchange", command.exchange);
        if (!problem.empty()) return UsageError(problem);
        break;
      }
      case kCheckOption:
      case kDiffOption:
        if (command.action != Action::kScreen) return UsageError(std::string(kOnlyOneLookup));
        if (got == kCheckOption) {
          command.action = Action::kCheck;
          break;
        }
        if (optind >= argc) return UsageError("missing NEW operand after " + Quoted(optarg));
        command.action = Action::kDiff;
        command.diff_old = optarg;
        command.diff_new = argument_at(optind);
        ++optind;  // the new file belongs to the option
        if (command.diff_old == "-" && command.diff_new == "-") {
          return UsageError("standard input cannot be both OLD and NEW of --diff");
        }
        break;
      case kNumbersOption:
      case kCityOption:
      case kAreaOption:
        if (command.action != Action::kScreen) return UsageError(std::string(kOnlyOneLookup));
        if (got == kNumbersOption) {
          command.action = Action::kNumbers;
          break;
        }
        command.action = Action::kCities;
        command.cities_by_area = got == kAreaOption;
        command.city_text = optarg;
        if (command.cities_by_area && !IsAreaCode(command.city_text)) {
          return UsageError("invalid area code " + Quoted(command.city_text) + ": three digits");
        }
        break;
      case kJsonOption:
        command.json = true;
        break;
      case kMaxFindingsOption:
        if (!ReadCount(optarg, command.max_findings) || command.max_findings == 0) {
          return UsageError("invalid number of findings " + Quoted(optarg) +
                            ": a whole number from 1 to 999,999,999");
        }
        max_findings_given = true;
        break;
      case ':':
        return UsageError(MissingArgument(argument_at(optind - 1), optopt));
      default:
        return UsageError(RefusedOption(argument_at(optind - 1), optopt));
    }
  }
  if (command.action == Action::kCheck) {
    for (; optind < argc; ++optind) command.check_files.emplace_back(argument_at(optind));
  }
  if (command.action == Action::kNumbers) {
    for (; optind < argc; ++optind) command.number_files.emplace_back(argument_at(optind));
  }
  if (command.json && command.action == Action::kScreen) {
    return UsageError("option " + Quoted("--json") +
                      " goes with --search, --list, --check, --diff, --numbers, --city or --area");
  }
  if (max_findings_given && command.action != Action::kCheck) {
    return UsageError("option " + Quoted("--max-findings") + " goes with --check");
  }
  if (optind < argc) return UsageError("extra operand " + Quoted(argument_at(optind)));
  return command;
}

std::string UsageText() {
  return "Usage: voradial [-C DIR] [--search AREA EXCHANGE | --list] [--json]\n"
         "       voradial [-C DIR] --check [--json] [--max-findings N] [FILE...]\n"
         "       voradial [-C DIR] --diff OLD NEW [--json]\n"
         "       voradial [-C DIR] [--json] --numbers [FILE...]\n"
         "       voradial [-C DIR] [--json] (--city TEXT | --area AREA)\n"
         "       voradial --help | --version\n"
         "\n"
         "The exchange directory of the Telvora telephone service, read from voradial.dat\n"
         "in the current directory. Without a lookup option, the full-screen program:\n"
         "a menu, the exchange search and the listing of the reachable cities.\n"
         "\n"
         "  -C, --directory=DIR     change to DIR before anything else\n"
         "      --search AREA EXCHANGE\n"
         "                          search once, without a screen, and print the answer\n"
         "      --list              print every reachable city and their number\n"
         "      --check [FILE...]   report the faults of directory files (voradial.dat\n"
         "                          unless told; - is standard input) as FILE:LINE:COLUMN\n"
         "      --max-findings=N    show at most N findings of each code and file (100)\n"
         "      --diff OLD NEW      print what the search answers differently in NEW\n"
         "      --numbers [FILE...] answer every phone number of the FILEs (- or none:\n"
         "                          standard input), one a line, tab-separated\n"
         "      --city TEXT         every city whose name holds TEXT (any case), with\n"
         "                          the exchanges listed after it\n"
         "      --area AREA         every city filed under the area code AREA, likewise\n"
         "      --json              answer in JSON Lines, one object a line\n"
         "  -h, --help              print this help and exit\n"
         "      --version           print the name and the version and exit\n"
         "\n"
         "AREA and EXCHANGE are what the search's fields take: up to three of the\n"
         "characters 0-9 . - , (an empty one is allowed); --area takes three digits.\n"
         "A number is ten digits, after 1 or +1 if need be, with blanks - . ( ) between\n"
         "them and an extension after x, ext or # ignored: (201) 200-1234 x12.\n"
         "\n"
         "Exit status: 0 done (found), 1 exchange not found or no full-screen terminal,\n"
         "2 wrong command line or directory, 255 the directory file cannot be read.\n"
         "--check: 0 no finding, 1 findings; --diff: 0 the same answers, 1 differences.\n"
         "--numbers: 0 every input read, 1 an input FILE unreadable; --city, --area: 0 a\n"
         "city picked, 1 none.\n";
}

std::string VersionText() {
  return std::string(kProgramName) + " " + kProgramVersion + "\n" +
         "Copyright (C) 2026 The voradial developers.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace voradial
