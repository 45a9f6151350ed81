#!/usr/bin/env python3
"""What a whole scan of the synthetic machine finds, kept as one hash per size.

  scan_results.py record TOOL    writes tests/golden/scan_results.txt from TOOL's answers
  scan_results.py check TOOL     fails when a size's sorted results changed
  scan_results.py diff TOOL OTHER N [--prepared]   prints the differing lines of two builds at N programs

TOOL is the sweepnova_scan_results program. Each size runs in its own process,
so that nothing one scan keeps can colour the next. The last run also prepares
every program for showing, as the list does, and hashes what they then hold.
"""
import difflib
import subprocess
import sys
from pathlib import Path

KEPT = Path(__file__).resolve().parent.parent / "tests" / "golden" / "scan_results.txt"
RUNS = (["250"], ["2000"], ["--prepared", "250"])


def hash_line(tool, run):
    out = subprocess.run([tool, "--hash", *run], check=True, capture_output=True, text=True).stdout
    return out.strip().splitlines()[-1]


def main(argv):
    if len(argv) >= 3 and argv[1] == "record":
        KEPT.write_text("".join(hash_line(argv[2], run) + "\n" for run in RUNS))
        return 0
    if len(argv) >= 3 and argv[1] == "check":
        kept = KEPT.read_text().splitlines()
        now = [hash_line(argv[2], run) for run in RUNS]
        for old, new in zip(kept, now):
            if old != new:
                print(f"scan results changed: kept '{old}', now '{new}'")
        return 0 if kept == now else 1
    if len(argv) >= 5 and argv[1] == "diff":
        runs = [subprocess.run([t, *argv[4:]], check=True, capture_output=True, text=True).stdout.splitlines()
                for t in argv[2:4]]
        sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(*runs, lineterm="", n=0))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
