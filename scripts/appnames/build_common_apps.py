#!/usr/bin/env python3
r"""Builds src/data/common_apps.txt from the hand-kept name lists beside it.

Usage: build_common_apps.py [--verbose]

Input files (UTF-8, one name per line; blank lines and lines starting with
"#" are ignored; names are lower-cased):
  - KEPT_FILES: names kept whatever the filter says.
  - NAME_FILES: names written from general knowledge, filtered.
  - maker_products.txt: lines "maker: product; product; ..."; each product
    stands alone and with its maker's name in front, the two forms in which
    uninstall entries and shortcuts show it; "^product" gives only the form
    with the maker (the product's name alone is too generic).
A name may hold alternatives in braces, "{a|b|}" (an empty one allowed),
which expand to one name each: "foo{| pro}" gives "foo" and "foo pro".
"\uXXXX" stands for that character (for U+FEFF, U+00B5, U+03BC).

Variants added by rule, because the scan meets these forms:
  - acute, grave and circumflex accents dropped ("forté agent" ->
    "forte agent"); umlauts stay;
  - dots inside names ("paint.net", "node.js", "microsoft .net host") both
    removed and turned into a blank; dots between digits (versions) and
    the dots of abbreviations ("f.e.a.r.", "l.a. noire") stay.

Filtered out (except KEPT_FILES): generic words, technical terms and generic
path elements (src/data/generic_words.txt, technical_terms.txt,
generic_path_elements.txt, each used when present), and names shorter than
3 or longer than 53 characters.

The result is sorted, unique, and checked with check_name_lists.py.
"""

import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "src", "data"))
OUTPUT = os.path.join(DATA_DIR, "common_apps.txt")

KEPT_FILES = ["required_names.txt"]
NAME_FILES = [
    "windows_and_platforms.txt",
    "microsoft.txt",
    "utilities.txt",
    "internet.txt",
    "media.txt",
    "graphics.txt",
    "office.txt",
    "development.txt",
    "security.txt",
    "vendor_tools.txt",
    "drivers_runtimes.txt",
    "games.txt",
    "store_apps.txt",
    "services_platforms.txt",
]
MAKER_FILE = "maker_products.txt"
FILTER_FILES = ["generic_words.txt", "technical_terms.txt", "generic_path_elements.txt"]

MIN_LEN = 3
MAX_LEN = 53  # the longest name the list is known to hold

sys.path.insert(0, HERE)
import check_name_lists  # noqa: E402

_BRACES = re.compile(r"\{([^{}]*)\}")
# Invisible and look-alike characters are written as \uXXXX in the inputs.
_ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})")


def expand(text):
    m = _BRACES.search(text)
    if not m:
        return [text]
    out = []
    for alt in m.group(1).split("|"):
        out.extend(expand(text[: m.start()] + alt + text[m.end():]))
    return out


def normalise(text):
    # Collapse what brace expansion may leave at the ends; inner double
    # blanks are kept, they are forms of their own.
    return text.strip(" ").lower()


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            yield no, _ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), line)


_ALLOWED = check_name_lists.LISTS["common_apps.txt"]["chars"]
_bad_inputs = []


def checked(name, path, no):
    odd = sorted({c for c in name if c not in _ALLOWED})
    if odd:
        shown = ", ".join(f"U+{ord(c):04X}" for c in odd)
        _bad_inputs.append(f"{os.path.basename(path)}:{no}: characters not allowed ({shown}): {name!r}")
    return name


def read_names(path):
    names = []
    for no, line in read_lines(path):
        for name in expand(line.strip(" ")):
            name = normalise(name)
            if name:
                names.append(checked(name, path, no))
    return names


def read_maker_products(path):
    names = []
    for no, line in read_lines(path):
        if ":" not in line:
            raise SystemExit(f"{os.path.basename(path)}:{no}: no 'maker:' part")
        maker, products = line.split(":", 1)
        makers = [normalise(m) for m in expand(maker.strip())]
        for product in products.split(";"):
            product = product.strip()
            maker_only = product.startswith("^")
            for p in expand(product.lstrip("^")):
                p = normalise(p)
                if not p:
                    continue
                if not maker_only:
                    names.append(checked(p, path, no))
                names.extend(checked(f"{m} {p}", path, no) for m in makers)
    return names


# Acute, grave and circumflex accents are often dropped in folder and key
# names ("forté" -> "forte"); umlauts are not simply dropped, so they stay.
_FOLDED_MARKS = {"\u0300", "\u0301", "\u0302"}


def fold_accents(name):
    out = []
    for c in name:
        parts = unicodedata.normalize("NFD", c)
        if len(parts) == 2 and ord(parts[0]) < 0x80 and parts[1] in _FOLDED_MARKS:
            out.append(parts[0])
        else:
            out.append(c)
    return "".join(out)


# A dot that joins letters, or starts a word (".net"); not one between digits.
_NAME_DOT = re.compile(r"(?<=[a-z ])\.(?=[a-z])")
_ABBREV_DOT = re.compile(r"(?<=[a-z])\.(?![a-z0-9])")


def variants(name):
    forms = {name}
    folded = fold_accents(name)
    forms.add(folded)
    for form in list(forms):
        # Dotted abbreviations ("f.e.a.r.", "l.a. noire") keep their dots.
        if _NAME_DOT.search(form) and not _ABBREV_DOT.search(form):
            forms.add(_NAME_DOT.sub("", form))
            forms.add(_NAME_DOT.sub(" ", form))
    return forms


def load_filter():
    words = set()
    used = []
    for name in FILTER_FILES:
        path = os.path.join(DATA_DIR, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                words.update(line.rstrip("\n").lower() for line in f if line.strip())
            used.append(name)
    return words, used


def length_ok(name):
    return MIN_LEN <= check_name_lists.utf16_len(name) <= MAX_LEN


def main(argv):
    verbose = "--verbose" in argv
    blocked, used_filters = load_filter()
    missing = sorted(set(FILTER_FILES) - set(used_filters))

    result = set()
    report = []
    dropped = []

    for fname in KEPT_FILES:
        names = read_names(os.path.join(HERE, fname))
        before = len(result)
        for n in names:
            for v in variants(n):
                if not length_ok(v):
                    raise SystemExit(f"{fname}: bad length: {v!r}")
                result.add(v)
        report.append((fname, len(names), 0, len(result) - before))

    sources = [(f, read_names) for f in NAME_FILES] + [(MAKER_FILE, read_maker_products)]
    for fname, reader in sources:
        names = reader(os.path.join(HERE, fname))
        before = len(result)
        n_dropped = 0
        for n in names:
            for v in variants(n):
                if v in result:
                    continue
                if v in blocked or not length_ok(v):
                    n_dropped += 1
                    dropped.append((fname, v))
                    continue
                result.add(v)
        report.append((fname, len(names), n_dropped, len(result) - before))

    if _bad_inputs:
        for b in _bad_inputs:
            print(b)
        return 1
    entries = sorted(result)

    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(e + "\n" for e in entries))

    print(f"{'source':28} {'names':>6} {'dropped':>8} {'new':>6}")
    for fname, n, d, new in report:
        print(f"{fname:28} {n:6} {d:8} {new:6}")
    print(f"filter lists used: {', '.join(used_filters) or 'none'}")
    if missing:
        print(f"filter lists missing (run again once present): {', '.join(missing)}")
    print(f"wrote {len(entries)} names to {os.path.relpath(OUTPUT, os.getcwd())}")
    if verbose:
        for fname, v in dropped:
            print(f"dropped ({fname}): {v}")

    problems = check_name_lists.check_all(DATA_DIR)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
