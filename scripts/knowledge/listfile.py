# Writes a generated list: one entry a line, sorted, UTF-8, LF line ends.
import os, sys

DATA = os.path.join(os.path.dirname(__file__), "..", "..", "src", "data", "knowledge")


def write_list(name, entries):
    with open(os.path.join(DATA, name), "w", encoding="utf-8", newline="\n") as f:
        for e in sorted(entries):
            f.write(e + "\n")
    print(f"{name}: {len(entries)}", file=sys.stderr)
