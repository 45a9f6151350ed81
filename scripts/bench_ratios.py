#!/usr/bin/env python3
"""Runs the benchmark program and prints each of our structures against its baseline.

  bench_ratios.py BENCH [benchmark options...]

BENCH is the sweepnova_bench program; the options go to it unchanged (a filter,
a minimum time). Its own table is printed as it runs; then, for every pair of
which both sides ran, the ratio baseline time / our time (above 1: ours is
faster), where several baselines stand for one structure the fastest of them,
and the per-item cost beside the raw enumeration. The exit status is the
program's. Figures from a short run (CI runs it once, briefly) only show that
the pairs still exist; real figures come from a plain run on a quiet machine.
"""
import json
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

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
RUN_OPTIONS = re.compile(r"^(iterations|min_time|repeats|threads|real_time|process_time|manual_time):")


def split_name(full):
    """'BM_StdSet_Insert<FnvFoldHash>/refill:1/iterations:10' -> ('BM_StdSet_Insert', 'refill:1')."""
    parts = full.split("/")
    base = re.sub(r"<.*>$", "", parts[0])
    args = [p for p in parts[1:] if not RUN_OPTIONS.match(p)]
    return base, "/".join(args)


def read_runs(path):
    """(base, args) -> (the fastest time in ns of the runs of that name, that run's record)."""
    runs = {}
    for b in json.loads(Path(path).read_text())["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        key = split_name(b["name"])
        ns = b["real_time"] * NS_PER_UNIT[b.get("time_unit", "ns")]
        if key not in runs or ns < runs[key][0]:
            runs[key] = (ns, b)
    return runs


def shown_time(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:8.2f} {unit}"
    return f"{ns:8.2f} ns"


def ratio_lines(runs):
    lines = []
    for label, ours, baselines in PAIRS:
        for (base, args), (ns, _) in sorted(runs.items()):
            if base != ours:
                continue
            rivals = [runs[(b, args)][0] for b in baselines if (b, args) in runs]
            if not rivals:
                continue
            best = min(rivals)
            shown = f"{label} ({args})" if args else label
            lines.append(f"  {shown:<44} {best / ns:7.2f}x   ours {shown_time(ns)}   baseline {shown_time(best)}")
    return lines


def per_item_lines(runs):
    records = {key: record for key, (_, record) in runs.items()}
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


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "bench.json"
        status = subprocess.call([sys.argv[1], *sys.argv[2:], f"--benchmark_out={out}",
                                  "--benchmark_out_format=json"])
        if not out.exists():
            return status or 1
        runs = read_runs(out)
    lines = ratio_lines(runs) + per_item_lines(runs)
    if lines:
        print("\nAgainst the baselines (baseline time / our time):")
        print("\n".join(lines))
    return status


if __name__ == "__main__":
    sys.exit(main())
