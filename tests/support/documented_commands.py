#!/usr/bin/env python3
"""Runs every command that a document shows with its output, and compares the output.

documented_commands.py PROGRAM EXAMPLES_DIR DOCUMENT...

A shown command is a line that starts with "$ " in an indented code block of a Markdown
document, or in a .nf block of a manual page (its roff escapes read back as the text
they stand for). A command that ends with "|" or "\\" goes on on the next line. The
lines after it, up to the next command or the end of the block, are what it shows:
standard output and standard error together, as on a terminal. Each command runs with
bash in EXAMPLES_DIR, "voradial" being PROGRAM and "jq" the stand-in of
jq_stand_in.py (which knows the filters the documents use), standard input empty, in a
UTF-8 locale. The output must be the shown text byte for byte.

A manual page may also show some lines of an output cut to fit its width: a comment
'.\\" lines of: COMMAND' before a .nf block says which command gives them. Each line
there that starts with blanks goes on from the line before (one blank between); each
line so joined must be a line of the output, a JSON one as JSON (the same members in
the same order, blanks between them aside).
"""

import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Each command gets this long; the documents' commands take a fraction of a second.
COMMAND_SECONDS = 60


class Example:
    def __init__(self, document, line, command, shown, some_lines=False):
        self.document = document
        self.line = line
        self.command = command
        self.shown = shown
        self.some_lines = some_lines  # the shown lines are some of the output's, cut

    def missing(self, output):
        """The shown lines that the output lacks; all of them unless some_lines."""
        if not self.some_lines:
            return [] if output == self.shown.encode("utf-8") else [self.shown]
        given = [same_line(line) for line in output.decode("utf-8", "replace").splitlines()]
        joined = []
        for line in self.shown.splitlines():
            if line.startswith(" ") and joined:
                joined[-1] += " " + line.lstrip(" ")
            else:
                joined.append(line)
        return [line for line in joined if same_line(line) not in given]


def same_line(line):
    """What a line is compared as: a JSON object by its members, in order; else its text."""
    if line.startswith("{"):
        try:
            return repr(json.loads(line, object_pairs_hook=list))
        except ValueError:
            pass
    return line


def continues(command):
    stripped = command.rstrip()
    return stripped.endswith("|") or stripped.endswith("\\")


def markdown_examples(path, text):
    """The "$ " lines of the indented code blocks, with the lines shown after them."""
    examples = []
    lines = text.split("\n")
    prompt = re.compile(r"^( {4,})\$ (.*)$")
    i = 0
    while i < len(lines):
        found = prompt.match(lines[i])
        if not found:
            i += 1
            continue
        indent, command, start = found.group(1), found.group(2), i + 1
        i += 1
        while continues(command) and i < len(lines) and lines[i].startswith(indent):
            command += "\n" + lines[i][len(indent):]
            i += 1
        shown = []
        while (i < len(lines) and lines[i].startswith(indent) and lines[i].strip()
               and not prompt.match(lines[i])):
            shown.append(lines[i][len(indent):] + "\n")
            i += 1
        examples.append(Example(path, start, command, "".join(shown)))
    return examples


# The roff escapes the manual page writes in its examples, and the text they stand for.
ROFF_ESCAPES = {
    "\\-": "-", "\\e": "\\", "\\(aq": "'", "\\(dq": '"', "\\(rs": "\\", "\\(ti": "~",
    "\\(ha": "^", "\\(ga": "`", "\\&": "", "\\fB": "", "\\fI": "", "\\fR": "",
    "\\fP": "", "\\ ": " ",
}
ROFF_ESCAPE = re.compile(r"\\(\(..|f.|.)")


def roff_text(path, number, line, examples_dir):
    def replace(found):
        escape = found.group(0)
        if escape not in ROFF_ESCAPES:
            raise ValueError(f"{path}:{number}: the escape {escape} is not known to this test")
        return ROFF_ESCAPES[escape]
    text = ROFF_ESCAPE.sub(replace, line)
    # The manual names the installed sample directory; the test runs the sources' one.
    text = text.replace("@CMAKE_INSTALL_FULL_DOCDIR@/examples", examples_dir)
    if "@" in text and re.search(r"@[A-Z_]+@", text):
        raise ValueError(f"{path}:{number}: a variable of the build in a command: {line}")
    return text


def manual_examples(path, text, examples_dir):
    """The "$ " lines of the .nf blocks, with the lines shown after them."""
    examples = []
    lines = text.split("\n")
    i = 0
    in_block = False
    current = None
    lines_of = None  # the command of a '.\\" lines of:' comment, for the next block
    while i < len(lines):
        line = lines[i]
        number = i + 1
        i += 1
        marker = re.match(r'^\.\\" lines of: (.*)$', line)
        if marker:
            lines_of = marker.group(1)
            continue
        if line.startswith(".nf"):
            in_block = True
            if lines_of is not None:
                current = Example(path, number, lines_of, "", some_lines=True)
                examples.append(current)
                lines_of = None
            continue
        if line.startswith(".fi"):
            in_block = False
            current = None
            continue
        if not in_block or line.startswith(".") or line.startswith("'"):
            continue  # text, or a request inside the block (.ta)
        if line.startswith("$ ") and not (current and current.some_lines):
            command = roff_text(path, number, line[2:], examples_dir)
            while continues(command) and i < len(lines) and not lines[i].startswith("."):
                command += "\n" + roff_text(path, i + 1, lines[i], examples_dir)
                i += 1
            current = Example(path, number, command, "")
            examples.append(current)
        elif current is not None:
            current.shown += roff_text(path, number, line, examples_dir) + "\n"
    return examples


def tool_directory(program, scratch):
    """A directory for PATH where voradial is the program and jq the stand-in."""
    tools = os.path.join(scratch, "bin")
    os.mkdir(tools)
    os.symlink(os.path.abspath(program), os.path.join(tools, "voradial"))
    jq = os.path.join(tools, "jq")
    with open(jq, "w") as script:
        script.write("#!/bin/sh\nexec %s %s \"$@\"\n" % (
            sys.executable, os.path.join(HERE, "jq_stand_in.py")))
    os.chmod(jq, 0o755)
    return tools


def run(example, tools, examples_dir):
    environment = {
        "PATH": tools + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        "LC_ALL": "C.UTF-8",
        "HOME": examples_dir,
        "TERM": "dumb",
    }
    try:
        done = subprocess.run(["bash", "-c", example.command], cwd=examples_dir,
                              env=environment, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=COMMAND_SECONDS)
    except subprocess.TimeoutExpired:
        return f"(still running after {COMMAND_SECONDS} seconds)\n".encode()
    return done.stdout


def main():
    if len(sys.argv) < 4:
        print(__doc__.split("\n")[2], file=sys.stderr)
        return 2
    program, examples_dir, documents = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
    examples = []
    for path in documents:
        with open(path, encoding="utf-8") as document:
            text = document.read()
        if path.endswith(".md"):
            found = markdown_examples(path, text)
        else:
            found = manual_examples(path, text, examples_dir)
        if not found:
            print(f"{path}: no command shown with its output (\"$ \" lines)")
            return 1
        examples += found

    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        tools = tool_directory(program, scratch)
        for example in examples:
            got = run(example, tools, examples_dir)
            missing = example.missing(got)
            if not missing:
                continue
            failures += 1
            print(f"{example.document}:{example.line}: $ {example.command}")
            print("  shown:" if not example.some_lines else "  shown, not in the output:")
            for line in "\n".join(item.rstrip("\n") for item in missing).splitlines():
                print("    " + line)
            print("  but it gives:")
            for line in got.decode("utf-8", "backslashreplace").splitlines():
                print("    " + line)
    print(f"{len(examples)} commands run: {len(examples) - failures} as shown, {failures} not")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
