#!/usr/bin/env python3
# Writes src/data/knowledge/class_words.txt from the class root names and ProgIDs that a fresh Wine prefix registers (Wine's own classes and file extensions left out) and the coclass names of the mingw-w64 headers, in the engine's ProgID form: python3 scripts/knowledge/class_words.py [WINEPREFIX] [MINGW_INCLUDE]
import os, re, sys

sys.path.insert(0, os.path.dirname(__file__))
import winereg
from listfile import write_list


def normalize_progid(name):
    """Lower case, non-letters-or-digits stripped from both ends, a final ".<digit>" cut."""
    s = re.sub(r"^[\W_]+|[\W_]+$", "", name.lower())
    if len(s) >= 3 and s[-1].isdigit() and s[-2] == ".":
        s = re.sub(r"[\W_]+$", "", s[:-2])
    return s


def main():
    prefix = sys.argv[1] if len(sys.argv) > 1 else "/tmp/i14prefix"
    keys = winereg.read_hive(os.path.join(prefix, "system.reg"))
    tainted = set()
    for path, values in keys:
        parts = path.split("\\")
        if len(parts) >= 3 and parts[0].lower() == "software" and parts[1].lower() == "classes" \
                and winereg.mentions_wine(path, values):
            tainted.add(parts[2].lower())
    words = set()
    for path, values in keys:
        parts = path.split("\\")
        if len(parts) < 3 or parts[0].lower() != "software" or parts[1].lower() != "classes":
            continue
        candidates = [parts[2]]
        if len(parts) == 5 and parts[2].lower() == "clsid" and parts[4].lower() in ("progid", "versionindependentprogid"):
            candidates += [d.strip('"') for n, d in values.items() if n == "@"]
        for name in candidates:
            if name.lower() in tainted or name.startswith((".", "{", "*")):
                continue
            word = normalize_progid(name)
            if len(word) >= 3 and "wine" not in word:
                words.add(word)
    include = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/mingw-w64/include"
    coclass = re.compile(r'class\s+DECLSPEC_UUID\("[0-9a-fA-F-]{36}"\)\s*(\w+)')
    for root, _, files in os.walk(include):
        for name in files:
            if name.endswith(".h"):
                with open(os.path.join(root, name), encoding="latin-1") as f:
                    for m in coclass.finditer(f.read()):
                        word = normalize_progid(m.group(1))
                        if len(word) >= 3:
                            words.add(word)
    write_list("class_words.txt", words)


if __name__ == "__main__":
    main()
