#!/usr/bin/env python3
"""Writes a call log: phone numbers one a line, for the tests and benchmarks of
voradial --numbers.

    make-call-log.py [--ten-digits] DIRECTORY COUNT [SEED]   > calls.log

DIRECTORY is a voradial.dat file; COUNT the number of lines; the same SEED
(default 1) always gives the same log. The numbers are taken from the file:
about 60 in 100 are an area code of the file with an exchange listed under it
(found), 28 in 100 are other area codes and exchanges (mostly not found), 10
in 100 are not numbers (too few or too many digits, an area code or exchange
starting with 0 or 1, a word), and 2 in 100 are blank lines. The numbers come
in every notation that --numbers takes: ten digits, with dashes, dots,
blanks or parentheses, after 1 or +1, with an extension after x, ext or #,
tel: URIs, en dashes of pasted text (the log is UTF-8).

With --ten-digits, every line is a number of ten digits alone, as a billing
system keeps them (found, other and starting with 0 or 1 in the same shares,
no words and no blank lines): the log a database joins by its first six digits.
"""
import random
import re
import sys

NOTATIONS = (
    '{a}{e}{n}', '{a}-{e}-{n}', '({a}) {e}-{n}', '+1 {a} {e} {n}', '1{a}{e}{n}',
    '1-{a}-{e}-{n}', '{a}.{e}.{n}', '+1 ({a}) {e}-{n} x{x}', '{a}-{e}-{n} ext. {x}',
    '{a} {e} {n} #{x}', '  {a}{e}{n}\t', '+1{a}{e}{n}', 'tel:+1-{a}-{e}-{n}',
    'tel:+1-{a}-{e}-{n};ext={x}', '{a}\u2013{e}\u2013{n}', '+ 1 {a} {e} {n}',
)
INVALID = (
    '{a}-{e}-{n3}', '{a}-{e}-{n}5', '1{a2}-{e}-{n}', '0{a2} {e} {n}', '{a}-0{e2}-{n}',
    '({a}) 1{e2}-{n}', 'unknown', 'private', 'anonymous caller', 'Restricted',
)
FOUND, OTHER, INVALID_SHARE = 60, 28, 10  # of 100; the rest are blank lines


def listed_pairs(path):
    """The area codes of the file's area-code lines with the exchanges listed under
    them: the three-digit words of the lines up to the next area-code line."""
    data = open(path, 'rb').read().split(b'\x1a', 1)[0]
    pairs = []
    area = None
    for line in re.split(rb'\r\n|\r|\n', data):
        if line.startswith(b'#'):
            key = line[1:4]
            area = key.decode() if re.fullmatch(rb'[2-9][0-9][0-9]', key) else None
        elif area and not line.startswith(b'*'):
            for word in re.split(rb'[ \t,]+', line):
                if re.fullmatch(rb'[2-9][0-9][0-9]', word):
                    pairs.append((area, word.decode()))
    return pairs


def main():
    args = sys.argv[1:]
    ten_digits = bool(args) and args[0] == '--ten-digits'
    if ten_digits:
        args = args[1:]
    if len(args) not in (2, 3):
        sys.exit('usage: make-call-log.py [--ten-digits] DIRECTORY COUNT [SEED]')
    pairs = listed_pairs(args[0])
    if not pairs:
        sys.exit('make-call-log.py: no exchanges listed in ' + args[0])
    count = int(args[1])
    rng = random.Random(int(args[2]) if len(args) == 3 else 1)
    notations = ('{a}{e}{n}',) if ten_digits else NOTATIONS
    invalid = ('0{a2}{e}{n}', '1{a2}{e}{n}', '{a}0{e2}{n}', '{a}1{e2}{n}') if ten_digits else INVALID
    out = sys.stdout.buffer
    lines = []
    for _ in range(count):
        roll = rng.randrange(100)
        fields = {'n': '%04d' % rng.randrange(10000), 'x': rng.randrange(1, 1000)}
        if roll < FOUND + OTHER:
            if roll < FOUND:
                fields['a'], fields['e'] = rng.choice(pairs)
            else:
                fields['a'] = str(rng.randrange(200, 1000))
                fields['e'] = str(rng.randrange(200, 1000))
            lines.append(rng.choice(notations).format(**fields))
        elif roll < FOUND + OTHER + INVALID_SHARE:
            area, exchange = rng.choice(pairs)
            fields.update(a=area, e=exchange, a2=area[1:], e2=exchange[1:], n3=fields['n'][:3])
            lines.append(rng.choice(invalid).format(**fields))
        elif ten_digits:
            fields['a'], fields['e'] = rng.choice(pairs)
            lines.append(notations[0].format(**fields))
        else:
            lines.append('')
        if len(lines) >= 100000:
            out.write(('\n'.join(lines) + '\n').encode('utf-8'))
            lines = []
    if lines:
        out.write(('\n'.join(lines) + '\n').encode('utf-8'))


if __name__ == '__main__':
    main()
