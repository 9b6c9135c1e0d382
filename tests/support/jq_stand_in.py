#!/usr/bin/env python3
"""What jq prints for the filters that the documents show, with Python's json.

jq_stand_in.py [-r] [-c] FILTER [FILE...]

The documents pipe the program's JSON Lines to jq; the tests run those commands without
jq, through this stand-in, which knows each filter the documents use by its exact text
and answers as jq does (-c: compact JSON; -r: strings without quotes). A filter it does
not know is an error that names it: add its equivalent to FILTERS.
"""

import json
import sys


def truthy(value):
    return value is not None and value is not False


def text_of(value):
    return value if isinstance(value, str) else json.dumps(value, ensure_ascii=False)


# Each filter of the documents: the values it gives for one input object.
FILTERS = {
    "{found, city, line}":
        lambda o: [{"found": o.get("found"), "city": o.get("city"), "line": o.get("line")}],
    "select(.found) | .city":
        lambda o: [o.get("city")] if truthy(o.get("found")) else [],
    'select(.type == "number" and .found) | .city':
        lambda o: [o.get("city")] if o.get("type") == "number" and truthy(o.get("found"))
        else [],
    'select(.error) | "\\(.input): \\(.error)"':
        lambda o: ([text_of(o.get("input")) + ": " + text_of(o.get("error"))]
                   if truthy(o.get("error")) else []),
    'select(.type == "finding") | [.line, .code]':
        lambda o: [[o.get("line"), o.get("code")]] if o.get("type") == "finding" else [],
    'select(.severity == "error") | .code':
        lambda o: [o.get("code")] if o.get("severity") == "error" else [],
    ".exchanges":
        lambda o: [o.get("exchanges")],
    ".exchanges[]":
        lambda o: list(o["exchanges"]),
    '"\\(.line)\\t\\(.name)"':
        lambda o: [text_of(o.get("line")) + "\t" + text_of(o.get("name"))],
}


def main():
    raw = compact = False
    operands = []
    for argument in sys.argv[1:]:
        if argument.startswith("-") and len(argument) > 1 and not operands:
            for flag in argument[1:]:
                if flag == "r":
                    raw = True
                elif flag == "c":
                    compact = True
                else:
                    print(f"jq stand-in: the option -{flag} is not known", file=sys.stderr)
                    return 2
        else:
            operands.append(argument)
    if not operands:
        print("jq stand-in: no filter", file=sys.stderr)
        return 2
    text, files = operands[0], operands[1:]
    if text not in FILTERS:
        print(f"jq stand-in: no equivalent for the filter {text!r}", file=sys.stderr)
        return 2
    pick = FILTERS[text]
    sources = [open(name, encoding="utf-8") for name in files] or [sys.stdin]
    out = sys.stdout
    for source in sources:
        for line in source:
            if not line.strip():
                continue
            for value in pick(json.loads(line)):
                if raw and isinstance(value, str):
                    out.write(value + "\n")
                elif compact:
                    out.write(json.dumps(value, ensure_ascii=False, separators=(",", ":")) + "\n")
                else:
                    out.write(json.dumps(value, ensure_ascii=False, indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
