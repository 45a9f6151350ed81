#!/usr/bin/env python3
"""Runs the benchmark program and prints each of our structures against its baseline.

  bench_ratios.py BENCH [benchmark options...]
  bench_ratios.py --whole-scan ROUNDS BENCH [SIZES...]

BENCH is the sweepnova_bench program; the options go to it unchanged (a filter,
a minimum time, --benchmark_repetitions). Its own table is printed as it runs;
then, for every pair of which both sides ran, the ratio baseline time / our time
(above 1: ours is faster), where several baselines stand for one structure the
fastest of them, and the per-item cost beside the raw enumeration. With
repetitions, each ratio is the median of the ratios of the repetitions taken in
pairs (the first of ours with the first of the baseline, and so on), so that a
noisy moment weighs on both sides alike. Without a filter, the whole scan is
left out of that run and measured last as --whole-scan does, 3 rounds (1 round
of the small machine when SWEEPNOVA_BENCH_QUICK is set): inside one process,
after the other benchmarks, the scan and its raw enumeration each run at a
speed of their own that says nothing about a fresh start. The exit status is
the program's, or 1 when the whole scan failed.

--whole-scan runs the whole scan and the raw enumeration of the same machine
in separate processes, alternating, ROUNDS times for each size (250, 1,000 and
4,000 programs unless given), and prints the median of the paired ratios, the
CPU time per program and the heap the scan keeps per program. Pin it to one
core (taskset) on a shared machine.

Figures from a short run (CI runs it once, briefly) only show that the pairs
still exist; real figures come from a plain run on a quiet machine.
"""
import json
import os
import statistics
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# (what is compared, our benchmark, the baselines): names without arguments;
# a pair is matched argument by argument (refill:1 with refill:1).
PAIRS = [
    ("built-in set look-up", "BM_BuiltinSet_Exists", ["BM_StdUnorderedSet_FoldedFind"]),
    ("string cache insert", "BM_Cache_Insert", ["BM_StdSet_Insert"]),
    ("string cache look-up", "BM_Cache_Lookup", ["BM_StdSet_Lookup"]),
    ("dictionary insert", "BM_Dictionary_Insert", ["BM_StdMap_Insert"]),
    ("dictionary look-up", "BM_Dictionary_Lookup", ["BM_StdMap_Lookup"]),
    ("one-pattern search", "BM_FastStringSearch", ["BM_FastStringSearch_NaiveLoop"]),
    ("many-pattern search", "BM_FastMultiStringSearch", ["BM_FastMultiStringSearch_NaiveLoop"]),
    ("class passes, fake class registry", "BM_ClassPasses_FakeHkcr", ["BM_ClassPasses_RawEnumeration"]),
]

PER_ITEM = "BM_PerItem_AllRoutines"
PER_ITEM_ACCEPT = "BM_PerItem_AcceptPath"
RAW_ENUMERATION = "BM_PerItem_RawEnumeration"
PER_ITEM_GOAL_US = 10.0
WHOLE_SCAN = "WholeScan"
WHOLE_SCAN_RAW = "WholeScanRawEnumeration"
WHOLE_SCAN_SIZES = (250, 1000, 4000)
WHOLE_SCAN_QUICK_SIZE = 20
WHOLE_SCAN_ROUNDS = 3
WHOLE_SCAN_GOAL = 5.0
PER_PROGRAM_GROWTH_GOAL = 1.25
KEPT_KIB_GOAL = 48

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
RUN_OPTIONS = re.compile(r"^(iterations|min_time|repeats|threads|real_time|process_time|manual_time):")


def split_name(full):
    """'BM_StdSet_Insert<FnvFoldHash>/refill:1/iterations:10' -> ('BM_StdSet_Insert', 'refill:1')."""
    parts = full.split("/")
    base = re.sub(r"<.*>$", "", parts[0])
    args = [p for p in parts[1:] if not RUN_OPTIONS.match(p)]
    return base, "/".join(args)


def read_runs(path):
    """(base, args) -> [(CPU time in ns, record) of each repetition, in order]."""
    runs = {}
    for b in json.loads(Path(path).read_text())["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        key = split_name(b["name"])
        runs.setdefault(key, []).append((b["cpu_time"] * NS_PER_UNIT[b.get("time_unit", "ns")], b))
    return runs


def paired_ratio(numerators, denominators):
    """The median of numerator[i] / denominator[i] over the repetitions both sides have."""
    pairs = list(zip(numerators, denominators))
    return statistics.median(n / d for n, d in pairs) if pairs else None


def median_time(repetitions):
    return statistics.median(ns for ns, _ in repetitions)


def shown_time(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:8.2f} {unit}"
    return f"{ns:8.2f} ns"


def ratio_lines(runs):
    lines = []
    for label, ours, baselines in PAIRS:
        for (base, args), reps in sorted(runs.items()):
            if base != ours:
                continue
            ours_ns = [ns for ns, _ in reps]
            # Several baselines: the one that is fastest in the median stands for them.
            rivals = [runs[(b, args)] for b in baselines if (b, args) in runs]
            if not rivals:
                continue
            best = min(rivals, key=median_time)
            ratio = paired_ratio([ns for ns, _ in best], ours_ns)
            shown = f"{label} ({args})" if args else label
            lines.append(f"  {shown:<44} {ratio:7.2f}x   ours {shown_time(statistics.median(ours_ns))}"
                         f"   baseline {shown_time(median_time(best))}")
    return lines


def per_item_lines(runs):
    records = {key: reps[0][1] for key, reps in runs.items()}
    lines = []
    for name, label in ((PER_ITEM, "all routines"), (PER_ITEM_ACCEPT, "validation, accept path")):
        b = next((r for (base, _), r in records.items() if base == name), None)
        if b and b.get("items_per_second"):
            us = 1e6 / b["items_per_second"]
            lines.append(f"  per item, {label:<37} {us:8.2f} us   (goal {PER_ITEM_GOAL_US:.0f} us)")
    raw = next((r for (base, _), r in records.items() if base == RAW_ENUMERATION), None)
    if raw and raw.get("items_per_second"):
        lines.append(f"  per item, raw enumeration on the fake machine {1e6 / raw['items_per_second']:8.3f} us")
    return lines


def whole_scan_line(programs, scans, raws):
    """scans, raws: [(ns, record)] of the paired runs at one size."""
    ratio = paired_ratio([ns for ns, _ in scans], [ns for ns, _ in raws])
    scan_ns = median_time(scans)
    found = scans[0][1].get("programs_found") or programs
    kept = statistics.median(r.get("kept_bytes_per_program", 0) for _, r in scans)
    line = (f"  {programs:>6} programs: scan {shown_time(scan_ns)}   raw {shown_time(median_time(raws))}"
            f"   ratio {ratio:6.1f}x (goal {WHOLE_SCAN_GOAL:.0f}x at 1,000)   per program {shown_time(scan_ns / found)}")
    if kept:
        line += f"   kept {kept / 1024:7.1f} KiB a program (goal {KEPT_KIB_GOAL} KiB)"
    return line, scan_ns / found


def run_once(bench, bench_filter):
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "bench.json"
        done = subprocess.run([bench, f"--benchmark_filter={bench_filter}", f"--benchmark_out={out}",
                               "--benchmark_out_format=json"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            done.check_returncode()
        return read_runs(out)


def whole_scan(rounds, bench, sizes):
    print("Whole scan against the raw enumeration of the same machine (paired processes):")
    per_program = {}
    for programs in sizes:
        scans, raws = [], []
        for _ in range(rounds):
            for name, into in ((WHOLE_SCAN, scans), (WHOLE_SCAN_RAW, raws)):
                runs = run_once(bench, f"^{name}/{programs}(/|$)")
                into.extend(runs.get((name, str(programs)), []))
        if scans and raws:
            line, per_program[programs] = whole_scan_line(programs, scans, raws)
            print(line, flush=True)
    if len(per_program) > 1:
        smallest, largest = min(per_program), max(per_program)
        print(f"  cost per program at {largest} / at {smallest}: "
              f"{per_program[largest] / per_program[smallest]:.2f}x (goal {PER_PROGRAM_GROWTH_GOAL}x)")
    return 0


def whole_scan_lines(runs):
    lines = []
    scans_by_size = {int(args): scans for (base, args), scans in runs.items() if base == WHOLE_SCAN}
    for size, scans in sorted(scans_by_size.items()):
        args = str(size)
        if (WHOLE_SCAN_RAW, args) in runs:
            lines.append(whole_scan_line(size, scans, runs[(WHOLE_SCAN_RAW, args)])[0])
    return lines


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "--whole-scan":
        if len(sys.argv) < 4:
            print(__doc__, file=sys.stderr)
            return 2
        sizes = [int(a) for a in sys.argv[4:]] or list(WHOLE_SCAN_SIZES)
        return whole_scan(int(sys.argv[2]), sys.argv[3], sizes)
    bench, options = sys.argv[1], sys.argv[2:]
    filtered = any(o.startswith("--benchmark_filter") for o in options)
    if not filtered:
        options.append(f"--benchmark_filter=-^{WHOLE_SCAN}")
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "bench.json"
        status = subprocess.call([bench, *options, f"--benchmark_out={out}", "--benchmark_out_format=json"])
        if not out.exists():
            return status or 1
        runs = read_runs(out)
    lines = ratio_lines(runs) + per_item_lines(runs) + whole_scan_lines(runs)
    if lines:
        print("\nAgainst the baselines (baseline time / our time):")
        print("\n".join(lines))
    if not filtered:
        print()
        quick = os.environ.get("SWEEPNOVA_BENCH_QUICK", "0") not in ("", "0")
        try:
            if quick:
                whole_scan(1, bench, [WHOLE_SCAN_QUICK_SIZE])
            else:
                whole_scan(WHOLE_SCAN_ROUNDS, bench, list(WHOLE_SCAN_SIZES))
        except subprocess.CalledProcessError as error:
            print(f"whole scan failed: {error}", file=sys.stderr)
            return status or 1
    return status


if __name__ == "__main__":
    sys.exit(main())
