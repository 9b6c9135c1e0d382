#!/usr/bin/env python3
"""Holds the shell completions to the options that `voradial --help` lists.

check_completions.py PROGRAM COMPLETION_DIR

The options come from the help's option lines ("  -C, --directory=DIR   ...",
"      --diff OLD NEW   ..."), each with what its argument is: DIR a directory; FILE, OLD
or NEW file names; any other word (AREA, TEXT, N) a value with nothing to complete.
Then each completion must know every option and nothing else, and complete its argument
as that says: the bash one run in bash, the zsh and fish ones read (one option a line),
as neither shell is among the tests' tools.
"""

import os
import re
import subprocess
import sys
import tempfile

OPTION_LINE = re.compile(
    r"^ {2,6}(?:-(?P<short>\w), )?--(?P<long>[a-z][a-z-]*)(?P<argument>[= ][^ ].*?)?(?: {2,}|$)")
FILE_WORDS = {"FILE", "OLD", "NEW"}


class Option:
    def __init__(self, short, long, argument):
        self.short = short
        self.long = long
        words = re.findall(r"[A-Z]+", argument or "")
        self.takes = ("directory" if words == ["DIR"]
                      else "files" if words and set(words) <= FILE_WORDS
                      else "value" if words else "nothing")
        # --check [FILE...], --x [ADDRESS]: operands, not an argument of the option
        self.operands = "[" in (argument or "")
        # --diff OLD NEW: two file names, the second anywhere after the option
        self.pair = len(words) == 2 and self.takes == "files"

    def names(self):
        return (["-" + self.short] if self.short else []) + ["--" + self.long]


def help_options(program):
    text = subprocess.run([program, "--help"], stdout=subprocess.PIPE, check=True,
                          text=True).stdout
    options = []
    for line in text.splitlines():
        found = OPTION_LINE.match(line)
        if found:
            options.append(Option(found.group("short"), found.group("long"),
                                  found.group("argument")))
    return options


def bash_complete(script, words, cwd):
    """What the bash completion offers for the last of words, as COMPREPLY."""
    quoted = " ".join("'" + word.replace("'", "'\\''") + "'" for word in words)
    program = (f"source '{script}'\nCOMP_WORDS=({quoted}); COMP_CWORD={len(words) - 1}\n"
               "_voradial; printf '%s\\n' \"${COMPREPLY[@]}\"")
    done = subprocess.run(["bash", "--norc", "-c", program], cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    return [line for line in done.stdout.splitlines() if line]


def check_bash(options, script, faults):
    offered = bash_complete(script, ["voradial", "-"], os.getcwd())
    # A long option that takes a value may be offered as "--name=" (no blank after it).
    takes_value = {"--" + option.long for option in options
                   if option.takes != "nothing" and not option.operands}
    offered = sorted(name[:-1] if name.endswith("=") and name[:-1] in takes_value else name
                     for name in offered)
    expected = sorted(name for option in options for name in option.names())
    if offered != expected:
        faults.append(f"bash: '-' offers {offered}, not {expected}")
    with tempfile.TemporaryDirectory() as scratch:
        os.mkdir(os.path.join(scratch, "adir"))
        open(os.path.join(scratch, "afile"), "w").close()
        for option in options:
            if option.takes == "nothing":
                continue
            for name in option.names():
                # The argument in the next word, and after "=" for a long option.
                cases = [["voradial", name, "a"]]
                if name.startswith("--") and not option.operands:
                    cases.append(["voradial", name + "=a"])
                    cases.append(["voradial", name, "=", "a"])  # bash split it at "="
                for words in cases:
                    got = sorted(bash_complete(script, words, scratch))
                    got = [word[len(name) + 1:] if word.startswith(name + "=") else word
                           for word in got]
                    want = {"directory": ["adir"], "files": ["adir", "afile"],
                            "value": []}[option.takes]
                    if option.operands and option.takes != "files":
                        want = []  # operands with nothing to complete
                    if got != want:
                        faults.append(f"bash: {' '.join(words)} offers {got}, not {want}")
            if option.pair:
                # Every operand of an option of files (--diff OLD NEW) is a file name.
                words = ["voradial", "--" + option.long, "afile", "a"]
                got = sorted(bash_complete(script, words, scratch))
                if got != ["adir", "afile"]:
                    faults.append(f"bash: {' '.join(words)} offers {got}, not file names")


def check_zsh(options, script, faults):
    with open(script) as source:
        text = source.read()
    arguments_of = {}
    for line in text.splitlines():
        found = re.match(r"^\s*'(?:\([^)]*\))?\*?(--?[A-Za-z][a-z-]*)([=+]?)"
                         r"\[(?:\\.|[^]\\])*\](.*?)'\s*\\?$", line)
        if found:
            arguments_of[found.group(1)] = found.group(3)
    names = {name for option in options for name in option.names()}
    if set(arguments_of) != names:
        faults.append(f"zsh: knows {sorted(arguments_of)}, not {sorted(names)}")
    for option in options:
        for name in option.names():
            argument = arguments_of.get(name)
            if argument is None:
                continue
            completer = {"directory": "_directories", "files": "_files"}.get(option.takes)
            if option.operands:
                if option.takes == "files" and "'*:file:_files'" not in text:
                    faults.append(f"zsh: the operands of {name} complete no file names")
                if argument:
                    faults.append(f"zsh: {name} takes no argument of its own: {argument}")
            elif option.takes == "nothing" and argument:
                faults.append(f"zsh: {name} takes no argument: {argument}")
            elif option.takes != "nothing" and not argument.startswith(":"):
                faults.append(f"zsh: {name} takes an argument")
            elif completer and completer not in argument:
                faults.append(f"zsh: the argument of {name} completes without {completer}")
            elif not completer and option.takes == "value" and "_" in argument:
                faults.append(f"zsh: the argument of {name} is a value: {argument}")


def check_fish(options, script, faults):
    with open(script) as source:
        lines = source.read().splitlines()
    known = {}
    operand_line = ""
    for line in lines:
        if not line.startswith("complete -c voradial"):
            continue
        if "__fish_seen_argument" in line:
            operand_line = line
            continue
        for name in re.findall(r" -l ([a-z][a-z-]*)", line):
            known["--" + name] = line
        for name in re.findall(r" -s (\w)", line):
            known["-" + name] = line
    names = {name for option in options for name in option.names()}
    if set(known) != names:
        faults.append(f"fish: knows {sorted(known)}, not {sorted(names)}")
    for option in options:
        line = known.get("--" + option.long)
        if line is None:
            continue
        requires = " -x" in line or " -r" in line
        if option.operands:
            if option.takes == "files" and (f"-l {option.long}" not in operand_line
                                            or " -F" not in operand_line):
                faults.append(f"fish: the operands of --{option.long} complete no file names")
            if requires:
                faults.append(f"fish: --{option.long} takes no argument of its own")
        elif option.takes == "nothing" and requires:
            faults.append(f"fish: --{option.long} takes no argument")
        elif option.takes != "nothing" and not requires:
            faults.append(f"fish: --{option.long} takes an argument")
        elif option.takes == "directory" and "__fish_complete_directories" not in line:
            faults.append(f"fish: the argument of --{option.long} completes no directory")
        elif option.takes == "files" and (" -F" not in line or (
                option.pair and f"-l {option.long}" not in operand_line)):
            faults.append(f"fish: the arguments of --{option.long} complete no file names")
        elif option.takes == "value" and " -x" not in line:
            faults.append(f"fish: the argument of --{option.long} is a value (-x)")


def main():
    program, completions = sys.argv[1], os.path.abspath(sys.argv[2])
    options = help_options(program)
    if len(options) < 5:
        print(f"{program} --help lists {len(options)} options: the help is not read right")
        return 1
    faults = []
    check_bash(options, os.path.join(completions, "voradial"), faults)
    check_zsh(options, os.path.join(completions, "_voradial"), faults)
    check_fish(options, os.path.join(completions, "voradial.fish"), faults)
    for fault in faults:
        print(fault)
    print(f"{len(options)} options of --help: "
          + ("every completion knows them" if not faults else f"{len(faults)} faults"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
