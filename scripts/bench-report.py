#!/usr/bin/env python3
"""Runs every benchmark and prints each figure beside its floor, measured in the
same run and of the same size: a plain copy of the same frame's bytes, an empty
pass over the cave, or a safe copy of the same file. Every counter a benchmark
reports is shown: the median over the repetitions, except allocations, which
show the most any repetition counted (the goal is none, and one is enough).

Usage: scripts/bench-report.py BUILD_DIR   (prints a Markdown table)"""
import json
import os
import platform
import re
import statistics
import subprocess
import sys

REPETITIONS = 5

# Which measurement each benchmark is divided by. A floor with {size} in its
# name is the one of the benchmark's own frame size, the first WIDTHxHEIGHT in
# the benchmark's name; where that floor was not measured there is no ratio.
FLOORS = [
    ("BM_DrawPlayFrame", "BM_MemcpyFrame{size}", "memcpy of the {size} frame"),
    ("BM_WorldTick", "BM_EmptyCavePass", "empty scan of the 1280 cells"),
    ("BM_CreatureAndWallPass", "BM_EmptyCavePass", "empty scan of the 1280 cells"),
    ("BM_PresentFrame", "BM_CopyConvertedFrame{size}", "copy of the {size} 32-bit frame"),
    ("BM_ConvertAndUploadFrame", "BM_CopyConvertedFrame{size}", "copy of the {size} 32-bit frame"),
    ("BM_ConvertFrame", "BM_CopyConvertedFrame{size}", "copy of the {size} 32-bit frame"),
    ("BM_WriteSettingsLoneReturns", "BM_CopyLoneReturnsFile", "safe copy of the same file"),
    ("BM_WriteSettingsManySections", "BM_CopyManySectionsFile", "safe copy of the same file"),
]

# The fields of a benchmark's result that are not counters.
NOT_COUNTERS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
                "error_occurred", "error_message", "aggregate_name", "aggregate_unit"}
UNIT = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def run(binary, env=None):
    out = subprocess.run([binary, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}"],
                         check=True, capture_output=True, text=True, env=env).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        r = results.setdefault(b["run_name"], {"times": [], "counters": {}, "label": "", "error": ""})
        if b.get("error_occurred"):
            r["error"] = b.get("error_message", "error")
            continue
        r["times"].append(b["real_time"] * UNIT[b["time_unit"]])
        r["label"] = b.get("label", "")
        for key, value in b.items():
            if key not in NOT_COUNTERS and isinstance(value, (int, float)):
                r["counters"].setdefault(key, []).append(value)
    return results


def counter_text(name, values):
    if name == "allocations":
        return f"allocations {max(values):.0f}"
    value = statistics.median(values)
    if name.startswith("per_"):  # seconds per item (an inverted rate)
        return f"{name} {value * 1e9:.2f} ns"
    if name == "bytes_per_second":
        return f"{value / 1e9:.2f} GB/s"
    if name == "items_per_second":
        return f"{value:.0f} items/s"
    return f"{name} {value:.3g}"


def micro(ns):
    return f"{ns / 1000:.2f} µs"


def micro_range(times):
    return f"{min(times) / 1000:.2f}–{max(times) / 1000:.2f} µs"


def floor_of(name, results):
    for prefix, floor, text in FLOORS:
        if not name.startswith(prefix):
            continue
        if "{size}" in floor:
            size = re.search(r"\d+x\d+", name)
            if not size:
                return None, "no size in the name: no floor"
            floor, text = floor.format(size=size.group()), text.format(size=size.group().replace("x", " x "))
        if floor in results and results[floor]["times"]:
            return floor, text
        return None, f"no {floor} measured"
    return None, ""


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    results = run(os.path.join(build, "bench", "grottix_bench"))
    results.update(run(os.path.join(build, "bench", "grottix_bench_sdl"), env))
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(line.split(":", 1)[1].strip() for line in f if line.startswith("model name"))
    except (OSError, StopIteration):
        cpu = platform.processor()
    load = ", load average %.1f" % os.getloadavg()[0] if hasattr(os, "getloadavg") else ""
    print(f"Machine: {cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}{load}; "
          f"medians of {REPETITIONS} repetitions, the range beside\n")
    print("| Benchmark | Median | Range | Floor | Floor median | Ratio | Counters |")
    print("|---|---|---|---|---|---|---|")
    for name in sorted(results):
        r = results[name]
        shown = re.sub(r"/(manual_time|real_time|iterations:\d+)", "", name)  # how it was run, not what
        shown += f" ({r['label']})" if r["label"] else ""
        if r["error"] or not r["times"]:
            print(f"| {shown} | — | — | | | | error: {r['error']} |")
            continue
        median = statistics.median(r["times"])
        spread = micro_range(r["times"])
        counters = ", ".join(counter_text(k, v) for k, v in sorted(r["counters"].items()))
        floor, text = floor_of(name, results)
        if floor:
            floor_median = statistics.median(results[floor]["times"])
            print(f"| {shown} | {micro(median)} | {spread} | {text} | {micro(floor_median)} | "
                  f"{median / floor_median:.2f} × | {counters} |")
        else:
            print(f"| {shown} | {micro(median)} | {spread} | {text} | | | {counters} |")


if __name__ == "__main__":
    main()
