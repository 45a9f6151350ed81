#!/usr/bin/env python3
"""Every translation key the sources ask for has its English text.

A key is a literal u"<unit>.<key>" whose unit is one the translations use; its
text is looked up by the part after the dot, in lower case. A key without an
English line would show its English default in every language.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
UNITS = ("uninstaller", "uninstall", "software", "misc")
LITERAL = re.compile(r'u"([A-Za-z]+)\.([A-Za-z0-9-]+)"')
# File names that look like keys ("uninstall.exe").
FILE_ENDINGS = {"exe", "dll", "bat", "ini", "dat", "txt", "xml", "ico", "lnk"}


def english_keys(path):
    keys = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#") and "=" in line:
            keys.add(line.split("=", 1)[0])
    return keys


def missing_keys(src, english):
    missing = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for unit, key in LITERAL.findall(line):
                if unit.lower() in UNITS and key.lower() not in FILE_ENDINGS and key.lower() not in english:
                    missing.append(f"{path.relative_to(src.parent)}:{number}: {unit}.{key}")
    return missing


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "src"
    english = english_keys(src / "data" / "translations" / "English.txt")
    missing = missing_keys(src, english)
    for entry in missing:
        print(f"{entry}: no English text")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
