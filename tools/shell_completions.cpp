// The completions of the program's options for bash, zsh and fish, made from its table of
// options, so that a new option is completed in every shell as soon as it is in the table.
//
//   shell_completions DIR          writes voradial, _voradial and voradial.fish into DIR
//   shell_completions --check DIR  compares them with those in DIR: status 1, naming the
//                                  files that differ, when one is not what the table makes
//
// scripts/completions.sh writes them into completion/; a test checks them.
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_table.hpp"

namespace {

using voradial::Action;
using voradial::kOptionTable;
using voradial::Operands;
using voradial::OptionRow;

// What the argument or the operands of an option complete, by the names the help gives
// them: a DIR directories, a FILE (or the OLD and NEW files of a comparison) file names,
// anything else (a code, a text, a count) nothing.
enum class Completes { kNothing, kDirectories, kFiles };

// Gathers runs of capital letters; any other character ends a run. "FILE..." gives FILE, and "OLD
// NEW" gives OLD and NEW. A row whose operand names hold no capitals gives an empty list.
std::vector<std::string> OperandWords(const OptionRow& row) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : row.operand_names) {
    // The cast matters: isupper is undefined for a negative char, which a byte outside ASCII can
    // be.
    if (std::isupper(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // A name that runs to the end of the text has nothing after it to close it, so it is added here.
  if (!word.empty()) words.push_back(word);
  return words;
}

Completes WhatItCompletes(const OptionRow& row) {
  const std::vector<std::string> words = OperandWords(row);
  if (words.empty()) return Completes::kNothing;
  // DIR counts only when it stands alone. With a second word beside it the loop below meets DIR,
  // which is none of its three names, and the row completes nothing.
  if (words.size() == 1 && words[0] == "DIR") return Completes::kDirectories;
  for (const std::string& word : words) {
    if (word != "FILE" && word != "OLD" && word != "NEW") return Completes::kNothing;
  }
  return Completes::kFiles;
}

std::string LongName(const OptionRow& row) { return "--" + std::string(row.name); }

// The help of a row on one line.
std::string Description(const OptionRow& row) {
  std::string text(row.help);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

// The names of the rows that pass, as bash's case patterns: "-a|--all|--bee". With a
// suffix, the long names alone, each with it ("--bee=*").
template <typename Pick>
std::vector<std::string> Patterns(Pick pick, std::string_view suffix = "") {
  std::vector<std::string> patterns;
  for (const OptionRow& row : kOptionTable) {
    if (!pick(row)) continue;
    // A short option has no "=" form, so a call with a suffix passes over it.
    if (row.short_name != 0 && suffix.empty())
      patterns.push_back(std::string("-") + row.short_name);
    patterns.push_back(LongName(row) + std::string(suffix));
  }
  return patterns;
}

// Joins the patterns for one arm of a bash case: "-a", "--all" becomes "-a|--all". An empty list
// gives an empty text, which Bash() uses to leave out the arms for directories, files and second
// values.
std::string Alternatives(const std::vector<std::string>& patterns) {
  std::string text;
  for (const std::string& pattern : patterns) text += (text.empty() ? "" : "|") + pattern;
  return text;
}

// The first line has no "#" of its own: each shell's function writes "# bash ", "# zsh " or "#
// fish " before it. The text must end with a newline, since what follows is shell code.
const char kHeader[] =
    "completion of voradial(1), made from the program's table of options by\n"
    "# tools/shell_completions.cpp: write it again with scripts/completions.sh, not by hand.\n"
    "# An option's DIR completes directories, its FILEs (and OLD and NEW) file names,\n"
    "# any other argument (a code, a text, a count) nothing.\n";

std::string Bash() {
  // The lambdas sort the rows by how many arguments follow and by what those complete. A row may
  // pass more than one: a pair of files passes takes_files for its first file, and
  // has_file_operands and pairs_files for its second.
  const auto takes_value = [](const OptionRow& row) {
    return (row.operands == Operands::kValue || row.operands == Operands::kTwo) &&
           WhatItCompletes(row) == Completes::kNothing;
  };
  const auto second_is_value = [](const OptionRow& row) {
    return row.operands == Operands::kTwo && WhatItCompletes(row) == Completes::kNothing;
  };
  const auto takes_directory = [](const OptionRow& row) {
    return WhatItCompletes(row) == Completes::kDirectories;
  };
  const auto takes_files = [](const OptionRow& row) {
    // Rows of kFiles are left out because their names are operands, found by the loop at the end
    // of the script and not by looking at the word just before the cursor.
    return row.operands != Operands::kFiles && WhatItCompletes(row) == Completes::kFiles;
  };
  // The options after which the operands of the command line are file names: FILE...,
  // and the second of a pair of files, which may stand anywhere after it.
  const auto has_file_operands = [](const OptionRow& row) {
    return (row.operands == Operands::kFiles || row.operands == Operands::kTwo) &&
           WhatItCompletes(row) == Completes::kFiles;
  };
  const auto pairs_files = [](const OptionRow& row) {
    return row.operands == Operands::kTwo && WhatItCompletes(row) == Completes::kFiles;
  };
  const std::string directories = Alternatives(Patterns(takes_directory));

  // Every name, those that take a value with their "=", in lines short enough to read.
  std::string words;
  std::string line = "      ";
  for (const OptionRow& row : kOptionTable) {
    std::vector<std::string> names;
    if (row.short_name != 0) names.push_back(std::string("-") + row.short_name);
    // Only a single value can be joined with "=". An option of two takes them as separate words,
    // so it is offered without one.
    names.push_back(LongName(row) + (row.operands == Operands::kValue ? "=" : ""));
    for (const std::string& name : names) {
      // The 1 is the space before the name. A line of 80 characters takes a name of 7 and is then
      // 88 long; a name of 8 would make it 89, so it starts the next line.
      if (line.size() + name.size() + 1 > 88) {
        words += line + "\n";
        line = "      ";
      }
      // Six is the length of the indent: a longer line already holds a name and needs a space
      // before the next.
      line += (line.size() > 6 ? " " : "") + name;
    }
  }
  words += line;

  std::ostringstream out;
  out << "# bash " << kHeader;
  // The script first brings every spelling to one form: prev is the option and cur the part of the
  // argument typed so far. For "--bee=sr" as one word, prefix becomes "--bee=", because the
  // candidates must then replace the whole word. Where bash splits at "=", the words are "--bee",
  // "=" and "sr", the option is two words back and prefix stays empty.
  out << "_voradial() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  local before=${COMP_WORDS[COMP_CWORD-2]} prefix=\n"
         "  # An argument after \"=\": one word where \"=\" is no word break, else three.\n"
         "  if [[ $cur == --*=* ]]; then\n"
         "    prev=${cur%%=*}\n"
         "    prefix=$prev=\n"
         "    cur=${cur#*=}\n"
         "  elif [[ $cur == = && $prev == --* ]]; then\n"
         "    cur=\n"
         "  elif [[ $prev == = && $before == --* ]]; then\n"
         "    prev=$before\n";
  const std::string pairs = Alternatives(Patterns(second_is_value));
  // The first value of two is recognised by prev, the second only by the word before that: in "-a
  // x y", with the cursor on y, before is "-a". This goes in the else branch, so it is tried only
  // when no "=" was found.
  if (!pairs.empty()) {
    out << "  else\n"
           "    case $before in\n"
           "      "
        << pairs
        << ") return ;;  # the second of two values\n"
           "    esac\n";
  }
  out << "  fi\n"
         "  case $prev in\n";
  if (!directories.empty()) {
    // compopt makes bash treat the candidates as file names, with a slash after a directory and
    // special characters escaped. mapfile takes one candidate per line, so a name with spaces
    // stays whole.
    out << "    " << directories
        << ")\n"
           "      compopt -o filenames 2>/dev/null\n"
           "      mapfile -t COMPREPLY < <(compgen -P \"$prefix\" -d -- \"$cur\")\n"
           "      return\n"
           "      ;;\n";
  }
  const std::string files = Alternatives(Patterns(takes_files));
  if (!files.empty()) {
    out << "    " << files
        << ")\n"
           "      compopt -o filenames 2>/dev/null\n"
           "      mapfile -t COMPREPLY < <(compgen -P \"$prefix\" -f -- \"$cur\")\n"
           "      return\n"
           "      ;;\n";
  }
  // The order from here on matters. Options with arguments have returned by the end of this case,
  // so a prefix still set means a "=" after an option that takes none. Next a word starting with
  // "-" is completed from the list of names, with no space added after one that ends in "=", so
  // that its value can follow at once. What remains is an operand.
  out << "    " << Alternatives(Patterns(takes_value))
      << ")\n"
         "      return  # a value: nothing to offer\n"
         "      ;;\n"
         "  esac\n"
         "  [[ -n $prefix ]] && return  # an option that takes no argument\n"
         "  if [[ $cur == -* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W '\n"
      << words
      << "' -- \"$cur\")\n"
         "    [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null\n"
         "    return\n"
         "  fi\n"
         "  # The operands: file names once an option of files is given.\n"
         "  local word\n"
         "  for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
         "    case $word in\n";
  // The script's loop looks at the words between the command and the cursor, so the option may
  // stand well before the operand. "--bee=old" left as one word does not match "--bee", hence the
  // added "--bee=*" for pairs, whose second file is still to come.
  std::vector<std::string> file_words = Patterns(has_file_operands);
  for (const std::string& pattern : Patterns(pairs_files, "=*")) file_words.push_back(pattern);
  out << "      " << Alternatives(file_words)
      << ")\n"
         "        compopt -o filenames 2>/dev/null\n"
         "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "        return\n"
         "        ;;\n"
         "    esac\n"
         "  done\n"
         "}\n"
         "complete -F _voradial voradial\n";
  return out.str();
}

// Text inside a single-quoted zsh word, inside the [] of a description.
std::string ZshQuoted(const std::string& text) {
  // A single-quoted word cannot hold a quote, so each one closes the word, adds an escaped quote
  // and opens it again. Brackets get a backslash because they would end the description: "don't
  // [x]" becomes "don'\''t \[x\]".
  std::string quoted;
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else if (c == '[' || c == ']') {
      quoted += std::string("\\") + c;
    } else {
      quoted += c;
    }
  }
  return quoted;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The arguments of a row as zsh's _arguments takes them: ":dir:_directories", ":area: ".
std::string ZshArguments(const OptionRow& row) {
  // Operands of kFiles belong to the command line as a whole and get one entry of their own at the
  // end of Zsh().
  if (row.operands == Operands::kNone || row.operands == Operands::kFiles) return "";
  const Completes completes = WhatItCompletes(row);
  const std::string action = completes == Completes::kDirectories ? "_directories"
                             : completes == Completes::kFiles     ? "_files"
                                                                  : " ";
  std::string arguments;
  // One message and action for each word, so OLD NEW gives ":old:_files:new:_files". The action of
  // a single space shows the message and offers no matches.
  for (const std::string& word : OperandWords(row)) arguments += ":" + Lower(word) + ":" + action;
  return arguments;
}

std::string Zsh() {
  std::ostringstream out;
  // "#compdef" must be the first line for zsh to pick up the file. The lone ":" ends the options
  // of _arguments itself; the entries for the program follow it.
  out << "#compdef voradial\n# zsh " << kHeader << "_arguments -s -S : \\\n";
  bool operands = false;
  for (const OptionRow& row : kOptionTable) {
    // Help and version exclude every other option and all operands, which "(- *)" says to zsh.
    const bool at_once = row.action == Action::kHelp || row.action == Action::kVersion;
    const std::string exclusion = at_once ? "(- *)" : "";
    const std::string description = "[" + ZshQuoted(Description(row)) + "]";
    const std::string arguments = ZshArguments(row);
    if (row.short_name != 0) {
      // "+" lets the value follow the short name in the same word or in the next; "=" below does
      // likewise for the long name.
      const std::string glued = row.operands == Operands::kValue ? "+" : "";
      out << "  '" << exclusion << "-" << row.short_name << glued << description << arguments
          << "' \\\n";
    }
    const std::string equals = row.operands == Operands::kValue ? "=" : "";
    out << "  '" << exclusion << LongName(row) << equals << description << arguments << "' \\\n";
    operands =
        operands || (row.operands == Operands::kFiles && WhatItCompletes(row) == Completes::kFiles);
  }
  // Every entry above ends with a backslash that continues the line, so one last word without it
  // must close the command, even if it is empty.
  out << (operands ? "  '*:file:_files'\n" : "  ''\n");
  return out.str();
}

// Text inside a single-quoted fish word.
std::string FishQuoted(const std::string& text) {
  std::string quoted;
  for (const char c : text) {
    // Within single quotes fish reads a backslash before a quote or another backslash as an
    // escape, so both are escaped: "don't" becomes "don\'t".
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted;
}

std::string Fish() {
  std::ostringstream out;
  // -f turns file names off for the whole command; the rows and the final rule turn them on again
  // with -F where they are wanted.
  out << "# fish " << kHeader << "complete -c voradial -f\n";
  std::string operand_options;
  for (const OptionRow& row : kOptionTable) {
    out << "complete -c voradial";
    if (row.short_name != 0) out << " -s " << row.short_name;
    out << " -l " << row.name;
    const Completes completes = WhatItCompletes(row);
    // Only these rows require an argument. -x requires one and offers no file names, -r -F
    // requires one and offers them. A kFiles row gets neither, as its files are operands.
    if (row.operands == Operands::kValue || row.operands == Operands::kTwo) {
      if (completes == Completes::kDirectories) {
        out << " -x -a '(__fish_complete_directories)'";
      } else if (completes == Completes::kFiles) {
        out << " -r -F";
      } else {
        out << " -x";
      }
    }
    std::string description = Description(row);
    if (!description.empty()) {
      description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
    }
    out << " -d '" << FishQuoted(description) << "'\n";
    if (completes == Completes::kFiles &&
        (row.operands == Operands::kFiles || row.operands == Operands::kTwo)) {
      // Collected as arguments of one condition, such as "-l bee -l cat", which holds once any of
      // these options is on the command line.
      operand_options += " -l " + std::string(row.name);
    }
  }
  if (!operand_options.empty()) {
    out << "# The operands after an option of files: file names.\n"
           "complete -c voradial -n '__fish_seen_argument"
        << operand_options << "' -F\n";
  }
  return out.str();
}

// One completion: its file name within DIR and the whole text it should hold.
struct Made {
  const char* file;
  std::string text;
};

// A file that cannot be opened reads as empty. As each text made here begins with a header,
// --check reports a missing file as different.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: shell_completions [--check] DIR\n";
    return 2;
  }
  // DIR is the last argument in both forms of the command.
  const std::string directory = argv[argc - 1];
  const Made made[] = {{"voradial", Bash()}, {"_voradial", Zsh()}, {"voradial.fish", Fish()}};
  int status = 0;
  for (const Made& completion : made) {
    const std::string path = directory + "/" + completion.file;
    if (check) {
      if (FileText(path) != completion.text) {
        std::cout << path << " is not what the table of options makes\n";
        status = 1;
      }
      // Checking writes nothing, and goes on after a difference so that all the differing files
      // are named.
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out << completion.text;
    // The flush forces the buffered text out, so that a failed write is seen here. A file that
    // could not be opened fails the same test, and the remaining files are still written.
    if (!out.flush()) {
      std::cerr << "shell_completions: cannot write " << path << "\n";
      status = 1;
    }
  }
  if (check && status != 0) {
    std::cout << "Make the completions again with:\n  bash scripts/completions.sh\n";
  } else if (check) {
    std::cout << "the completions in " << directory << " are those of the table of options\n";
  }
  return status;
}
