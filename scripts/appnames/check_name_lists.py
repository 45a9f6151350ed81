#!/usr/bin/env python3
"""Checks the data files of the three built-in name sets.

Usage: check_name_lists.py [DATA_DIR]   (default: src/data of this repo)

Every offence is printed as FILE:LINE: reason; the exit code is 1 when any
was found.  The rules, per file:

all three files
  - UTF-8 without byte-order mark, LF line ends (no CR), final newline,
    no blank line;
  - each line is one entry: lower case (entry == entry.lower()), no blank
    at either end, 3 characters at least and at most the list's maximum
    (counted in UTF-16 code units), only the list's allowed characters;
  - no entry twice, and no two entries with the same stored bytes (the
    low byte of each character, which is what the look-up compares);
  - entries in ascending code-point order.

generic_path_elements.txt   max 38; a-z 0-9 blank ( ) - . _ backslash
common_publishers.txt       max 55; a-z 0-9 blank & - . and U+00E9 U+00F8
common_apps.txt             max 53; a-z 0-9 blank - . + & ? : ! ( ) / , @
                            and U+00E4 U+00E9 U+00F6 U+00B5 U+03BC U+FEFF;
                            U+FEFF only as the first character.
"""

import os
import string
import sys

_BASE = set(string.ascii_lowercase + string.digits + " ")

LISTS = {
    "generic_path_elements.txt": {
        "max": 38,
        "chars": _BASE | set("()-._\\"),
        "first_only": set(),
    },
    "common_publishers.txt": {
        "max": 55,
        "chars": _BASE | set("&-.") | {"\u00e9", "\u00f8"},
        "first_only": set(),
    },
    "common_apps.txt": {
        "max": 53,
        "chars": _BASE | set("-.+&?:!()/,@")
        | {"\u00e4", "\u00e9", "\u00f6", "\u00b5", "\u03bc", "\ufeff"},
        "first_only": {"\ufeff"},
    },
}

MIN_LEN = 3


def utf16_len(text):
    return len(text.encode("utf-16-le")) // 2


def stored_bytes(text):
    # The set keeps one byte per character: the low byte of its lower case.
    return bytes(ord(c.lower()) & 0xFF for c in text)


def check_file(path, rules):
    """Returns a list of 'path:line: reason' texts."""
    problems = []
    name = os.path.basename(path)

    def bad(line_no, reason):
        problems.append(f"{name}:{line_no}: {reason}")

    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        bad(1, "byte-order mark")
    if b"\r" in raw:
        bad(raw[: raw.index(b"\r")].count(b"\n") + 1, "carriage return")
    if not raw:
        bad(1, "empty file")
        return problems
    if not raw.endswith(b"\n"):
        bad(raw.count(b"\n") + 1, "no final newline")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        bad(raw[: e.start].count(b"\n") + 1, f"invalid UTF-8 ({e.reason})")
        return problems

    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    seen = {}
    seen_bytes = {}
    previous = None
    for no, entry in enumerate(lines, 1):
        entry = entry.rstrip("\r")
        if entry == "":
            bad(no, "blank line")
            continue
        if entry != entry.lower():
            bad(no, f"not lower case: {entry!r}")
        if entry != entry.strip(" \t"):
            bad(no, f"blank at an end: {entry!r}")
        length = utf16_len(entry)
        if length < MIN_LEN:
            bad(no, f"shorter than {MIN_LEN}: {entry!r}")
        if length > rules["max"]:
            bad(no, f"longer than {rules['max']}: {entry!r}")
        odd = sorted({c for c in entry if c not in rules["chars"]})
        if odd:
            shown = ", ".join(f"U+{ord(c):04X}" for c in odd)
            bad(no, f"characters not allowed ({shown}): {entry!r}")
        for i, c in enumerate(entry):
            if i > 0 and c in rules["first_only"]:
                bad(no, f"U+{ord(c):04X} not at the start: {entry!r}")
        if entry in seen:
            bad(no, f"duplicate of line {seen[entry]}: {entry!r}")
        else:
            seen[entry] = no
            key = stored_bytes(entry)
            if key in seen_bytes:
                bad(no, f"same stored bytes as line {seen_bytes[key]}: {entry!r}")
            else:
                seen_bytes[key] = no
        if previous is not None and entry < previous:
            bad(no, f"out of order after {previous!r}: {entry!r}")
        previous = entry
    return problems


def check_all(data_dir):
    problems = []
    for name, rules in LISTS.items():
        path = os.path.join(data_dir, name)
        if not os.path.exists(path):
            problems.append(f"{name}: missing")
            continue
        problems.extend(check_file(path, rules))
    return problems


def default_data_dir():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "src", "data"))


def main(argv):
    data_dir = argv[1] if len(argv) > 1 else default_data_dir()
    problems = check_all(data_dir)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("name lists OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
